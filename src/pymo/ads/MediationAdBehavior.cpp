/*
 * Routes provider calls by ad format to the ad types that the mediation controller holds. The
 * controller is looked up at injection and kept as a handle that each call reads anew. With no
 * controller, or no ad type made for the format, availability is false and the other calls do
 * nothing.
 */
#include "pymo/ads/MediationAdBehavior.h"

#include "platform/Container.h"
#include "pymo/ads/MediationController.h"

namespace pymo::mediation {

void MediationAdBehavior::Inject(platform::Container& container) {
    if (auto* controller = container.TryResolve<MediationController>()) _mediationController = MakeHandle(*controller);
}

bool MediationAdBehavior::IsAvailable(AdType adType) const {
    const auto* controller = _mediationController.Get();
    if (!controller) return false;
    switch (adType) {
        case AdType::Banner:
        case AdType::Interstitial:
        case AdType::Rewarded: {
            const auto* ads = controller->AdsOf(adType);
            return ads && ads->IsAvailable();
        }
        default:
            return false;
    }
}

void MediationAdBehavior::Show(AdType adType, const std::string& tag) {
    const auto* controller = _mediationController.Get();
    if (!controller) return;
    switch (adType) {
        case AdType::Rewarded:
            if (auto* reward = controller->MediationReward()) {
                // Stored before the show, so that a reward reported during the call already
                // carries this tag. The tag is replaced even when no zone is loaded and the show
                // does nothing.
                _cachedRewardTag = tag;
                reward->Show(tag);
            }
            break;
        case AdType::Interstitial:
            if (auto* interstitial = controller->MediationInterstitial()) {
                _cachedRewardTag = tag;
                interstitial->Show(tag);
            }
            break;
        case AdType::Banner:
            if (auto* banner = controller->MediationBanner()) banner->Show();
            break;
        default:
            break;
    }
}

void MediationAdBehavior::Hide(AdType adType) {
    // Only a banner can be taken down from here; a hide for another format is ignored.
    if (adType != AdType::Banner) return;
    if (const auto* controller = _mediationController.Get())
        if (auto* banner = controller->MediationBanner()) banner->Hide();
}

void MediationAdBehavior::SetBannerPause(bool status) {
    if (const auto* controller = _mediationController.Get())
        if (auto* banner = controller->MediationBanner()) banner->Pause(status);
}

}  // namespace pymo::mediation
