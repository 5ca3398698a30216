#include "pymo/ads/adapters/BlockNetAdapter.h"

#include "framework/IAskForConsent.h"
#include "platform/Container.h"

namespace pymo::mediation {

using namespace adsdk::blocknet;

void BlockNetAdapter::Inject(platform::Container& container) {
    AbstractMediationNetworkAdapter::Inject(container);
    _sdk = &container.Resolve<BlockNetAds>();
}

void BlockNetAdapter::Init() {
    AbstractMediationNetworkAdapter::Init();
    _sdk->SetUserConsent(_askForConsent->ConsentResult());
}

AdPosition BlockNetAdapter::ToSdkPosition(BannerPosition position) {
    return position == BannerPosition::Top ? AdPosition::TopCenter : AdPosition::BottomCenter;
}

void BlockNetBannerZone::Load() {
    auto* adapter = AdapterForLoad("BlockNetBanner zone id IsNullOrEmpty");
    if (!adapter) return;
    auto view = BannerView::Create(adapter->Sdk(), ZoneId(), AdSize{}, AdPosition::BottomCenter);
    auto& handlers = BeginLoad(view);
    handlers += view->OnAdLoaded.Subscribe([this] { OnViewLoaded(); });
    handlers += view->OnAdFailedToLoad.Subscribe([this](const std::string& message) { OnViewFailed(message); });
    handlers += view->OnAdOpened.Subscribe([this] { ReportClicked(); });
    handlers += view->OnAdClosed.Subscribe([this] { ReportClosed(); });
    handlers += view->OnAdLeftApplication.Subscribe([] {});
    view->Load(adapter->Request());
}

void BlockNetInterstitialZone::Load() {
    auto* adapter = AdapterForNewObject("BlockNetInterstitial zone id IsNullOrEmpty");
    if (!adapter) return;
    auto ad = InterstitialAd::Create(adapter->Sdk(), ZoneId());
    auto& handlers = Replace(ad);
    handlers += ad->OnAdLoaded.Subscribe([this] { LoadSucceeded(); });
    // The object stays: a failed load does not release it.
    handlers += ad->OnAdFailedToLoad.Subscribe([this](const std::string& message) { LoadFailed(message); });
    // The network reports the close as soon as the ad is on screen.
    handlers += ad->OnAdShown.Subscribe([this] {
        ReportShowed();
        Release();
        ReportClosed();
    });
    handlers += ad->OnAdFailedToShow.Subscribe([this](const std::string&) {
        ShowEnded();
        ReportFailedShowed();
    });
    handlers += ad->OnAdOpened.Subscribe([] {});
    handlers += ad->OnAdClosed.Subscribe([] {});
    handlers += ad->OnAdLeftApplication.Subscribe([] {});
    // Dismissed: nothing is reported, but the zone is free again.
    handlers += ad->OnAdDismissed.Subscribe([this] { ShowEnded(); });
    _isLoadingInProgress = true;
    ad->Load(adapter->Request());
}

void BlockNetRewardZone::Load() {
    auto* adapter = AdapterForNewObject("BlockNetReward zone id IsNullOrEmpty");
    if (!adapter) return;
    auto ad = RewardedAd::Create(adapter->Sdk(), ZoneId());
    auto& handlers = Replace(ad);
    handlers += ad->OnAdLoaded.Subscribe([this] { LoadSucceeded(); });
    handlers += ad->OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        Release();
        LoadFailed(message);
    });
    handlers += ad->OnAdShown.Subscribe([this] { ReportShowed(); });
    handlers += ad->OnAdFailedToShow.Subscribe([this](const std::string&) {
        Release();
        ReportFailedShowed();
    });
    // The network reports the close only after a reward.
    handlers += ad->OnAdRewarded.Subscribe([this] {
        ReportRewardReceived({});
        Release();
        ReportClosed();
    });
    handlers += ad->OnAdOpened.Subscribe([] {});
    handlers += ad->OnAdClosed.Subscribe([] {});
    handlers += ad->OnAdLeftApplication.Subscribe([] {});
    // Dismissed without a reward: nothing is reported, but the zone is free again.
    handlers += ad->OnAdDismissed.Subscribe([this] { ShowEnded(); });
    // This network's rewarded zone does not mark its loads as under way.
    ad->Load(adapter->Request());
}

}  // namespace pymo::mediation
