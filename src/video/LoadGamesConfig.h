#pragma once
#include "video/ConfigLoadStep.h"

namespace video {

class GameConfig;

// Loads the games list once per process: "GamesConfig.json", else the shipped copy, else empty lists.
class LoadGamesConfig : public ConfigLoadStep {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    GameConfig* _gameConfig = nullptr;
};

}  // namespace video
