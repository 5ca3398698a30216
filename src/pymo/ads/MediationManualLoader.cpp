/*
 * Follows a rewarded ad through the facade's events: a show clears the reward flag, a reward sets
 * it, and a close with the flag still clear reloads the format if its automatic caching is off.
 */
#include "pymo/ads/MediationManualLoader.h"

#include "platform/Container.h"
#include "pymo/ads/AdvertismentController.h"
#include "pymo/ads/MediationController.h"

namespace pymo::mediation {

void MediationManualLoader::Inject(platform::Container& container) {
    _mediationController = &container.Resolve<MediationController>();
    _advertismentController = container.TryResolve<AdvertismentController>();
}

void MediationManualLoader::Initialize() {
    // Without a facade there are no events to follow, but Load can still be called directly.
    if (!_advertismentController) return;
    auto& facade = *_advertismentController;
    _subscriptions += facade.OnShowed.Subscribe([this](const std::string&, AdType adType) {
        if (adType == AdType::Rewarded) _rewardReceived = false;
    });
    _subscriptions += facade.OnRewardRecieved.Subscribe([this](const std::string&, const std::string&) { _rewardReceived = true; });
    // The flag is read at the close, so a reward has to be reported before the close to count.
    _subscriptions += facade.OnClosed.Subscribe([this](const std::string&, AdType adType) {
        if (adType != AdType::Rewarded || _rewardReceived) return;
        const auto& settings = MediationSettings::WaterfallsSettings();
        const auto found = settings.find(AdType::Rewarded);
        if (found != settings.end() && !found->second.AutoCacheEnabled) Load(AdType::Rewarded);
    });
}

void MediationManualLoader::Load(AdType adType) {
    switch (adType) {
        case AdType::Banner:
        case AdType::Interstitial:
        case AdType::Rewarded:
            // There is no ad type until the controller has made one, and the request is then
            // dropped.
            if (auto* ads = _mediationController->AdsOf(adType)) ads->Load(true);
            break;
        default:
            break;
    }
}

}  // namespace pymo::mediation
