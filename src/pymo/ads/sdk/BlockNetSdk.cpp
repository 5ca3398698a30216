/*
 * Maps the fake backend's events onto BlockNet's ad objects and keeps the user's consent. A
 * banner's events come through Tapped, while interstitial and rewarded objects share
 * FullScreenAd::ShowEvent and differ there only in whether a reward is passed on.
 */
#include "pymo/ads/sdk/BlockNetSdk.h"

#include <fmt/format.h>

namespace adsdk::blocknet {

void BlockNetAds::SetUserConsent(bool consent) {
    consent_ = consent;
    backend_->Record(kNetwork, fmt::format("consent {}", consent));
}

std::shared_ptr<BannerView> BannerView::Create(BlockNetAds& sdk, std::string zoneId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(sdk, std::move(zoneId), size, position);
}

BannerView::BannerView(BlockNetAds& sdk, std::string zoneId, AdSize size, AdPosition position)
    : BannerViewBase(sdk.Backend(), kNetwork, std::move(zoneId), {size.width, size.height, position == AdPosition::TopCenter},
                     position == AdPosition::TopCenter ? "top centre" : "bottom centre") {}

void BannerView::Tapped(ShowEventKind kind) {
    if (kind == ShowEventKind::Clicked) OnAdOpened.Raise();
    if (kind == ShowEventKind::LeftApplication) OnAdLeftApplication.Raise();
    if (kind == ShowEventKind::Closed) OnAdClosed.Raise();
}

void FullScreenAd::ShowEvent(const adsdk::ShowEvent& event) {
    switch (event.kind) {
        case ShowEventKind::Opened:
            OnAdShown.Raise();
            break;
        // The tap raises OnAdOpened; the ad's appearance on screen is OnAdShown, above.
        case ShowEventKind::Clicked:
            OnAdOpened.Raise();
            break;
        case ShowEventKind::LeftApplication:
            OnAdLeftApplication.Raise();
            break;
        case ShowEventKind::Rewarded:
            // The backend's default timeline holds a Rewarded event for interstitials too, so an
            // object built with rewarded_ false has to drop it here.
            if (rewarded_) OnAdRewarded.Raise();
            break;
        case ShowEventKind::FailedToShow:
            OnAdFailedToShow.Raise(event.text);
            break;
        case ShowEventKind::Closed:
            OnAdDismissed.Raise();
            // One close gives two events, dismissed first. A handler of the first may destroy this
            // object, and a destroyed object must raise nothing more, hence the second look.
            if (!Destroyed()) OnAdClosed.Raise();
            break;
    }
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(BlockNetAds& sdk, std::string zoneId) {
    return std::make_shared<InterstitialAd>(sdk, std::move(zoneId));
}

std::shared_ptr<RewardedAd> RewardedAd::Create(BlockNetAds& sdk, std::string zoneId) { return std::make_shared<RewardedAd>(sdk, std::move(zoneId)); }

}  // namespace adsdk::blocknet
