/*
 * Drives a library that has one shared banner and full-screen ads addressed by placement id. The
 * adapter starts the library and arbitrates between banner zones with two records: the zones whose
 * load is under way and the zone that owns the banner slot. A banner zone takes the slot when its
 * load succeeds, and the previous owner is told it lost it. Full-screen zones register a listener
 * each and pick out the events of their own placement.
 */
#include "pymo/ads/adapters/PlacementNetAdapter.h"

#include <algorithm>
#include <cctype>

#include "framework/IAskForConsent.h"
#include "platform/Container.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/MediationController.h"

namespace pymo::mediation {

using namespace adsdk::placementnet;

namespace {

// Passing both end iterators makes std::equal compare lengths too: "Video" matches "video", but
// not "video1". The unsigned char parameters matter because std::tolower is undefined for negative
// values other than EOF.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void PlacementNetAdapter::Inject(platform::Container& container) {
    AbstractMediationNetworkAdapter::Inject(container);
    _sdk = &container.Resolve<PlacementNetAds>();
}

void PlacementNetAdapter::Init() {
    AbstractMediationNetworkAdapter::Init();
    const auto data = _pymoDataHolder->GetMediationData();
    const auto* adapters = data && data->AdaptersData ? &*data->AdaptersData : nullptr;
    // Missing adapter data or an empty app id leaves the library unstarted and unconfigured.
    if (!adapters || !adapters->PlacementNetAdapterData || adapters->PlacementNetAdapterData->AppId.empty()) return;
    _sdk->Banner().SetPosition(ToSdkPosition(MediationSettings::BannerPosition));
    // Position and consent are handed over before Initialize, so they are already in place when
    // the library starts. Consent travels as the text "True" or "False".
    _sdk->SetMetaData({"gdpr", {{"consent", _askForConsent->ConsentResult() ? "True" : "False"}}});
    const auto* controller = _mediationController.Get();
    // Without a controller, test mode is off.
    _sdk->Initialize(adapters->PlacementNetAdapterData->AppId, controller && controller->IsTestMode(), true);
}

// Both namespaces have a BannerPosition, hence the full names. Every value other than Top becomes
// bottom centre.
adsdk::placementnet::BannerPosition PlacementNetAdapter::ToSdkPosition(pymo::mediation::BannerPosition position) {
    return position == pymo::mediation::BannerPosition::Top ? adsdk::placementnet::BannerPosition::TopCenter
                                                            : adsdk::placementnet::BannerPosition::BottomCenter;
}

// Repeating a call changes nothing: a zone is listed at most once, and removing one that is not
// listed is harmless.
void PlacementNetAdapter::ChangeBannerLoadStatus(PlacementNetBannerZone& zone, bool status) {
    auto found = std::find(_loadStartedBanners.begin(), _loadStartedBanners.end(), &zone);
    if (status && found == _loadStartedBanners.end()) _loadStartedBanners.push_back(&zone);
    if (!status && found != _loadStartedBanners.end()) _loadStartedBanners.erase(found);
}

// A zone that already owns the slot gets no loss notice when it loads again.
void PlacementNetAdapter::TakeBannerSlot(PlacementNetBannerZone& zone) {
    if (_bannerOwner && _bannerOwner != &zone) _bannerOwner->BannerLost();
    _bannerOwner = &zone;
}

// Only updates the bookkeeping. Callers hide the library's banner first.
void PlacementNetAdapter::ReleaseBannerSlot() {
    if (_bannerOwner) _bannerOwner->BannerLost();
    _bannerOwner = nullptr;
}

// Drops both raw pointers the adapter may hold to a zone being destroyed. Unlike ReleaseBannerSlot
// it does not call back into that zone.
void PlacementNetAdapter::Forget(PlacementNetBannerZone& zone) {
    ChangeBannerLoadStatus(zone, false);
    if (_bannerOwner == &zone) _bannerOwner = nullptr;
}

PlacementNetBannerZone::~PlacementNetBannerZone() {
    if (auto* adapter = GetAdapter()) adapter->Forget(*this);
}

void PlacementNetBannerZone::Load() {
    auto* adapter = GetAdapter();
    // One banner load at a time for the whole network: a waterfall waiting for this zone gives up at its
    // time-out.
    if (!adapter || adapter->IsAnyBannerLoadStarted()) return;
    _isLoaded = false;
    _isLoadingInProgress = true;
    // Listed before the request, because a callback may come inside the call. Listing afterwards
    // would leave a finished load on record and block later banner loads.
    adapter->ChangeBannerLoadStatus(*this, true);
    // The library may call back after the zone is gone. A weak reference lets the handlers detect
    // that before touching the captured zone; a strong one would keep the token alive and defeat
    // the check.
    auto alive = std::weak_ptr<int>(_alive);
    adapter->Sdk().Banner().Load(ZoneId(), {[this, alive] {
                                                if (!alive.expired()) OnBannerLoaded();
                                            },
                                            [this, alive](const std::string& message) {
                                                if (!alive.expired()) OnBannerError(message);
                                            }});
}

void PlacementNetBannerZone::OnBannerLoaded() {
    _isLoadingInProgress = false;
    auto* adapter = GetAdapter();
    if (adapter) {
        adapter->ChangeBannerLoadStatus(*this, false);
        adapter->TakeBannerSlot(*this);
    }
    // Set once the slot is taken and before the reports, so code reached from them finds the zone
    // loaded.
    _isLoaded = true;
    ReportLoaded();
    Loaded();
}

void PlacementNetBannerZone::OnBannerError(const std::string& message) {
    _isLoaded = false;
    _isLoadingInProgress = false;
    auto* adapter = GetAdapter();
    // Leaves the list before the reports, so a banner load started from within them is not refused
    // on this zone's account.
    if (adapter) adapter->ChangeBannerLoadStatus(*this, false);
    ReportFailedLoad(message);
    FailedLoaded();
    // The slot may hold another zone's banner, on screen or waiting: only a slot that holds this zone's
    // banner, or none, is cleared.
    if (adapter && (!adapter->BannerOwner() || adapter->BannerOwner() == this)) {
        adapter->Sdk().Banner().Hide(true);
        adapter->ReleaseBannerSlot();
    }
}

void PlacementNetBannerZone::Show() {
    if (!IsLoaded()) return;
    if (auto* adapter = GetAdapter()) adapter->Sdk().Banner().Show(ZoneId());
}

void PlacementNetBannerZone::Hide() {
    auto* adapter = GetAdapter();
    if (!adapter) return;
    adapter->Sdk().Banner().Hide(true);
    // The destroyed banner is nobody's, this zone's included.
    adapter->ReleaseBannerSlot();
    // Cleared here as well because the slot may have had another owner or none, in which case
    // ReleaseBannerSlot tells this zone nothing.
    _isLoaded = false;
}

void PlacementNetBannerZone::Pause(bool status) {
    auto* adapter = GetAdapter();
    if (!adapter) return;
    // Passing false hides the banner without destroying it, so resuming can show it again. The
    // slot and the loaded flag stay as they are.
    if (status)
        adapter->Sdk().Banner().Hide(false);
    else
        adapter->Sdk().Banner().Show(ZoneId());
}

template <class ZoneInterface>
class PlacementNetFullScreenZone<ZoneInterface>::Listener final : public IListener {
public:
    // Keeps a bare pointer to the zone. The zone holds the shared reference, so the listener
    // normally goes with it.
    explicit Listener(PlacementNetFullScreenZone& zone) : zone_(&zone) {}
    void OnReady(const std::string& placementId) override {
        if (!zone_->IsMine(placementId)) return;
        zone_->ReportLoaded();
        zone_->Loaded();
    }
    void OnError(const std::string&) override {}
    void OnStart(const std::string& placementId) override {
        if (zone_->IsMine(placementId)) zone_->ReportShowed();
    }
    void OnFinish(const std::string& placementId, ShowResult result) override {
        if (zone_->IsMine(placementId)) zone_->OnFinished(result);
    }

private:
    PlacementNetFullScreenZone* zone_;
};

template <class ZoneInterface>
PlacementNetFullScreenZone<ZoneInterface>::PlacementNetFullScreenZone(platform::Handle<PlacementNetAdapter> adapter,
                                                                      MediationZoneDataProxy zoneData)
    : Base(std::move(adapter), std::move(zoneData)), _listener(std::make_shared<Listener>(*this)) {
    // For the zone's whole life; the library holds the listener weakly.
    if (auto* network = this->GetAdapter()) network->Sdk().AddListener(_listener);
}

template <class ZoneInterface>
bool PlacementNetFullScreenZone<ZoneInterface>::IsMine(const std::string& placementId) const {
    // Case is ignored here, unlike in the banner zone's callbacks, which carry no id to compare.
    return EqualsIgnoringCase(placementId, this->ZoneId());
}

template <class ZoneInterface>
bool PlacementNetFullScreenZone<ZoneInterface>::IsLoaded() const {
    const auto* adapter = this->GetAdapter();
    return adapter && adapter->Sdk().IsReady(this->ZoneId());
}

template <class ZoneInterface>
void PlacementNetFullScreenZone<ZoneInterface>::Load() {
    // Sets no loading flag; success is reported later by the listener's OnReady.
    if (auto* adapter = this->GetAdapter()) adapter->Sdk().Load(this->ZoneId());
}

template <class ZoneInterface>
void PlacementNetFullScreenZone<ZoneInterface>::Show(const std::string& /*tag*/) {
    if (!IsLoaded()) return;
    if (auto* adapter = this->GetAdapter()) adapter->Sdk().Show(this->ZoneId());
}

// The member definitions and Listener exist only in this source file, so both zone interfaces are
// instantiated here.
template class PlacementNetFullScreenZone<IInterstitialZone>;
template class PlacementNetFullScreenZone<IRewardZone>;

// An interstitial closes the same way whatever the result.
void PlacementNetInterstitialZone::OnFinished(ShowResult /*result*/) { ReportClosed(); }

// The reward is reported before the close, and only for Finished; other results give the close
// alone.
void PlacementNetRewardZone::OnFinished(ShowResult result) {
    if (result == ShowResult::Finished) ReportRewardReceived({});
    ReportClosed();
}

}  // namespace pymo::mediation
