#include "framework/LevelChanger.h"

#include "framework/LoadscreenManager.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace framework {

void LevelChanger::Inject(platform::Container& container) {
    _world = &container.GetWorld();
    _loadscreen = container.TryResolve<LoadscreenManager>();
    // For the life of the app: every scene that arrives ends the load under way.
    _sceneLoaded = _world->SceneLoaded.Subscribe([this](const std::string& name) { OnLevelLoaded(name); });
}

void LevelChanger::StartLoadLevel(LevelId level, bool withLoadScreen) {
    if (_isLoadingStarted) return;
    _isLoadingStarted = true;
    if (withLoadScreen) {
        OnLoadScreenShow.Raise();
        if (_loadscreen) {
            _loadscreen->Show(level, [this, level] { LoadLevel(level); });
            return;
        }
    }
    LoadLevel(level);
}

void LevelChanger::LoadLevel(LevelId level) {
    _previousScene = CurrentLevel();
    OnStartLoad.Raise(level);
    if (!_world || !_world->LoadScene(platform::EnumToString(level))) {
        // A scene that cannot load must not leave every later request refused.
        _isLoadingStarted = false;
    }
}

void LevelChanger::OnLevelLoaded(const std::string&) {
    _isLoadingStarted = false;
    if (_loadscreen && _loadscreen->IsLoadScreenShowed()) _loadscreen->Hide([this] { OnLoadScreenHide.Raise(); });
    OnEndLoad.Raise(CurrentLevel());
}

LevelId LevelChanger::CurrentLevel() const {
    if (!_world) return LevelId::Logo;
    return platform::EnumFromName<LevelId>(_world->ActiveSceneName()).value_or(LevelId::Logo);
}

}  // namespace framework
