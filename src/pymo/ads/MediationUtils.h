#pragma once
#include <string>

#include "pymo/PymoRecords.h"

namespace platform {
class Screen;
}

namespace pymo::mediation {

struct MediationUtils {
    // Wider than this in density-independent pixels, a screen takes network 10's secondary banner zone.
    static constexpr float kWideScreenWidth = 728;
    // The density that counts as a factor of 1.
    static constexpr float kBaseDpi = 160;

    // The zone id for this device: network 10's banners on a wide screen use the secondary id when the entry
    // has one; everything else the default id.
    [[nodiscard]] static std::string GetZoneId(const MediationZoneData& zoneData, AdType adType, const platform::Screen& screen);
};

}  // namespace pymo::mediation
