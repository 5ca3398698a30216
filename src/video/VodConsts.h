#pragma once
#include <cstdint>
#include <string>

#include "video/ServerSettings.h"

namespace platform {
class Container;
}

namespace video {

// The server bases of the video library, built from the bound ServerSettings.
struct VodConsts {
    std::string ServerVideoUrl;       // the catalogue, episode videos and previews
    std::string ServerCrossPromoUrl;  // the cross-promotion list and its previews
    std::string ServerGamesUrl;       // the games list
    std::uint64_t MaxConfigFileSize = ServerSettings::kDefaultMaxConfigFileBytes;  // bytes, per configuration file

    [[nodiscard]] static VodConsts From(const ServerSettings& settings);
    // From the container's ServerSettings, or the defaults when none is bound.
    [[nodiscard]] static VodConsts From(platform::Container& container);
};

}  // namespace video
