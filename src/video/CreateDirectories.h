#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include "framework/GameOperation.h"

namespace framework {
class IDebugService;
}

namespace video {

class VideoConfig;

// Creates the cache folders under the data folder at every visit: games, previews, one folder per pack and
// season with its two quality folders, and the cross-promotion previews. A large catalogue has thousands of
// them, so the folders are made a slice a frame (a bounded number looked at and created); the step
// completes when the last is there.
class CreateDirectories : public framework::GameOperation {
public:
    static constexpr std::size_t kChecksPerFrame = 256;
    static constexpr std::size_t kCreatesPerFrame = 24;

    void Inject(platform::Container& container) override;
    void Execute() override;

private:
    // True when the folder had to be made (or could not be).
    [[nodiscard]] bool Create(const std::filesystem::path& folder) const;
    void CreateSlice();

    VideoConfig* _videoCfg = nullptr;
    framework::IDebugService* _debug = nullptr;
    std::filesystem::path _dataDir;
    std::vector<std::filesystem::path> folders_;
    std::size_t cursor_ = 0;
};

}  // namespace video
