/*
 * Runs a popup's show and hide as two timed halves, one for the background and one for the
 * elements. OnShow and OnHide hand over to virtual routines, which start tweens and chain the
 * halves through Wait. Tweens go into one list and waits share one routine name, so StopAnimations
 * can end both. Without a step runner or with zero time, waits run their continuation at once.
 */
#include "framework/ui/PopupScreenFullscreen.h"

#include "framework/ui/UniversalSprite.h"
#include "platform/GameObject.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

namespace {
// One name for every wait of the popup, so a single Stop covers whichever half is pending.
constexpr const char* kRoutine = "popup-routine";
}

void PopupScreenFullscreen::SetMainBackground(UniversalSprite* background) {
    mainBG_ = background ? platform::Component::MakeHandle(*background) : platform::Handle<UniversalSprite>();
}

void PopupScreenFullscreen::AddElement(platform::GameObject& element) { _elems.push_back(element.GetHandle()); }

void PopupScreenFullscreen::Awake() {
    if (auto* background = mainBG_.Get()) {
        auto color = background->GetColor();
        color.a = 0;
        background->SetColor(color);
    }
}

void PopupScreenFullscreen::StopAnimations() {
    AbstractPopupScreen::StopAnimations();
    // Killing the tweens alone would not do: a pending wait would still start the second half.
    Steps().Stop(kRoutine);
    for (auto& tween : tweens_) tween.Kill();
    tweens_.clear();
}

void PopupScreenFullscreen::OnShow(Callback callback) {
    // Elements are collapsed first, or they would stand at full size while the background is still
    // fading in.
    SetElementsScale({0, 0, 0});
    OnShowCoroutine(std::move(callback));
}

void PopupScreenFullscreen::OnHide(Callback callback) { OnHideCoroutine(std::move(callback)); }

void PopupScreenFullscreen::OnShowCoroutine(Callback callback) {
    // With the default 0.4 seconds the background fades from 0 to 0.2, the elements grow from 0.2
    // to 0.4, and then the callback runs.
    const float half = showTime / 2;
    FadeBackground(bgAlphaValue, half);
    Wait(half, [this, half, callback = std::move(callback)]() mutable {
        ScaleElements(platform::Vec3::One(), half);
        Wait(half, std::move(callback));
    });
}

void PopupScreenFullscreen::OnHideCoroutine(Callback callback) {
    const float half = hideTime / 2;
    ScaleElements({0, 0, 0}, half);
    // The lambda is mutable so that the callback can be moved on into the second wait.
    Wait(half, [this, half, callback = std::move(callback)]() mutable {
        FadeBackground(0, half);
        Wait(half, std::move(callback));
    });
}

void PopupScreenFullscreen::FadeBackground(float alpha, float seconds) {
    if (auto* background = mainBG_.Get())
        if (auto tween = background->SetAlpha(alpha, seconds)) KeepTween(*tween);
}

void PopupScreenFullscreen::SetElementsScale(platform::Vec3 scale) {
    for (auto& element : _elems)
        if (auto* e = element.Get()) e->GetTransform().SetLocalScale(scale);
}

void PopupScreenFullscreen::ScaleElements(platform::Vec3 to, float seconds) {
    auto* tweens = Tweens();
    // Without tweens or time the elements jump straight to the target scale.
    if (!tweens || seconds <= 0) {
        SetElementsScale(to);
        return;
    }
    for (auto& element : _elems)
        if (auto* e = element.Get()) KeepTween(platform::Scale(*tweens, e->GetTransform(), to, seconds));
}

void PopupScreenFullscreen::Wait(float seconds, Callback then) {
    if (!Steps().IsBound() || seconds <= 0) {
        if (then) then();
        return;
    }
    Steps().After(seconds, [then = std::move(then)] {
        if (then) then();
    }, kRoutine);
}

}  // namespace framework
