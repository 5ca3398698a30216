/*
 * Slides a popup's panel between a hidden and a shown position. Show and hide differ only in
 * target, easing, time and sound; both go through Slide, which reports the end through the
 * callback. The panel is placed at the hidden position beforehand, so the first show has somewhere
 * to slide from.
 */
#include "framework/ui/PopupScreenWindow.h"

#include "framework/SoundManager.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

void PopupScreenWindow::Inject(platform::Container& container) {
    AbstractPopupScreen::Inject(container);
    _soundManager = container.TryResolve<SoundManager>();
}

void PopupScreenWindow::SetWindow(platform::GameObject* window) {
    window_ = window ? window->GetHandle() : platform::Handle<platform::GameObject>();
    // Covers a panel handed over when the popup is already active; otherwise Awake does the
    // placing.
    if (window && IsActiveAndEnabled()) window->GetTransform().SetLocalPosition(_hiddenPos);
}

void PopupScreenWindow::Awake() {
    if (auto* window = window_.Get()) window->GetTransform().SetLocalPosition(_hiddenPos);
}

void PopupScreenWindow::StopAnimations() {
    AbstractPopupScreen::StopAnimations();
    slide_.Kill();
    slide_.Reset();
}

void PopupScreenWindow::PlaySound(const char* key) {
    if (_soundManager) _soundManager->PlaySfx(key, "", {}, false, false);
}

void PopupScreenWindow::OnShow(Callback callback) {
    if (_isShowSound) PlaySound(kShowSound);
    Slide(_showedPos, _showEase, _showTime, std::move(callback));
}

void PopupScreenWindow::OnHide(Callback callback) {
    if (_isHideSound) PlaySound(kHideSound);
    Slide(_hiddenPos, _hideEase, _hideTime, std::move(callback));
}

void PopupScreenWindow::Slide(platform::Vec3 to, platform::Ease ease, float seconds, Callback callback) {
    auto* window = window_.Get();
    auto* tweens = Tweens();
    // When nothing can be animated the panel, if there is one, jumps to the target and the
    // callback still runs, so the caller is not left waiting for the end of the slide.
    if (!window || !tweens || seconds <= 0) {
        if (window) window->GetTransform().SetLocalPosition(to);
        if (callback) callback();
        return;
    }
    // Kept in a member so that StopAnimations can cut the slide short.
    slide_ = platform::MoveLocal(*tweens, window->GetTransform(), to, seconds).SetEase(ease).OnComplete(std::move(callback));
}

void PopupScreenWindowWithCloseConfirmation::AskToClosePopup(Callback onSuccess, Callback /*onFailed*/) {
    // Without a question of its own the popup closes: an unanswered ask would leave input blocked for good.
    if (onSuccess) onSuccess();
}

}  // namespace framework
