/*
 * Chooses the zone to show and starts the loading for one ad format. Load and Tick go to the
 * waterfall, which is made on first use, so Inject must come before either needs it. Showing takes
 * the first loaded zone in list order, and the banner type also remembers that zone for Hide and
 * Pause.
 */
#include "pymo/ads/MediationAds.h"

#include <algorithm>

#include "platform/Container.h"
#include "pymo/ads/MediationWaterfall.h"

namespace pymo::mediation {

// A null list becomes an empty one, so the other methods can dereference _zones unchecked.
AbstractMediationAds::AbstractMediationAds(std::shared_ptr<const ZoneList> zones, AdType adType, float timeout)
    : _zones(zones ? std::move(zones) : std::make_shared<const ZoneList>()), _adType(adType), _timeout(timeout) {}

AbstractMediationAds::~AbstractMediationAds() = default;

void AbstractMediationAds::Inject(platform::Container& container) { _diContainer = &container; }

MediationWaterfall& AbstractMediationAds::Waterfall() {
    if (!_waterfall) {
        if (!_diContainer) throw platform::InjectionError("an ad type needs its container before its waterfall is made");
        _waterfall = _diContainer->Instantiate<MediationWaterfall>(_zones, _adType, _timeout, WaterfallSettings());
    }
    return *_waterfall;
}

// Looked up once and kept as a copy; a format with no entry gets the default settings.
const MediationWaterfallSettings& AbstractMediationAds::WaterfallSettings() {
    if (!_waterfallSettings) {
        const auto& all = MediationSettings::WaterfallsSettings();
        auto found = all.find(_adType);
        _waterfallSettings = found != all.end() ? found->second : MediationWaterfallSettings{};
    }
    return *_waterfallSettings;
}

bool AbstractMediationAds::IsAvailable() const {
    return std::any_of(_zones->begin(), _zones->end(), [](const auto& zone) { return zone->IsLoaded(); });
}

IAdsZone* AbstractMediationAds::GetAdsZone() const {
    for (const auto& zone : *_zones)
        if (zone->IsLoaded()) return zone.get();
    return nullptr;
}

void AbstractMediationAds::Load(bool isManual) {
    if (isManual || WaterfallSettings().AutoCacheEnabled) Waterfall().StartWaterfall();
}

// Makes the waterfall if no load has done so yet, even for a format that does not cache by itself.
void AbstractMediationAds::Tick() { Waterfall().Tick(); }

void MediationBanner::Show() {
    // The old banner goes first, so the choice below sees the zones as they are after the hide. If
    // none is loaded then, no banner is left on screen.
    Hide();
    ShowZone(FirstLoaded<IBannerZone>());
}

void MediationBanner::ShowZone(IBannerZone* zone) {
    if (!zone) return;
    _showedBannerZone = zone;
    zone->Show();
}

void MediationBanner::Hide() {
    if (!_showedBannerZone) return;
    _showedBannerZone->Hide();
    _showedBannerZone = nullptr;
}

void MediationBanner::Pause(bool status) {
    if (_showedBannerZone) _showedBannerZone->Pause(status);
}

void MediationInterstitial::Show(const std::string& tag) { ShowZone(FirstLoaded<IInterstitialZone>(), tag); }

void MediationInterstitial::ShowZone(IInterstitialZone* zone, const std::string& tag) {
    if (zone) zone->Show(tag);
}

void MediationReward::Show(const std::string& tag) { ShowZone(FirstLoaded<IRewardZone>(), tag); }

void MediationReward::ShowZone(IRewardZone* zone, const std::string& tag) {
    if (zone) zone->Show(tag);
}

}  // namespace pymo::mediation
