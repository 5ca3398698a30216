#pragma once
// One outside network's adapter, made directly over the stand-in libraries, and zones made over it as the
// factory makes them; what the mediation hears is in `events`, what the library was asked in the backend's
// call log.

#include <memory>
#include <string>
#include <vector>

#include "platform/Container.h"
#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/AbstractAdsZone.h"

namespace pymo_testing {

template <class Adapter>
class NetworkTestProject {
public:
    // `keys` go to the data holder before the adapter starts.
    explicit NetworkTestProject(std::optional<pymo::MediationAdaptersData> keys = EveryNetworksKeys()) {
        project.Start();
        project.Holder().SetMediationData(Mediation({}, std::move(keys)));
    }

    Adapter& StartAdapter() {
        if (!adapter) {
            adapter = &project.Project().template InstantiateComponentOnNewGameObject<Adapter>();
            adapter->EnsureInitialized();
        }
        return *adapter;
    }
    template <class Zone>
    std::shared_ptr<Zone> MakeZone(const std::string& zoneId, std::string secondary = {}) {
        auto& network = StartAdapter();
        auto zone = Zone::template Create<Zone>(project.Project(), network, Zone_(network.Network(), zoneId, std::move(secondary)));
        auto typed = std::dynamic_pointer_cast<Zone>(zone);
        zoneEvents += typed->OnLoad().Subscribe([this, zoneId] { zoneLines.push_back("OnLoad " + zoneId); });
        zoneEvents += typed->OnFailedLoad().Subscribe([this, zoneId] { zoneLines.push_back("OnFailedLoad " + zoneId); });
        return typed;
    }
    [[nodiscard]] std::vector<std::string> Calls(std::string_view network) const {
        return const_cast<MediationTestProject&>(project).Backend().CallsOf(network);
    }
    [[nodiscard]] bool Called(std::string_view network, std::string_view call) const {
        const auto calls = Calls(network);
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    MediationTestProject project;
    Adapter* adapter = nullptr;
    std::vector<std::string> zoneLines;

private:
    static pymo::MediationZoneData Zone_(pymo::MediationNetwork network, const std::string& zoneId, std::string secondary) {
        return Zone(network, zoneId, std::move(secondary));
    }
    platform::SubscriptionSet zoneEvents;
};

}  // namespace pymo_testing
