/*
 * Presents an ad library's banner, interstitial and rewarded objects as mediation zones. The
 * adapter resolves and initialises the library. Each zone's Load obtains the adapter from its base
 * class, creates a new library object, subscribes to its events and requests the ad last, so an
 * answer given inside the request still finds its handlers. The handlers pass the library's events
 * to the base class as load results and reports.
 */
#include "pymo/ads/adapters/AdUnitNetAdapter.h"

#include "framework/DeviceInfo.h"
#include "platform/Container.h"

namespace pymo::mediation {

using namespace adsdk::adunitnet;

void AdUnitNetAdapter::Inject(platform::Container& container) {
    AbstractMediationNetworkAdapter::Inject(container);
    _sdk = &container.Resolve<MobileAds>();
}

void AdUnitNetAdapter::Init() {
    AbstractMediationNetworkAdapter::Init();
    _sdk->SetiOSAppPauseOnBackground(true);
    _sdk->Initialize([] {});
}

// Every position other than Top becomes Bottom.
AdPosition AdUnitNetAdapter::ToSdkPosition(BannerPosition position) {
    return position == BannerPosition::Top ? AdPosition::Top : AdPosition::Bottom;
}

// The size is chosen once, at construction, and reused for each view the zone creates.
AdUnitNetBannerZone::AdUnitNetBannerZone(platform::Handle<AdUnitNetAdapter> adapter, MediationZoneDataProxy zoneData)
    : BannerViewsZone(std::move(adapter), std::move(zoneData)),
      _adSize(framework::DeviceInfo::DeviceType() == framework::DeviceType::tablet ? AdSize::Leaderboard() : AdSize::Banner()) {}

void AdUnitNetBannerZone::Load() {
    auto* adapter = AdapterForLoad("AdUnitNetBanner zone id IsNullOrEmpty");
    if (!adapter) return;
    auto view = BannerView::Create(adapter->Sdk(), ZoneId(), _adSize, AdPosition::Bottom);
    auto& handlers = BeginLoad(view);
    handlers += view->OnAdLoaded.Subscribe([this] { OnViewLoaded(); });
    handlers += view->OnAdFailedToLoad.Subscribe([this](const std::string& message) { OnViewFailed(message); });
    handlers += view->OnAdOpening.Subscribe([this] { ReportClicked(); });
    handlers += view->OnAdClosed.Subscribe([this] { ReportClosed(); });
    handlers += view->OnAdLeavingApplication.Subscribe([] {});
    view->LoadAd(adapter->Request());
}

void AdUnitNetInterstitialZone::Load() {
    auto* adapter = AdapterForNewObject("AdUnitNetIntestitial zone id IsNullOrEmpty");
    if (!adapter) return;
    auto ad = InterstitialAd::Create(adapter->Sdk(), ZoneId());
    auto& handlers = Replace(ad);
    handlers += ad->OnAdLoaded.Subscribe([this] { LoadSucceeded(); });
    handlers += ad->OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        // Released before the failure is reported: in the other order, a load started by a
        // listener would have its new object destroyed here.
        Release();
        LoadFailed(message);
    });
    handlers += ad->OnAdOpening.Subscribe([this] { ReportShowed(); });
    handlers += ad->OnAdClosed.Subscribe([this] {
        // Release also clears the showing flag, so a listener that reloads on the close report is
        // not refused by AdapterForNewObject.
        Release();
        ReportClosed();
    });
    handlers += ad->OnAdLeavingApplication.Subscribe([] {});
    // Set before the request, since setting it afterwards would overwrite the state left by an
    // immediate answer.
    _isLoadingInProgress = true;
    ad->LoadAd(adapter->Request());
}

void AdUnitNetRewardZone::Load() {
    auto* adapter = AdapterForNewObject("AdUnitNetReward zone id IsNullOrEmpty");
    if (!adapter) return;
    // The previous object is dropped, not released: the library offers no release of rewarded objects.
    auto ad = RewardedAd::Create(adapter->Sdk(), ZoneId());
    auto& handlers = Replace(ad);
    handlers += ad->OnAdLoaded.Subscribe([this] { LoadSucceeded(); });
    handlers += ad->OnAdFailedToLoad.Subscribe([this](const std::string& message) { LoadFailed(message); });
    handlers += ad->OnAdOpening.Subscribe([this] { ReportShowed(); });
    handlers += ad->OnAdFailedToShow.Subscribe([this](const std::string&) {
        // Show has already raised the showing flag; left set after a failed show, it would make
        // the zone refuse further loads.
        ShowEnded();
        ReportFailedShowed();
    });
    // The reward does not end the show: the flag stays set until the ad closes.
    handlers += ad->OnUserEarnedReward.Subscribe([this](const Reward& reward) { ReportRewardReceived(reward.type); });
    handlers += ad->OnAdClosed.Subscribe([this] {
        ShowEnded();
        ReportClosed();
    });
    _isLoadingInProgress = true;
    ad->LoadAd(adapter->Request());
}

}  // namespace pymo::mediation
