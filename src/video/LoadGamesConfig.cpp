#include "video/LoadGamesConfig.h"

#include "framework/IDebugService.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "video/ConfigText.h"
#include "video/GameConfig.h"
#include "video/VodDirs.h"

namespace video {

void LoadGamesConfig::Inject(platform::Container& container) {
    _gameConfig = container.TryResolve<GameConfig>();
    _resources = container.TryResolve<platform::ResourceStore>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
}

void LoadGamesConfig::Execute() {
    if (!_gameConfig || _gameConfig->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto log = [this](std::string_view line) {
        if (_debug) _debug->Log(line);
    };
    std::optional<GamesList> list;
    if (!_dataDir.empty())
        if (auto text = ConfigText::ReadFile(_dataDir / "GamesConfig.json")) list = GamesList::Parse(*text, log);
    if (!list && _resources) {
        if (auto shipped = _resources->LoadText(VodDirs::DefaultGamesCfgPath)) list = GamesList::Parse(*shipped, log);
    }
    if (!list) list.emplace();
    _gameConfig->DefaultGames = std::move(list->DefaultGames);
    _gameConfig->LocalizationGames = std::move(list->LocalizationGames);
    _gameConfig->IsLoaded = true;
    InvokeEvent();
}

}  // namespace video
