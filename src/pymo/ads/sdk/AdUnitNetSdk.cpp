/*
 * Turns the fake backend's show events into the events of AdUnitNet's ad objects and logs the
 * library-wide calls. LoadAd, in the header, starts a load through the shared base class; what a
 * shown ad then does arrives in Tapped for a banner and in ShowEvent for a full-screen ad. The
 * mapping differs by object: an event that a type has no counterpart for is folded into another or
 * dropped.
 */
#include "pymo/ads/sdk/AdUnitNetSdk.h"

#include <fmt/format.h>

namespace adsdk::adunitnet {

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { backend_->Record(kNetwork, fmt::format("pause app on background {}", pause)); }

void MobileAds::Initialize(std::function<void()> onComplete) {
    backend_->Record(kNetwork, "initialise");
    initialized_ = true;
    // Runs inside this call, after initialized_ is set, so the callback already sees
    // IsInitialized() as true. An empty function is allowed.
    if (onComplete) onComplete();
}

std::shared_ptr<BannerView> BannerView::Create(MobileAds& sdk, std::string zoneId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(sdk, std::move(zoneId), size, position);
}

BannerView::BannerView(MobileAds& sdk, std::string zoneId, AdSize size, AdPosition position)
    : BannerViewBase(sdk.Backend(), kNetwork, std::move(zoneId), {size.width, size.height, position == AdPosition::Top},
                     position == AdPosition::Top ? "top" : "bottom") {}

void BannerView::Tapped(ShowEventKind kind) {
    if (kind == ShowEventKind::Clicked) OnAdOpening.Raise();
    if (kind == ShowEventKind::LeftApplication) OnAdLeavingApplication.Raise();
    if (kind == ShowEventKind::Closed) OnAdClosed.Raise();
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(MobileAds& sdk, std::string zoneId) {
    return std::make_shared<InterstitialAd>(sdk, std::move(zoneId));
}

void InterstitialAd::ShowEvent(const adsdk::ShowEvent& event) {
    switch (event.kind) {
        case ShowEventKind::Opened:
            OnAdOpening.Raise();
            break;
        case ShowEventKind::LeftApplication:
            OnAdLeavingApplication.Raise();
            break;
        // A failure during the show ends as a plain close, since this object has no event for it;
        // the error text is dropped.
        case ShowEventKind::FailedToShow:
        case ShowEventKind::Closed:
            OnAdClosed.Raise();
            break;
        default:
            break;
    }
}

std::shared_ptr<RewardedAd> RewardedAd::Create(MobileAds& sdk, std::string zoneId) { return std::make_shared<RewardedAd>(sdk, std::move(zoneId)); }

void RewardedAd::ShowEvent(const adsdk::ShowEvent& event) {
    switch (event.kind) {
        case ShowEventKind::Opened:
            OnAdOpening.Raise();
            break;
        case ShowEventKind::FailedToShow:
            OnAdFailedToShow.Raise(event.text);
            break;
        case ShowEventKind::Rewarded:
            // The backend event carries only the reward's type, so the amount is fixed at 1: the
            // default show's "coins" becomes Reward{"coins", 1}.
            OnUserEarnedReward.Raise(Reward{event.text, 1});
            break;
        case ShowEventKind::Closed:
            OnAdClosed.Raise();
            break;
        default:
            break;
    }
}

}  // namespace adsdk::adunitnet
