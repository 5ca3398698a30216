/*
 * Picks a zone id, weighing the screen's width only for BlockNet banners that have a secondary id.
 */
#include "pymo/ads/MediationUtils.h"

#include "platform/Screen.h"

namespace pymo::mediation {

std::string MediationUtils::GetZoneId(const MediationZoneData& zoneData, AdType adType, const platform::Screen& screen) {
    if (adType == AdType::Banner && zoneData.Network == MediationNetwork::BlockNet && !zoneData.SecondaryZoneId.empty()) {
        const float density = screen.Dpi() / kBaseDpi;
        // At 320 dpi, 1600 pixels become 800, which is wide; zero dpi counts as narrow.
        const bool wide = density > 0 && static_cast<float>(screen.Width()) / density > kWideScreenWidth;
        return wide ? zoneData.SecondaryZoneId : zoneData.DefaultZoneId;
    }
    return zoneData.DefaultZoneId;
}

}  // namespace pymo::mediation
