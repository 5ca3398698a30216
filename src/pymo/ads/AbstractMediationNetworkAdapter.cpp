/*
 * Passes what the zones of one network report on to the mediation ad behaviour, replacing the
 * zone's data with a text label made of the network name and the zone id. Inject must run before
 * the first EnsureInitialized, since Init logs through the debug service untested. The reports
 * share one pattern: they ask the handle for the behaviour each time and do nothing when it gives
 * none.
 */
#include "pymo/ads/AbstractMediationNetworkAdapter.h"

#include <fmt/format.h>

#include "framework/DebugServiceTagConsts.h"
#include "framework/IAskForConsent.h"
#include "framework/IDebugService.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/MediationAdBehavior.h"
#include "pymo/ads/MediationController.h"

namespace pymo::mediation {

void AbstractMediationNetworkAdapter::Inject(platform::Container& container) {
    _debugService = &container.Resolve<framework::IDebugService>();
    _askForConsent = &container.Resolve<framework::IAskForConsent>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    // The controller is optional: without one the handle keeps its initial state, whereas the
    // behaviour below is resolved unconditionally.
    if (auto* controller = container.TryResolve<MediationController>()) _mediationController = MakeHandle(*controller);
    _mediationAdBehavior = MakeHandle(container.Resolve<MediationAdBehavior>());
}

void AbstractMediationNetworkAdapter::EnsureInitialized() {
    if (_initialized) return;
    // Set before Init runs, so that a call coming back here from within Init returns at once. It
    // also means that an Init that throws is not tried again.
    _initialized = true;
    Init();
}

void AbstractMediationNetworkAdapter::Init() {
    _debugService->Log(framework::DebugServiceTagConsts::ADS, fmt::format("Adapter initiating: {}", platform::EnumToString(Network())));
}

std::string AbstractMediationNetworkAdapter::GetZoneIdString(const MediationZoneDataProxy* zoneData) const {
    const std::string name = platform::EnumToString(Network());
    // Null data names the adapter as a whole, as in the error that AbstractAdsZone::Create throws.
    // For a network named "Net", zone id "42" gives "Net<42>" and an empty id gives "Net<>".
    return zoneData ? fmt::format("{}<{}>", name, zoneData->ZoneId) : name;
}

void AbstractMediationNetworkAdapter::Loaded(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->Loaded(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::FailedLoad(const MediationZoneDataProxy& zoneData, AdType adType, const std::string& error) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->FailedLoad(GetZoneIdString(&zoneData), adType, error);
}

void AbstractMediationNetworkAdapter::Closed(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->Closed(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::Finished(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->Finished(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::Showed(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->Showed(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::FailedShowed(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->FailedShowed(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::Clicked(const MediationZoneDataProxy& zoneData, AdType adType) {
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->Clicked(GetZoneIdString(&zoneData), adType);
}

void AbstractMediationNetworkAdapter::RewardReceived(const MediationZoneDataProxy& zoneData, const std::string& tag) {
    // Unlike the other reports this one carries no ad type, only the label and the caller's tag.
    if (auto* behavior = _mediationAdBehavior.Get()) behavior->RewardRecieved(GetZoneIdString(&zoneData), tag);
}

}  // namespace pymo::mediation
