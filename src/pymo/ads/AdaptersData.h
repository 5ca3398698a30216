#pragma once
// The static registry of the mediation's ad sources: each network's adapter class name, and the zone class
// name of each network and format.

#include <string>
#include <utility>
#include <vector>

#include "pymo/PymoEnums.h"

namespace pymo::mediation {

struct ZoneClass;

struct AdaptersData {
    struct ZoneData {
        MediationNetwork Network = MediationNetwork::Unknown;
        pymo::AdType AdType = pymo::AdType::Unknown;
        std::string ClassName;
    };

    // Networks 1, 2, 10 to 15, in this order, with their adapter's class name.
    [[nodiscard]] static const std::vector<std::pair<MediationNetwork, std::string>>& AdaptersDictionary();
    // For each network in the order above, its banner, interstitial and rewarded zone class names.
    [[nodiscard]] static const std::vector<ZoneData>& ZonesClassData();
    // The zone class of the network and format, or none when no row names one or the build lacks it.
    [[nodiscard]] static const ZoneClass* GetZoneType(MediationNetwork network, AdType adType);
};

}  // namespace pymo::mediation
