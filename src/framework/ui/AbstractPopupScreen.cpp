/*
 * Does the work of showing and hiding that popups share and leaves the main animation to OnShow
 * and OnHide. Show stores the data, prepares camera, anchors and close button, then calls OnShow.
 * Hide wraps the caller's callback so that the shown flag falls when OnHide reports its end, not
 * when hiding begins. Both first stop whatever animation is still running.
 */
#include "framework/ui/AbstractPopupScreen.h"

#include "framework/DeviceInfo.h"
#include "framework/ui/CameraAnchor.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupManager.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

void AbstractPopupScreen::Inject(platform::Container& container) {
    _popupManager = container.TryResolve<PopupManager>();
    tweens_ = container.TryResolve<platform::TweenEngine>();
}

void AbstractPopupScreen::SetCloseButton(platform::GameObject* closeButton) {
    closeButton_ = closeButton ? closeButton->GetHandle() : platform::Handle<platform::GameObject>();
}

void AbstractPopupScreen::AddAnchor(CameraAnchor& anchor) { _anchors.push_back(platform::Component::MakeHandle(anchor)); }

void AbstractPopupScreen::StopAnimations() {
    closeButtonTween_.Kill();
    closeButtonTween_.Reset();
}

void AbstractPopupScreen::Show(const framework::PopupData& data, Callback callback) {
    // A show that interrupts a hide (or another show) must not leave the old animation running.
    StopAnimations();
    popupData_ = data;
    isShown_ = true;
    // Fitted before the anchors get the camera, because SetAnchorCamera places an anchor at once
    // from the area the camera shows then.
    FitPopupCamera();
    auto* popupCamera = _popupManager ? _popupManager->GetPopupCamera() : nullptr;
    for (auto& anchor : _anchors)
        if (auto* a = anchor.Get()) a->SetAnchorCamera(popupCamera ? popupCamera->Camera() : nullptr);
    if (auto* button = closeButton_.Get()) {
        auto& transform = button->GetTransform();
        // A delay of zero or less, or a missing tween engine, puts the button at full size at
        // once; otherwise it would stay at scale zero with nothing to grow it.
        if (_closeButtonShowTime <= 0 || !tweens_) {
            transform.SetLocalScale(platform::Vec3::One());
        } else {
            transform.SetLocalScale({0, 0, 0});
            closeButtonTween_ =
                platform::Scale(*tweens_, transform, platform::Vec3::One(), 0.5).SetEase(platform::Ease::OutBack).SetDelay(_closeButtonShowTime);
        }
    }
    OnShow(std::move(callback));
}

void AbstractPopupScreen::Hide(Callback callback) {
    StopAnimations();
    // The popup may be destroyed before the animation ends, so the lambda checks a handle instead
    // of using this; the caller's callback runs in both cases.
    auto self = platform::Component::MakeHandle(*this);
    OnHide([self, callback = std::move(callback)] {
        if (auto* popup = self.Get()) popup->isShown_ = false;
        if (callback) callback();
    });
}

void AbstractPopupScreen::FitPopupCamera() {
    if (!_popupManager) return;
    auto* popupCamera = _popupManager->GetPopupCamera();
    auto* camera = popupCamera ? popupCamera->Camera() : nullptr;
    if (!camera) return;
    const bool longScreen = DeviceInfo::DeviceAspectRatio() >= DeviceAspectRatio::ratio_2x1;
    camera->SetAutoScale(longScreen ? _settings.CameraFit2x1() : _settings.CameraFit());
}

}  // namespace framework
