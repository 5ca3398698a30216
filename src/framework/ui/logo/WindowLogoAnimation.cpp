/*
 * Show activates the animator's object and chains two timers, the second started from inside the
 * first. Each callback reads its handles afresh, so a missing animator skips its own part while
 * the window still ends.
 */
#include "framework/ui/logo/WindowLogoAnimation.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SpriteAnimator.h"

namespace framework {

void WindowLogoAnimation::Setup(platform::Animator* mainAnimation, platform::SpriteAnimator* spriteAnimation, double logoDelay) {
    _mainAnimation = mainAnimation ? MakeHandle(*mainAnimation) : platform::Handle<platform::Animator>{};
    _spriteAnimation = spriteAnimation ? MakeHandle(*spriteAnimation) : platform::Handle<platform::SpriteAnimator>{};
    _logoDelay = logoDelay;
}

void WindowLogoAnimation::Show() {
    if (auto* animator = _mainAnimation.Get()) animator->GetGameObject().SetActive(true);
    Steps().After(kTriggerDelay, [this] {
        if (auto* animator = _mainAnimation.Get()) animator->SetTrigger(kShowTrigger);
        if (auto* circle = _spriteAnimation.Get()) circle->Play(kCircleClip);
        // Counts from the trigger, not from Show: with the default delay of 3 s the window ends
        // 3.1 s after it was shown.
        Steps().After(_logoDelay, [this] {
            // Read the handle first: ending may hand the scene over to the next window.
            auto animator = _mainAnimation;
            End();
            if (auto* a = animator.Get()) a->GetGameObject().SetActive(false);
        });
    });
}

}  // namespace framework
