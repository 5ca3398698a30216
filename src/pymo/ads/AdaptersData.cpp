/*
 * Expands one compile-time table of networks into two lists of full class names. Each list is
 * built on its first call and kept until the program ends, so the returned references stay valid.
 * GetZoneType searches the zone list and passes the class name it finds to MediationClasses.
 */
#include "pymo/ads/AdaptersData.h"

#include <array>

#include "platform/EnumNames.h"
#include "pymo/ads/MediationClasses.h"

namespace pymo::mediation {

namespace {

struct NetworkClasses {
    MediationNetwork network;
    const char* adapter;
    // Position is the only link to a format: ZonesClassData pairs these by index with its own
    // formats array, so both must keep the same order.
    std::array<const char*, 3> zones;  // banner, interstitial, rewarded
};

// The size must equal the number of rows: a larger one compiles, but leaves entries with null
// names for ClassName to append.
constexpr std::array<NetworkClasses, 8> kNetworks = {{
    {MediationNetwork::CrosspromoBackFill, "BackFillAdapter", {"BackFillBannerZone", "BackFillInterstitialZone", "BackFillRewardedZone"}},
    {MediationNetwork::CrosspromoFeatured, "FeaturedAdapter", {"FeaturedBannerZone", "FeaturedInterstitialZone", "FeaturedRewardZone"}},
    {MediationNetwork::BlockNet, "BlockNetAdapter", {"BlockNetBannerZone", "BlockNetInterstitialZone", "BlockNetRewardZone"}},
    {MediationNetwork::AdUnitNet, "AdUnitNetAdapter", {"AdUnitNetBannerZone", "AdUnitNetInterstitialZone", "AdUnitNetRewardZone"}},
    {MediationNetwork::PlacementNet, "PlacementNetAdapter", {"PlacementNetBannerZone", "PlacementNetInterstitialZone", "PlacementNetRewardZone"}},
    {MediationNetwork::InstanceNet, "InstanceNetAdapter", {"InstanceNetBannerZone", "InstanceNetInterstitialZone", "InstanceNetRewardZone"}},
    {MediationNetwork::TokenNet, "TokenNetAdapter", {"TokenNetBannerZone", "TokenNetInterstitialZone", "TokenNetRewardZone"}},
    {MediationNetwork::ReserveNet, "ReserveNetAdapter", {"ReserveNetBannerZone", "ReserveNetInterstitialZone", "ReserveNetRewardZone"}},
}};

// Both cross-promotion networks share one folder, so BackFillAdapter becomes
// "PYMO.Mediation.Adapters.Crosspromo.BackFillAdapter"; other networks use their enum text as the
// folder.
std::string ClassName(MediationNetwork network, const char* shortName) {
    const bool crosspromo = network == MediationNetwork::CrosspromoBackFill || network == MediationNetwork::CrosspromoFeatured;
    const std::string folder = crosspromo ? std::string("Crosspromo") : platform::EnumToString(network);
    return "PYMO.Mediation.Adapters." + folder + "." + shortName;
}

}  // namespace

const std::vector<std::pair<MediationNetwork, std::string>>& AdaptersData::AdaptersDictionary() {
    static const auto dictionary = [] {
        std::vector<std::pair<MediationNetwork, std::string>> rows;
        for (const auto& entry : kNetworks) rows.emplace_back(entry.network, ClassName(entry.network, entry.adapter));
        return rows;
    }();
    return dictionary;
}

const std::vector<AdaptersData::ZoneData>& AdaptersData::ZonesClassData() {
    // 8 networks with 3 formats give 24 rows, grouped by network: BlockNet is entry 2, so its
    // interstitial is row 2 * 3 + 1 = 7.
    static const auto rows = [] {
        constexpr std::array<AdType, 3> formats = {AdType::Banner, AdType::Interstitial, AdType::Rewarded};
        std::vector<ZoneData> zones;
        for (const auto& entry : kNetworks)
            for (std::size_t i = 0; i < formats.size(); ++i) zones.push_back({entry.network, formats[i], ClassName(entry.network, entry.zones[i])});
        return zones;
    }();
    return rows;
}

const ZoneClass* AdaptersData::GetZoneType(MediationNetwork network, AdType adType) {
    for (const auto& row : ZonesClassData())
        if (row.Network == network && row.AdType == adType) return MediationClasses::FindZone(row.ClassName);
    return nullptr;
}

}  // namespace pymo::mediation
