#pragma once
// The views of the cross-promotion canvas. A view is shown exactly while its own object is active; the
// canvas (CrosspromoAdsViewController) keeps itself and the input block in step with what is shown and
// reports shows, hides and clicks with the view's format and source.

#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "pymo/PymoEnums.h"
#include "pymo/crosspromo/CrosspromoShowArguments.h"

namespace platform {
class Collider;
class GameObject;
class TexturedQuad;
class Texture;
class TweenEngine;
}  // namespace platform

namespace pymo::crosspromo {

class CrosspromoAdsViewController;

class AbstractCrosspromoAdView : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    // Scene data: the canvas that holds the view.
    void SetController(CrosspromoAdsViewController* controller);

    // The back key reaches the view only while this is on.
    [[nodiscard]] bool BackButtonEnabled() const { return _backButtonEnabled; }
    // The view's own active flag: the canvas may be inactive while it decides.
    [[nodiscard]] bool IsShowed() const;

    virtual void BackButtonAction() { Hide(); }
    virtual void Show(const CrosspromoShowArguments& arguments);
    virtual void Hide();
    virtual void Click() {}

protected:
    [[nodiscard]] CrosspromoAdsViewController* Controller() const;

    platform::Handle<CrosspromoAdsViewController> _adsViewController;
    platform::TweenEngine* _tweens = nullptr;
    bool _backButtonEnabled = false;
};

// A view of one ad format: its shows, hides and clicks go out as the canvas's events.
class AbstractAdTypeView : public AbstractCrosspromoAdView {
public:
    [[nodiscard]] virtual AdType GetAdType() const = 0;
    [[nodiscard]] MediationNetwork Network() const { return _mediationNetwork; }

    void Show(const CrosspromoShowArguments& arguments) override;
    void Hide() override;
    void Click() override;

protected:
    MediationNetwork _mediationNetwork = MediationNetwork::Unknown;
};

// A picture fitted into its box, aspect kept; its collider takes the picture's size.
class AbstractCrosspromoImageAdView : public AbstractAdTypeView {
public:
    // Scene data.
    void SetImage(platform::TexturedQuad* image, platform::Vec2 box);
    [[nodiscard]] platform::TexturedQuad* Image() const;
    [[nodiscard]] platform::Vec2 ImageBox() const { return _imageBox; }

    void Show(const CrosspromoShowArguments& arguments) override;
    void Hide() override;

    // The largest size of the picture's aspect inside `box`; the box itself for a picture of no size.
    [[nodiscard]] static platform::Vec2 FitInto(platform::Vec2 box, int pictureWidth, int pictureHeight);

private:
    platform::Handle<platform::TexturedQuad> _image;
    platform::Vec2 _imageBox{1, 1};
};

class CrosspromoBannerView final : public AbstractCrosspromoImageAdView {
public:
    [[nodiscard]] AdType GetAdType() const override { return AdType::Banner; }
};

class CrosspromoInterstitialView final : public AbstractCrosspromoImageAdView {
public:
    static constexpr double kCloseButtonDelay = 3.0;
    static constexpr double kCloseButtonScaleTime = 0.4;

    [[nodiscard]] AdType GetAdType() const override { return AdType::Interstitial; }

    // Scene data: the close button's object; its own tap hides the view.
    void SetCloseButton(platform::GameObject* closeButton);

    void Show(const CrosspromoShowArguments& arguments) override;
    void Click() override;

private:
    platform::Handle<platform::GameObject> _closeButton;
};

}  // namespace pymo::crosspromo
