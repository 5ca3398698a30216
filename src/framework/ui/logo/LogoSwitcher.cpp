/*
 * Plays a fixed chain of eight timed steps over the parts it was given. StartAnim enters at step
 * 1, and each step starts its tweens and then schedules its successor, so the waits alone set the
 * pace and no tween's end is awaited. A missing part or tween engine drops the movement concerned
 * but leaves the timing as it is. The waits add up to 7.7 s, after which IsAnimationFinished turns
 * true.
 */
#include "framework/ui/logo/LogoSwitcher.h"

#include "framework/ui/SpriteFades.h"
#include "platform/Container.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"

namespace framework {

namespace {
void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void LogoSwitcher::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void LogoSwitcher::StartAnim() {
    IsAnimationFinished = false;
    Step(1);
}

// Moves are relative to where a part stands when its step starts, unless a target is given; each step
// waits the time in its comment before the next one.
void LogoSwitcher::Step(int step) {
    auto& p = _parts;
    auto* tweens = _tweens;
    // Captures the step number by value, since the callback runs long after this call has
    // returned. Step 8 schedules step 9, which lands in the default branch and ends the chain.
    auto next = [this, step](double wait) { Steps().After(wait, [this, step] { Step(step + 1); }); };
    auto byX = [tweens](platform::GameObject* o, float dx, double s, platform::Ease ease) {
        if (o && tweens) platform::MoveLocalX(*tweens, *o, o->GetTransform().LocalPosition().x + dx, s).SetEase(ease);
    };
    auto byY = [tweens](platform::GameObject* o, float dy, double s, platform::Ease ease) {
        if (o && tweens) platform::MoveLocalY(*tweens, *o, o->GetTransform().LocalPosition().y + dy, s).SetEase(ease);
    };
    auto toY = [tweens](platform::GameObject* o, float y, double s) {
        if (o && tweens) platform::MoveLocalY(*tweens, *o, y, s);
    };
    auto scale = [tweens](platform::GameObject* o, float to, double s) {
        if (o && tweens) platform::Scale(*tweens, *o, to, s);
    };
    switch (step) {
        case 1:  // 2 s
            // One clockwise turn takes 5 s and repeats without end; no later step stops it, and
            // step 4 merely scales the sign down to 0.
            if (p.loading && tweens)
                platform::RotateZBy(*tweens, *p.loading, -360, 5).SetEase(platform::Ease::Linear).SetLoops(platform::kEndlessLoops);
            Show(p.loadScreenFull, false);
            Show(p.logoAeroplan, true);
            next(2);
            break;
        case 2:  // 0.5 s
            Show(p.logoAeroplan, false);
            Show(p.loadScreenFull, true);
            next(0.5);
            break;
        case 3:  // 1.5 s: the frame snaps open and the loading sign grows
        case 4:  // 0.5 s: and back
        {
            // Step 4 undoes step 3 by flipping the sign: tapeU goes 8 down, then 8 up. This
            // returns to the start only because the 0.5 s move is over before the 1.5 s wait ends,
            // as step 4 measures from the current position.
            const float sign = step == 3 ? 1.0f : -1.0f;
            const auto ease = step == 3 ? platform::Ease::OutBack : platform::Ease::OutQuad;
            byY(p.tapeU, -8 * sign, 0.5, ease);
            byX(p.tapeL, 4 * sign, 0.5, ease);
            byY(p.tapeR, 10 * sign, 0.5, ease);
            byY(p.verta, 13 * sign, 0.5, ease);
            scale(p.loading, step == 3 ? 1.0f : 0.0f, 0.5);
            scale(p.loadingTxt, step == 3 ? 1.0f : 0.0f, 0.5);
            next(step == 3 ? 1.5 : 0.5);
            break;
        }
        case 5:  // 2 s
            toY(p.lowerLights, 0, 0.5);
            toY(p.logoTrossels, 0, 0.5);
            next(2);
            break;
        // These moves last 1 s but the wait is 0.3 s, so the curtains begin to part while the
        // lights are still moving.
        case 6:  // 0.3 s
            toY(p.lowerLights, -6, 1);
            toY(p.logoTrossels, 15, 1);
            if (p.dark && tweens) (void)ToolkitSpriteExtensions::SetAlpha(*tweens, *p.dark, 0, 0.3f);
            next(0.3);
            break;
        case 7:  // 0.1 s
            // The curtains take 2 s from 6.8 s on, so they are still sliding for about 1.1 s after
            // IsAnimationFinished is set.
            if (p.curtainL && tweens) platform::MoveLocalX(*tweens, *p.curtainL, p.curtainL->GetTransform().LocalPosition().x - 17, 2);
            if (p.curtainR && tweens) platform::MoveLocalX(*tweens, *p.curtainR, p.curtainR->GetTransform().LocalPosition().x + 17, 2);
            next(0.1);
            break;
        case 8:  // 0.8 s
            if (p.light && tweens) (void)ToolkitSpriteExtensions::SetAlpha(*tweens, *p.light, 1, 0.8f);
            next(0.8);
            break;
        default:
            IsAnimationFinished = true;
            break;
    }
}

}  // namespace framework
