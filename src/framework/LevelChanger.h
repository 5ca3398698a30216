#pragma once
#include <string>

#include "framework/LevelId.h"
#include "platform/Event.h"

namespace platform {
class Container;
class World;
}  // namespace platform

namespace framework {

class LoadscreenManager;

// The one way to change scene: refuses a request while a load runs, remembers the scene being left and
// tells its listeners when a load starts and ends.
class LevelChanger {
public:
    platform::Event<LevelId> OnStartLoad;
    platform::Event<LevelId> OnEndLoad;
    platform::Event<> OnLoadScreenShow;
    platform::Event<> OnLoadScreenHide;

    LevelChanger() = default;
    LevelChanger(const LevelChanger&) = delete;
    LevelChanger& operator=(const LevelChanger&) = delete;
    virtual ~LevelChanger() = default;

    void Inject(platform::Container& container);

    virtual void StartLoadLevel(LevelId level, bool withLoadScreen);
    [[nodiscard]] bool IsLoadingStarted() const { return _isLoadingStarted; }
    [[nodiscard]] LevelId PreviousScene() const { return _previousScene; }
    void SetPreviousScene(LevelId level) { _previousScene = level; }
    // The active scene's name read as a level.
    [[nodiscard]] LevelId CurrentLevel() const;

protected:
    virtual void OnLevelLoaded(const std::string& sceneName);
    virtual void LoadLevel(LevelId level);

private:
    platform::World* _world = nullptr;
    LoadscreenManager* _loadscreen = nullptr;
    platform::Subscription _sceneLoaded;
    bool _isLoadingStarted = false;
    LevelId _previousScene = LevelId::Logo;
};

}  // namespace framework
