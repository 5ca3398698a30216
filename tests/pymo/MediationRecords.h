/*
 * Small builders let a test write a whole server record as one expression: zones nest in formats,
 * and formats go with the adapters' keys into the mediation data. The app info is a separate
 * record. Nothing is checked or corrected, so blank ids and repeated formats reach the code under
 * test as written.
 */
#pragma once
// Mediation records as a test writes them: adapters' keys, formats and their zones in server order.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pymo/PymoRecords.h"

namespace pymo_testing {

inline pymo::MediationZoneData Zone(pymo::MediationNetwork network, std::string zoneId, std::string secondary = {}) {
    return {network, std::move(zoneId), std::move(secondary)};
}

inline pymo::MediationAdTypeData Format(pymo::AdType adType, std::vector<pymo::MediationZoneData> zones) {
    return {adType, std::move(zones)};
}

// Keys for networks 11, 12, 13, 14 and 15; network 10's key too, which no rule reads.
inline pymo::MediationAdaptersData EveryNetworksKeys() {
    pymo::MediationAdaptersData keys;
    keys.BlockNetAdapterData = pymo::BlockNetAdapterData{"block-app"};
    keys.AdUnitNetAdapterData = pymo::AdUnitNetAdapterData{"adunit-app"};
    keys.PlacementNetAdapterData = pymo::PlacementNetAdapterData{"placement-game"};
    keys.InstanceNetAdapterData = pymo::InstanceNetAdapterData{"instance-key"};
    keys.TokenNetAdapterData = pymo::TokenNetAdapterData{"publisher", "token"};
    keys.ReserveNetAdapterData = pymo::ReserveNetAdapterData{"reserve-app"};
    return keys;
}

// Without a second argument every network has its key; std::nullopt leaves the record with no keys
// at all.
inline pymo::MediationData Mediation(std::vector<pymo::MediationAdTypeData> formats,
                                     std::optional<pymo::MediationAdaptersData> keys = EveryNetworksKeys()) {
    pymo::MediationData data;
    data.AdaptersData = std::move(keys);
    data.AdTypesData = std::move(formats);
    return data;
}

// Only the first module switch varies, the one for outside networks; the other three stay on.
inline pymo::AppInfoData AppInfo(bool thirdPartyAds) {
    pymo::AppInfoData info;
    info.MediationModulesStatuses = pymo::MediationModulesStatuses{thirdPartyAds, true, true, true};
    return info;
}

}  // namespace pymo_testing
