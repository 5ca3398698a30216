/*
 * Fills GameConfig from the games list; its IsLoaded flag, set once the lists are in, makes later
 * runs only raise the event.
 */
#include "video/LoadGamesConfig.h"

#include "platform/Container.h"
#include "video/GameConfig.h"
#include "video/VodDirs.h"

namespace video {

void LoadGamesConfig::Inject(platform::Container& container) {
    ConfigLoadStep::Inject(container);
    _gameConfig = container.TryResolve<GameConfig>();
}

void LoadGamesConfig::Execute() {
    if (!_gameConfig || _gameConfig->IsLoaded) {
        InvokeEvent();
        return;
    }
    auto list = LoadRecord<GamesList>("GamesConfig.json", VodDirs::DefaultGamesCfgPath, GamesList::Parse);
    // With neither file usable an empty list stands in, so the step still counts as loaded and
    // does not read again.
    if (!list) list.emplace();
    _gameConfig->DefaultGames = std::move(list->DefaultGames);
    _gameConfig->LocalizationGames = std::move(list->LocalizationGames);
    _gameConfig->IsLoaded = true;
    InvokeEvent();
}

}  // namespace video
