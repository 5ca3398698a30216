#pragma once
#include <functional>

#include "framework/LevelId.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

// A screen put in front of a scene change (bound only by the load-screen installer, which nothing calls).
class LoadscreenManager : public platform::Component {
public:
    float LoadScreenShowTime = 0.1f;
    float LoadScreenHideTime = 0.1f;

    // Scene data.
    void SetScreen(platform::Handle<platform::GameObject> screen) { _screen = std::move(screen); }
    void SetDefaultState(bool shown) { _loadScreenDefaultState = shown; }

    [[nodiscard]] virtual bool IsLoadScreenShowed() const { return _isLoadScreenShowed; }
    virtual void SetLoadScreenShowed(bool shown);

    float Show(LevelId level, std::function<void()> onShown);
    float Hide(std::function<void()> onHidden);

protected:
    void Start() override { SetLoadScreenShowed(_loadScreenDefaultState); }
    virtual void ShowCoroutine(LevelId level, std::function<void()> callback);
    virtual void HideCoroutine(std::function<void()> callback);

private:
    bool _loadScreenDefaultState = false;
    bool _isLoadScreenShowed = false;
    platform::Handle<platform::GameObject> _screen;
};

// Spins its picture once a second, for as long as it exists.
class LoadingIcon : public platform::Component {
public:
    void SetSprite(platform::Handle<platform::GameObject> sprite) { _sprite = std::move(sprite); }

protected:
    void Update() override;

private:
    platform::Handle<platform::GameObject> _sprite;
};

}  // namespace framework
