#pragma once
// Base of every popup: the root component of a popup's object template. The manager calls Show when the
// popup opens or is uncovered and Hide when it closes or is covered; a popup never shows or hides itself.
// Show fits the popup camera, hands it to the popup's anchors and pops the close button in after a delay;
// the kinds supply the animations (OnShow / OnHide call their callback once the animation has finished).

#include <any>
#include <functional>
#include <vector>

#include "framework/ui/PopupData.h"
#include "framework/ui/PopupScreenSettings.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class GameObject;
class TweenEngine;
}  // namespace platform

namespace framework {

class CameraAnchor;
class PopupManager;

// Extra values handed to a popup by whoever opened it.
using PopupArgs = std::vector<std::any>;

class AbstractPopupScreen : public platform::Component {
public:
    using Callback = std::function<void()>;

    void Inject(platform::Container& container) override;

    void Show(const framework::PopupData& data, Callback callback);
    // `callback` may be empty; IsShown is cleared either way.
    void Hide(Callback callback);

    [[nodiscard]] const framework::PopupData& PopupData() const { return popupData_; }
    [[nodiscard]] bool IsShown() const { return isShown_; }
    [[nodiscard]] const PopupScreenSettings& Settings() const { return _settings; }
    [[nodiscard]] const PopupArgs& Args() const { return args_; }
    void SetArgs(PopupArgs args) { args_ = std::move(args); }

    // Template data.
    PopupScreenSettings _settings;
    float _closeButtonShowTime = 3.5f;
    void SetCloseButton(platform::GameObject* closeButton);
    [[nodiscard]] platform::GameObject* CloseButton() const { return closeButton_.Get(); }
    // Anchors inside the popup that follow the popup camera.
    void AddAnchor(CameraAnchor& anchor);

protected:
    virtual void OnShow(Callback callback) = 0;
    virtual void OnHide(Callback callback) = 0;
    // Ends the running show or hide animation without its callback; kinds add their own tweens and routines.
    virtual void StopAnimations();

    [[nodiscard]] PopupManager* GetPopupManager() const { return _popupManager; }
    [[nodiscard]] platform::TweenEngine* Tweens() const { return tweens_; }

private:
    void FitPopupCamera();

    PopupManager* _popupManager = nullptr;
    platform::TweenEngine* tweens_ = nullptr;
    std::vector<platform::Handle<CameraAnchor>> _anchors;
    framework::PopupData popupData_;
    bool isShown_ = false;
    platform::Handle<platform::GameObject> closeButton_;
    platform::Tween closeButtonTween_;
    PopupArgs args_;
};

}  // namespace framework
