#pragma once
// The cross-promotion canvas: one overlay, made from an object template by the SDK's installer, that
// shows the maker's other apps as a banner at a screen edge, a full-screen picture, a rewarded video with
// its end screen, and the big-icon gift. It scales itself for the screen's orientation, keeps the banner
// inside the safe area, stays active exactly while something is shown, blocks the rest of the interface
// while a full-screen view is up (its own camera keeps its input), takes the back key first then, and
// reports every show, hide and click with the format and the source.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IBackButtonListiner.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "pymo/PymoEnums.h"
#include "pymo/ads/MediationSettings.h"
#include "pymo/crosspromo/CrosspromoShowArguments.h"

namespace framework {
class DeviceInfo;
class InputBlockManager;
}  // namespace framework

namespace platform {
class Camera;
class GameObject;
class Input;
class Texture;
class Transform;
}  // namespace platform

namespace pymo::crosspromo {

class AbstractAdTypeView;
class CrosspromoBannerView;
class CrosspromoBigIconView;
class CrosspromoInterstitialView;
class CrosspromoRewardedView;

// An object of the canvas that portrait screens scale down to fit.
struct ScaledObject {
    platform::Handle<platform::GameObject> Transform;
    float PixelWidth = 2048;  // its design width
    float ScaleCoef = 1;
};

class CrosspromoAdsViewController final : public platform::Component, public framework::IBackButtonListiner {
public:
    static constexpr platform::Vec2 ReferenceResolution{2048, 1152};
    static constexpr float kBannerScale = 0.8f;

    using ViewEvent = platform::Event<AdType, MediationNetwork>;

    struct Parts {
        platform::Camera* camera = nullptr;  // the canvas scaler: its design resolution is the reference one
        platform::GameObject* bannersRoot = nullptr;
        CrosspromoBannerView* bannerView = nullptr;
        CrosspromoInterstitialView* interstitialView = nullptr;
        CrosspromoRewardedView* rewardedView = nullptr;
        CrosspromoBigIconView* bigIconView = nullptr;
        std::vector<ScaledObject> scaledObjects;
    };

    ViewEvent OnClick;
    ViewEvent OnShow;
    ViewEvent OnHide;

    void Inject(platform::Container& container) override;
    // Scene data; the views learn their canvas here.
    void SetParts(Parts parts);

    // Banner, interstitial or rewarded; any other format does nothing.
    void Show(AdType adType, MediationNetwork mediationNetwork, CrosspromoShowArguments arguments);
    void Hide(AdType adType);
    void ShowBigIcon(std::shared_ptr<platform::Texture> sprite, const std::string& description, std::function<void()> clickCallback,
                     std::function<void()> hideCallback);
    // The big icon's hide, then its close action.
    void HideBigIcon();
    // Hides the banner holder while `status` is true.
    void SetBannerPause(bool status);
    [[nodiscard]] bool BannerPaused() const { return _bannerPaused; }
    void RefreshState();

    void PushClickEvent(AdType adType, MediationNetwork mediationNetwork);
    void PushShowEvent(AdType adType, MediationNetwork mediationNetwork);
    void PushHideEvent(AdType adType, MediationNetwork mediationNetwork);

    // The parental-gate view inside the canvas: its object (active while it shows) and how to show it.
    void SetParentalControlView(platform::GameObject* view, std::function<void()> show);
    void ShowPymoParentControl();

    [[nodiscard]] bool ActivateForBackButton() const override;
    void BackButtonClick() override;

    // 1 on a screen wider than tall; otherwise the scale that fits `referenceWidth` design pixels.
    [[nodiscard]] static float GetScale(float referenceWidth, float scaleCoef, float screenWidth, float screenHeight);
    [[nodiscard]] static platform::Vec2 ReferenceFor(float screenWidth, float screenHeight);
    void PrepareBanner();
    void RefreshBannerPos();
    // Design pixels of the safe area's inset at the banner's edge (negative at the top: downwards).
    [[nodiscard]] float GetSafeAreaOffset() const;
    // The canvas's size in design pixels.
    [[nodiscard]] platform::Vec2 CanvasSize() const;
    [[nodiscard]] float ScreenCoef() const { return _screenCoef; }
    // The edge the banner stands on (the mediation's setting unless a test says otherwise).
    void SetBannerPosition(mediation::BannerPosition position) { _bannerPosition = position; }

    [[nodiscard]] bool IsFullScreenShown() const;
    [[nodiscard]] bool BlocksInput() const;
    [[nodiscard]] CrosspromoBannerView* BannerView() const;
    [[nodiscard]] CrosspromoInterstitialView* InterstitialView() const;
    [[nodiscard]] CrosspromoRewardedView* RewardedView() const;
    [[nodiscard]] CrosspromoBigIconView* BigIconView() const;
    [[nodiscard]] platform::GameObject* BannersRoot() const { return _bannersRoot.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Scenes without a back-key handler of their own (the menu) still reach a full-screen view.
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyOrientation();
    [[nodiscard]] AbstractAdTypeView* ViewOf(AdType adType) const;
    [[nodiscard]] platform::Vec2 Screen() const;

    framework::DeviceInfo* _deviceInfo = nullptr;
    framework::InputBlockManager* _inputBlock = nullptr;
    platform::Input* _input = nullptr;
    platform::Handle<platform::Camera> _camera;
    platform::Handle<platform::GameObject> _bannersRoot;
    platform::Handle<CrosspromoBannerView> _bannerView;
    platform::Handle<CrosspromoInterstitialView> _interstitialView;
    platform::Handle<CrosspromoRewardedView> _rewardedView;
    platform::Handle<CrosspromoBigIconView> _bigIconView;
    platform::Handle<platform::GameObject> _parentalControlView;
    std::function<void()> _showParentalControlView;
    std::vector<ScaledObject> _scaledObjects;
    mediation::BannerPosition _bannerPosition = mediation::MediationSettings::BannerPosition;
    float _screenCoef = kBannerScale;
    bool _bannerPrepared = false;
    bool _bannerPaused = false;
    platform::SubscriptionSet _deviceEvents;
};

// The back-key hook bound for the scenes, standing for the canvas (made only when the key is asked about).
class CrosspromoBackButtonListener final : public framework::IBackButtonListiner {
public:
    void Inject(platform::Container& container);
    [[nodiscard]] bool ActivateForBackButton() const override;
    void BackButtonClick() override;

private:
    platform::Handle<CrosspromoAdsViewController> _canvas;
};

}  // namespace pymo::crosspromo
