/*
 * Turns registered class names into functions that make those classes. The function templates
 * yield one plain function per concrete class, all with the signature of their row type, so
 * constant tables can hold their addresses and Find can search them by name. Rows are handed out
 * as pointers or a span into these tables, which last until the program exits, so callers never
 * free them. The compiler checks that a class fits its row's signature, but not that the name
 * beside it matches.
 */
#include "pymo/ads/MediationClasses.h"

#include <array>

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "pymo/ads/AdapterVersionHolders.h"
#include "pymo/ads/NativeAdsService.h"
#include "pymo/ads/adapters/AdUnitNetAdapter.h"
#include "pymo/ads/adapters/BlockNetAdapter.h"
#include "pymo/ads/adapters/CrosspromoAdapters.h"
#include "pymo/ads/adapters/InstanceNetAdapter.h"
#include "pymo/ads/adapters/PlacementNetAdapter.h"

namespace pymo::mediation {

namespace {

template <class Adapter>
AbstractMediationNetworkAdapter& MakeAdapter(platform::Container& container, platform::GameObject& object) {
    // Returned as a reference to the base, so the caller gets no ownership, and a class that does
    // not derive from the base fails to compile when its row is added.
    return container.InstantiateComponent<Adapter>(object);
}

template <class Zone>
std::shared_ptr<IAdsZone> MakeZone(platform::Container& container, AbstractMediationNetworkAdapter& adapter, const MediationZoneData& data) {
    // The zone type is passed to its own static Create, which lets a Create inherited from a base
    // build the derived class. The word template is required because Zone is itself a template
    // parameter.
    return Zone::template Create<Zone>(container, adapter, data);
}

template <class Holder>
std::unique_ptr<AbstractAdapterVersionHolder> MakeVersionHolder() {
    // Holders are default-constructed without the container, and the caller owns the result.
    return std::make_unique<Holder>();
}

// The array's size is deduced from its rows, so adding one needs no count changed. Every row must
// name its row type, as the deduction needs them all alike.
const std::array kAdapterClasses = {
    AdapterClass{"PYMO.Mediation.Adapters.Crosspromo.BackFillAdapter", &MakeAdapter<BackFillAdapter>},
    AdapterClass{"PYMO.Mediation.Adapters.Crosspromo.FeaturedAdapter", &MakeAdapter<FeaturedAdapter>},
    AdapterClass{"PYMO.Mediation.Adapters.BlockNet.BlockNetAdapter", &MakeAdapter<BlockNetAdapter>},
    AdapterClass{"PYMO.Mediation.Adapters.AdUnitNet.AdUnitNetAdapter", &MakeAdapter<AdUnitNetAdapter>},
    AdapterClass{"PYMO.Mediation.Adapters.PlacementNet.PlacementNetAdapter", &MakeAdapter<PlacementNetAdapter>},
    AdapterClass{"PYMO.Mediation.Adapters.InstanceNet.InstanceNetAdapter", &MakeAdapter<InstanceNetAdapter>},
};

// Names follow no single pattern, such as BackFillRewardedZone beside FeaturedRewardZone, so they
// must be copied exactly and not built from the network and format. InstanceNet has no banner row,
// so a lookup for one gives null.
const std::array kZoneClasses = {
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.BackFillBannerZone", &MakeZone<BackFillBannerZone>},
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.BackFillInterstitialZone", &MakeZone<BackFillInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.BackFillRewardedZone", &MakeZone<BackFillRewardedZone>},
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.FeaturedBannerZone", &MakeZone<FeaturedBannerZone>},
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.FeaturedInterstitialZone", &MakeZone<FeaturedInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.Crosspromo.FeaturedRewardZone", &MakeZone<FeaturedRewardZone>},
    ZoneClass{"PYMO.Mediation.Adapters.BlockNet.BlockNetBannerZone", &MakeZone<BlockNetBannerZone>},
    ZoneClass{"PYMO.Mediation.Adapters.BlockNet.BlockNetInterstitialZone", &MakeZone<BlockNetInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.BlockNet.BlockNetRewardZone", &MakeZone<BlockNetRewardZone>},
    ZoneClass{"PYMO.Mediation.Adapters.AdUnitNet.AdUnitNetBannerZone", &MakeZone<AdUnitNetBannerZone>},
    ZoneClass{"PYMO.Mediation.Adapters.AdUnitNet.AdUnitNetInterstitialZone", &MakeZone<AdUnitNetInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.AdUnitNet.AdUnitNetRewardZone", &MakeZone<AdUnitNetRewardZone>},
    ZoneClass{"PYMO.Mediation.Adapters.PlacementNet.PlacementNetBannerZone", &MakeZone<PlacementNetBannerZone>},
    ZoneClass{"PYMO.Mediation.Adapters.PlacementNet.PlacementNetInterstitialZone", &MakeZone<PlacementNetInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.PlacementNet.PlacementNetRewardZone", &MakeZone<PlacementNetRewardZone>},
    ZoneClass{"PYMO.Mediation.Adapters.InstanceNet.InstanceNetInterstitialZone", &MakeZone<InstanceNetInterstitialZone>},
    ZoneClass{"PYMO.Mediation.Adapters.InstanceNet.InstanceNetRewardZone", &MakeZone<InstanceNetRewardZone>},
};

// The first row has no Create function, so code that walks this table must test the pointer before
// calling it.
const std::array kVersionHolderClasses = {
    VersionHolderClass{"PYMO.Mediation.AbstractAdapterVersionHolder", nullptr},
    VersionHolderClass{"PYMO.Mediation.Adapters.AdUnitNet.AdUnitNetAdapterVersionHolder", &MakeVersionHolder<AdUnitNetAdapterVersionHolder>},
    VersionHolderClass{"PYMO.Mediation.Adapters.PlacementNet.PlacementNetAdapterVersionHolder",
                       &MakeVersionHolder<PlacementNetAdapterVersionHolder>},
    VersionHolderClass{"PYMO.Mediation.Adapters.InstanceNet.InstanceNetAdapterVersionHolder", &MakeVersionHolder<InstanceNetAdapterVersionHolder>},
};

// A lambda without captures converts to the plain function pointer that the row holds; one with
// captures would not compile.
const std::array kNativeAdsServiceClasses = {
    NativeAdsServiceClass{"PYMO.Mediation.AmtNativeAdsService", [] -> std::shared_ptr<INativeAdsService> { return std::make_shared<AmtNativeAdsService>(); }},
};

// Works for any row type with a Name. The match is exact and case-sensitive, and the first one
// wins, so a second row with the same name would never be reached. A linear scan is enough: the
// longest table has 17 rows.
template <class Row, std::size_t N>
const Row* Find(const std::array<Row, N>& rows, std::string_view name) {
    for (const auto& row : rows)
        if (row.Name == name) return &row;
    return nullptr;
}

}  // namespace

const AdapterClass* MediationClasses::FindAdapter(std::string_view name) { return Find(kAdapterClasses, name); }

const ZoneClass* MediationClasses::FindZone(std::string_view name) { return Find(kZoneClasses, name); }

const NativeAdsServiceClass* MediationClasses::FindNativeAdsService(std::string_view name) { return Find(kNativeAdsServiceClasses, name); }

std::span<const VersionHolderClass> MediationClasses::VersionHolders() { return kVersionHolderClasses; }

std::string MediationClasses::ShortName(std::string_view name) {
    // For "PYMO.Mediation.AmtNativeAdsService" the last dot is at index 14, so the result starts
    // at 15: "AmtNativeAdsService". A name without a dot comes back whole, and one that ends in a
    // dot gives an empty string.
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

}  // namespace pymo::mediation
