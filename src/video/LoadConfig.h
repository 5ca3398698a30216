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

class VideoConfig;
class VideoManager;

// Loads the catalogue once per process: "config.json" when it is a usable catalogue, else the shipped copy;
// links every episode to its season and the service, then puts the cross-promotion entries in.
class LoadConfig : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    VideoConfig* _videoCfg = nullptr;
    VideoManager* _videoManager = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace video
