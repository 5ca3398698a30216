#pragma once
// The mediation's classes by the names the registry gives them ("PYMO.Mediation.Adapters.AdUnitNet.
// AdUnitNetBannerZone"): a fixed table in place of reflection. A registered name with no row here is a
// class that this build does not have. New ad sources add their rows to the table in MediationClasses.cpp.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pymo/PymoRecords.h"
#include "pymo/ads/IAdsZone.h"

namespace platform {
class Container;
class GameObject;
}  // namespace platform

namespace pymo::mediation {

class AbstractAdapterVersionHolder;
class AbstractMediationNetworkAdapter;
class INativeAdsService;

struct AdapterClass {
    std::string_view Name;
    // Adds the adapter to the object, injected from the container.
    AbstractMediationNetworkAdapter& (*Create)(platform::Container& container, platform::GameObject& object);
};

struct ZoneClass {
    std::string_view Name;
    // Made by the container over its network's adapter.
    std::shared_ptr<IAdsZone> (*Create)(platform::Container& container, AbstractMediationNetworkAdapter& adapter,
                                        const MediationZoneData& zoneData);
};

struct VersionHolderClass {
    std::string_view Name;
    // None for the abstract base.
    std::unique_ptr<AbstractAdapterVersionHolder> (*Create)();
};

struct NativeAdsServiceClass {
    std::string_view Name;
    std::shared_ptr<INativeAdsService> (*Create)();
};

struct MediationClasses {
    [[nodiscard]] static const AdapterClass* FindAdapter(std::string_view name);
    [[nodiscard]] static const ZoneClass* FindZone(std::string_view name);
    [[nodiscard]] static const NativeAdsServiceClass* FindNativeAdsService(std::string_view name);
    // Every class that derives AbstractAdapterVersionHolder, the base first.
    [[nodiscard]] static std::span<const VersionHolderClass> VersionHolders();
    // The part of a registered name after its last dot ("AdUnitNetAdapter").
    [[nodiscard]] static std::string ShortName(std::string_view name);
};

}  // namespace pymo::mediation
