/*
 * Runs interstitial and rewarded zones over one library object whose callbacks carry an instance
 * id. The adapter resolves and starts the library; each zone subscribes in its constructor and
 * turns the callbacks for its own id into mediation reports. Load and Show only send requests, and
 * their outcome arrives through those callbacks. An adapter must be injected before a zone is
 * built on it, because the constructor already uses the library.
 */
#include "pymo/ads/adapters/InstanceNetAdapter.h"

#include "platform/Container.h"
#include "pymo/PymoDataHolder.h"

namespace pymo::mediation {

using adsdk::instancenet::Error;

void InstanceNetAdapter::Inject(platform::Container& container) {
    AbstractMediationNetworkAdapter::Inject(container);
    _sdk = &container.Resolve<adsdk::instancenet::InstanceNetAds>();
}

void InstanceNetAdapter::Init() {
    AbstractMediationNetworkAdapter::Init();
    _sdk->ValidateIntegration();
    const auto data = _pymoDataHolder->GetMediationData();
    // Stays empty when any level of the mediation data is absent; the start call below is made
    // either way.
    std::string appKey;
    if (data && data->AdaptersData && data->AdaptersData->InstanceNetAdapterData) appKey = data->AdaptersData->InstanceNetAdapterData->AppId;
    _sdk->InitDemandOnly(appKey, {kInterstitialUnit, kRewardedVideoUnit});
}

void InstanceNetAdapter::OnApplicationPause(bool paused) { _sdk->OnApplicationPause(paused); }

// Each callback reaches the zone only for its own instance id, compared exactly: an id that merely contains
// the zone's (a longer one) belongs to another zone.

InstanceNetInterstitialZone::InstanceNetInterstitialZone(platform::Handle<InstanceNetAdapter> adapter, MediationZoneDataProxy zoneData)
    : AbstractAdsZone(std::move(adapter), std::move(zoneData)) {
    // The handle was moved into the base, so it is read back from there. Without an adapter the
    // zone gets no subscriptions, and its other methods check for null themselves.
    auto* network = GetAdapter();
    if (!network) return;
    auto& sdk = network->Sdk();
    // Each handler gets a copy of this check, which holds the zone's bare address and reads
    // ZoneId() at the time of the callback. The subscriptions must therefore not outlive the zone.
    auto mine = [this](const std::string& id) { return id == ZoneId(); };
    _callbacks += sdk.OnInterstitialReady.Subscribe([this, mine](const std::string& id) {
        if (!mine(id)) return;
        // Both flags are settled before the reports, so code reached from them finds the load
        // finished.
        _isLoadingInProgress = false;
        _isLoaded = true;
        ReportLoaded();
        Loaded();
    });
    _callbacks += sdk.OnInterstitialLoadFailed.Subscribe([this, mine](const std::string& id, const Error& error) {
        if (!mine(id)) return;
        _isLoaded = false;
        _isLoadingInProgress = false;
        ReportFailedLoad(error.description);
        FailedLoaded();
    });
    _callbacks += sdk.OnInterstitialShowFailed.Subscribe([this, mine](const std::string& id, const Error&) {
        // No flag to reset here: Show already cleared _isLoaded before asking the library.
        if (mine(id)) ReportFailedShowed();
    });
    _callbacks += sdk.OnInterstitialClicked.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportClicked();
    });
    _callbacks += sdk.OnInterstitialOpened.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportShowed();
    });
    _callbacks += sdk.OnInterstitialClosed.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportClosed();
    });
}

bool InstanceNetInterstitialZone::IsLoaded() const {
    const auto* adapter = GetAdapter();
    // The zone's flag and the library must agree. After Show the flag is false, so the zone counts
    // as unloaded until the next ready callback even if the library still answers yes.
    return _isLoaded && adapter && adapter->Sdk().IsInterstitialReady(ZoneId());
}

void InstanceNetInterstitialZone::Load() {
    auto* adapter = GetAdapter();
    if (!adapter) return;
    // Set before the request, so a callback arriving inside the call can clear it without being
    // overwritten afterwards.
    _isLoadingInProgress = true;
    adapter->Sdk().LoadInterstitial(ZoneId());
}

void InstanceNetInterstitialZone::Show(const std::string& /*tag*/) {
    if (!IsLoaded()) return;
    _isLoaded = false;
    // The adapter needs no check of its own, since IsLoaded() is false without one.
    GetAdapter()->Sdk().ShowInterstitial(ZoneId());
}

// Subscribes like the interstitial zone but keeps no loaded flag, since readiness is asked of the
// library each time. Reward and close are separate callbacks, passed on in the order the library
// raises them.
InstanceNetRewardZone::InstanceNetRewardZone(platform::Handle<InstanceNetAdapter> adapter, MediationZoneDataProxy zoneData)
    : AbstractAdsZone(std::move(adapter), std::move(zoneData)) {
    auto* network = GetAdapter();
    if (!network) return;
    auto& sdk = network->Sdk();
    auto mine = [this](const std::string& id) { return id == ZoneId(); };
    _callbacks += sdk.OnRewardedVideoOpened.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportShowed();
    });
    _callbacks += sdk.OnRewardedVideoClosed.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportClosed();
    });
    _callbacks += sdk.OnRewardedVideoLoaded.Subscribe([this, mine](const std::string& id) {
        if (!mine(id)) return;
        _isLoadingInProgress = false;
        ReportLoaded();
        Loaded();
    });
    _callbacks += sdk.OnRewardedVideoRewarded.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportRewardReceived({});
    });
    _callbacks += sdk.OnRewardedVideoShowFailed.Subscribe([this, mine](const std::string& id, const Error&) {
        if (mine(id)) ReportFailedShowed();
    });
    _callbacks += sdk.OnRewardedVideoClicked.Subscribe([this, mine](const std::string& id) {
        if (mine(id)) ReportClicked();
    });
    _callbacks += sdk.OnRewardedVideoLoadFailed.Subscribe([this, mine](const std::string& id, const Error& error) {
        if (!mine(id)) return;
        _isLoadingInProgress = false;
        ReportFailedLoad(error.description);
        FailedLoaded();
    });
}

bool InstanceNetRewardZone::IsLoaded() const {
    const auto* adapter = GetAdapter();
    return adapter && adapter->Sdk().IsRewardedVideoAvailable(ZoneId());
}

void InstanceNetRewardZone::Load() {
    auto* adapter = GetAdapter();
    // With a video already available this returns without a request, a report or a change to the
    // loading flag.
    if (!adapter || IsLoaded()) return;
    _isLoadingInProgress = true;
    adapter->Sdk().LoadRewardedVideo(ZoneId());
}

void InstanceNetRewardZone::Show(const std::string& /*tag*/) {
    if (IsLoaded()) GetAdapter()->Sdk().ShowRewardedVideo(ZoneId());
}

}  // namespace pymo::mediation
