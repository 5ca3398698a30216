#pragma once
// Decides which network adapters and zones exist, from the registry of class names and the checks of the
// server's data, and reports the adapters' versions to the developer tools.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "pymo/PymoRecords.h"
#include "pymo/ads/AdapterVersionHolders.h"
#include "pymo/ads/IAdsZone.h"

namespace framework {
class IDebugService;
}
namespace platform {
class Container;
class EngineLog;
class GameObject;
}  // namespace platform

namespace pymo {
class PymoController;
class PymoDataHolder;
}  // namespace pymo

namespace pymo::mediation {

class AbstractMediationNetworkAdapter;
class MediationBanner;
class MediationInterstitial;
class MediationReward;

struct MediationFactoryChecker {
    // Whether the server's data enables the network (its keys are present and not blank).
    [[nodiscard]] static bool CheckAdapterStatus(const PymoDataHolder& holder, MediationNetwork network);
    // Whether the zone entry can be made: the cross-promotion networks and network 14 need no zone id.
    [[nodiscard]] static bool CheckZoneStatus(const MediationZoneData* zoneData);
    // The app record's switch for the outside networks; off when the record or its switches are absent.
    [[nodiscard]] static bool ThirdPartyAdsEnabled(const PymoDataHolder& holder);
    [[nodiscard]] static bool IsWeakDevice() { return false; }
};

class MediationFactory final : public IAdvertismentVersionHolder {
public:
    void Inject(platform::Container& container);

    // Makes the adapters of the networks that the data enables, at most one per network, in registry order.
    void CreateAdapters();
    // Starts every adapter made, in registry order.
    void InitAdapters();

    [[nodiscard]] std::shared_ptr<MediationBanner> CreateMediationBanner(const MediationAdTypeData& data);
    [[nodiscard]] std::shared_ptr<MediationInterstitial> CreateMediationInterstitial(const MediationAdTypeData& data);
    [[nodiscard]] std::shared_ptr<MediationReward> CreateMediationReward(const MediationAdTypeData& data);
    // The entry's zones in server order, without those whose network has no adapter or whose id is blank.
    [[nodiscard]] std::shared_ptr<const ZoneList> CreateZones(const MediationAdTypeData& data);
    // None, with a red line, when the build has no zone class for the network and format.
    [[nodiscard]] std::shared_ptr<IAdsZone> CreateAdZone(const MediationZoneData& zoneData, AdType adType);
    // Only logs: a format that the network does not offer is skipped.
    void ThrowNotImplementedException(MediationNetwork network, AdType adType);

    std::map<std::string, std::string> GetAdaptersVersions() override;

    // The adapter of a network, or none.
    [[nodiscard]] AbstractMediationNetworkAdapter* Adapter(MediationNetwork network) const;
    [[nodiscard]] std::size_t AdapterCount() const { return _adaptersDictionary.size(); }

private:
    // The services SDK's controller object parents the adapters; a composition without it gets one of its own.
    platform::GameObject& AdaptersParent();

    platform::Container* _container = nullptr;
    platform::Handle<PymoController> _pymoController;
    platform::Handle<platform::GameObject> _ownParent;
    framework::IDebugService* _debugService = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    platform::EngineLog* _engineLog = nullptr;
    std::map<MediationNetwork, platform::Handle<AbstractMediationNetworkAdapter>> _adaptersDictionary;
};

}  // namespace pymo::mediation
