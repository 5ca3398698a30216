/*
 * Shows and hides a load screen around timed steps, and spins a loading picture. Show turns the
 * screen on at once and runs its callback after the show time; Hide waits first, then turns the
 * screen off and runs its callback. Both return their wait time without blocking.
 */
#include "framework/LoadscreenManager.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace framework {

void LoadscreenManager::SetLoadScreenShowed(bool shown) {
    _isLoadScreenShowed = shown;
    if (auto* screen = _screen.Get()) screen->SetActive(shown);
}

float LoadscreenManager::Show(LevelId level, std::function<void()> onShown) {
    SetLoadScreenShowed(true);
    ShowCoroutine(level, std::move(onShown));
    return LoadScreenShowTime;
}

float LoadscreenManager::Hide(std::function<void()> onHidden) {
    HideCoroutine(std::move(onHidden));
    return LoadScreenHideTime;
}

void LoadscreenManager::ShowCoroutine(LevelId, std::function<void()> callback) {
    Steps().After(LoadScreenShowTime, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

void LoadscreenManager::HideCoroutine(std::function<void()> callback) {
    Steps().After(LoadScreenHideTime, [this, callback = std::move(callback)] {
        // The flag is cleared before the callback, so the screen stays marked as shown during the
        // whole wait.
        SetLoadScreenShowed(false);
        if (callback) callback();
    });
}

void LoadingIcon::Update() {
    // -360 degrees a second about the forward axis, continuing from wherever the last turn ended.
    if (auto* sprite = _sprite.Get()) {
        auto& t = sprite->GetTransform();
        auto e = t.LocalEulerAngles();
        e.z -= static_cast<float>(360.0 * GetWorld().GetTime().DeltaTime());
        // Adds a full turn back at -360 or below: from -355, a 0.02 s frame turns 7.2 degrees to
        // -362.2, which becomes -2.2.
        if (e.z <= -360.0f) e.z += 360.0f;
        t.SetLocalEulerAngles(e);
    }
}

}  // namespace framework
