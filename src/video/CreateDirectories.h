#pragma once
#include <filesystem>

#include "framework/GameOperation.h"

namespace framework {
class IDebugService;
}

namespace video {

class VideoConfig;

// Creates the cache folders under the data folder at every visit: games, previews, one folder per pack and
// season with its two quality folders, and the cross-promotion previews.
class CreateDirectories : public framework::GameOperation {
public:
    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    void Create(const std::filesystem::path& folder) const;

    VideoConfig* _videoCfg = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace video
