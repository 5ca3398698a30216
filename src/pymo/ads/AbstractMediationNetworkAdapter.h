#pragma once
// The base of every ad source of the mediation: one component per network, made by the factory under the
// services SDK's controller object. It starts its network once and forwards every zone event to the
// mediation ad behaviour under the id "Network<ZoneId>".

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationSettings.h"

namespace framework {
class IAskForConsent;
class IDebugService;
}  // namespace framework

namespace pymo {
class PymoDataHolder;
}

namespace pymo::mediation {

class MediationAdBehavior;
class MediationController;

class AbstractMediationNetworkAdapter : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    [[nodiscard]] virtual MediationNetwork Network() const = 0;
    // Starts the network, once; the factory calls it before the first caching pass, and the component's
    // start hook calls it for an adapter made otherwise.
    void EnsureInitialized();
    [[nodiscard]] bool Initialized() const { return _initialized; }

    // The network's name, and "Network<ZoneId>" for a zone.
    [[nodiscard]] std::string GetZoneIdString(const MediationZoneDataProxy* zoneData) const;

    void Loaded(const MediationZoneDataProxy& zoneData, AdType adType);
    void FailedLoad(const MediationZoneDataProxy& zoneData, AdType adType, const std::string& error);
    void Closed(const MediationZoneDataProxy& zoneData, AdType adType);
    void Finished(const MediationZoneDataProxy& zoneData, AdType adType);
    void Showed(const MediationZoneDataProxy& zoneData, AdType adType);
    void FailedShowed(const MediationZoneDataProxy& zoneData, AdType adType);
    void Clicked(const MediationZoneDataProxy& zoneData, AdType adType);
    void RewardReceived(const MediationZoneDataProxy& zoneData, const std::string& tag);

    [[nodiscard]] framework::IDebugService& DebugService() const { return *_debugService; }

protected:
    // Overrides call the base first (its log line).
    virtual void Init();
    void Start() override { EnsureInitialized(); }

    framework::IDebugService* _debugService = nullptr;
    framework::IAskForConsent* _askForConsent = nullptr;
    PymoDataHolder* _pymoDataHolder = nullptr;
    platform::Handle<MediationController> _mediationController;
    platform::Handle<MediationAdBehavior> _mediationAdBehavior;

private:
    bool _initialized = false;
};

}  // namespace pymo::mediation
