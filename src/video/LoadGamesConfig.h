#pragma once
#include <filesystem>

#include "framework/GameOperation.h"

namespace platform {
class ResourceStore;
}
namespace framework {
class IDebugService;
}

namespace video {

class GameConfig;

// Loads the games list once per process: "GamesConfig.json", else the shipped copy, else empty lists.
class LoadGamesConfig : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    GameConfig* _gameConfig = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace video
