/*
 * Awake makes the sprites opaque, and Execute fades them and schedules the step's completion on a
 * separate timer.
 */
#include "framework/ui/logo/UnFadeLoadScreen.h"

#include "framework/ui/SpriteFades.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/HandleList.h"
#include "platform/Sprite.h"
#include "platform/TweenEngine.h"

namespace framework {

void UnFadeLoadScreen::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void UnFadeLoadScreen::SetSprites(const std::vector<platform::Sprite*>& sprites) { _sprite = platform::HandlesOf(sprites); }

void UnFadeLoadScreen::Awake() {
    // Discards whatever local position the object had, so the screen starts at its parent's
    // origin.
    GetTransform().SetLocalPosition({0, 0, 0});
    for (auto* sprite : platform::Alive(_sprite)) sprite->SetAlpha(1.0f);
}

void UnFadeLoadScreen::Execute() {
    for (auto* sprite : platform::Alive(_sprite)) {
        if (_tweens)
            (void)ToolkitSpriteExtensions::SetAlpha(*_tweens, *sprite, 0.0f, kFadeSeconds);
        else
            sprite->SetAlpha(0.0f);
    }
    // The timer doesn't depend on the fade: without a tween engine the sprites vanish at once, yet
    // completion still waits.
    Steps().After(kCompleteAfter, [this] {
        InvokeEvent();
        GetGameObject().SetActive(false);
    });
}

}  // namespace framework
