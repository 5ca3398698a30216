/*
 * Implements an ad library that has no object per ad: callers name an instance id, and the events,
 * raised on the one InstanceNetAds object, carry that id back. Interstitials and rewarded videos
 * run through the same LoadAd and ShowAd, steered by a Kind table of member pointers. A successful
 * load puts the id in its kind's ready set, and a show takes it out again, so a load has to
 * succeed before each show.
 */
#include "pymo/ads/sdk/InstanceNetSdk.h"

#include <fmt/format.h>

namespace adsdk::instancenet {

namespace {
// kNoFill goes with any load answer that is not a success, whatever its message; kShowFailed
// covers both a show without a ready ad and a failure during the show.
constexpr int kNoFill = 509;
constexpr int kShowFailed = 520;
}  // namespace

// The entries are positional and must keep the order of Kind's members. The nullptr stands in the
// place of the rewarded event, which interstitials do not have; ShowAd tests for it.
const InstanceNetAds::Kind InstanceNetAds::kInterstitial = {
    "interstitial",
    &InstanceNetAds::interstitials_,
    &InstanceNetAds::OnInterstitialReady,
    &InstanceNetAds::OnInterstitialLoadFailed,
    &InstanceNetAds::OnInterstitialOpened,
    &InstanceNetAds::OnInterstitialClicked,
    nullptr,
    &InstanceNetAds::OnInterstitialClosed,
    &InstanceNetAds::OnInterstitialShowFailed,
};

const InstanceNetAds::Kind InstanceNetAds::kRewardedVideo = {
    "rewarded video",
    &InstanceNetAds::rewarded_,
    &InstanceNetAds::OnRewardedVideoLoaded,
    &InstanceNetAds::OnRewardedVideoLoadFailed,
    &InstanceNetAds::OnRewardedVideoOpened,
    &InstanceNetAds::OnRewardedVideoClicked,
    &InstanceNetAds::OnRewardedVideoRewarded,
    &InstanceNetAds::OnRewardedVideoClosed,
    &InstanceNetAds::OnRewardedVideoShowFailed,
};

void InstanceNetAds::ValidateIntegration() { backend_->Record(kNetwork, "validate integration"); }

void InstanceNetAds::InitDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits) {
    std::string units;
    // The space goes before each unit, so key "k" with units "a" and "b" logs "initialise k a b",
    // and no units leaves no trailing space.
    for (const auto& unit : adUnits) units += " " + unit;
    backend_->Record(kNetwork, fmt::format("initialise {}{}", appKey, units));
    initialized_ = true;
}

void InstanceNetAds::OnApplicationPause(bool paused) { backend_->Record(kNetwork, fmt::format("application paused {}", paused)); }

void InstanceNetAds::LoadInterstitial(const std::string& instanceId) { LoadAd(kInterstitial, instanceId); }
void InstanceNetAds::ShowInterstitial(const std::string& instanceId) { ShowAd(kInterstitial, instanceId); }
void InstanceNetAds::LoadRewardedVideo(const std::string& instanceId) { LoadAd(kRewardedVideo, instanceId); }
void InstanceNetAds::ShowRewardedVideo(const std::string& instanceId) { ShowAd(kRewardedVideo, instanceId); }

void InstanceNetAds::LoadAd(const Kind& kind, const std::string& instanceId) {
    backend_->Record(kNetwork, fmt::format("{} load {}", kind.name, instanceId));
    // The answer comes later, so the lambda checks alive_ before it touches this; kind may be held
    // by reference because both tables are static. The id joins the ready set before the loaded
    // event is raised, so a handler may show the ad straight away.
    backend_->Load(kNetwork, instanceId, [this, alive = std::weak_ptr<int>(alive_), &kind, instanceId](const LoadOutcome& outcome) {
        if (alive.expired()) return;
        if (outcome.kind != LoadOutcome::Kind::Succeed) {
            (this->*kind.loadFailed).Raise(instanceId, Error{kNoFill, outcome.message});
            return;
        }
        (this->*kind.ready).insert(instanceId);
        (this->*kind.loaded).Raise(instanceId);
    });
}

void InstanceNetAds::ShowAd(const Kind& kind, const std::string& instanceId) {
    backend_->Record(kNetwork, fmt::format("{} show {}", kind.name, instanceId));
    auto alive = std::weak_ptr<int>(alive_);
    // Readiness is used up when the show starts, not when it ends: a second show without a new
    // load fails, and so does one after a failed show. The sets are separate, so an id loaded as
    // an interstitial is not ready as a rewarded video.
    if (!(this->*kind.ready).erase(instanceId)) {
        // Delivered with delay 0 rather than raised here, so the caller hears of the failure only
        // after its show call has returned, as with other show events.
        backend_->Deliver(0, [this, alive, &kind, instanceId] {
            if (!alive.expired()) (this->*kind.showFailed).Raise(instanceId, Error{kShowFailed, "No ad is ready for " + instanceId});
        });
        return;
    }
    backend_->Show(kNetwork, instanceId, AdFormat::FullScreen, [this, alive, &kind, instanceId](const ShowEvent& event) {
        if (alive.expired()) return;
        switch (event.kind) {
            case ShowEventKind::Opened:
                (this->*kind.opened).Raise(instanceId);
                break;
            case ShowEventKind::Clicked:
                (this->*kind.clicked).Raise(instanceId);
                break;
            case ShowEventKind::Rewarded:
                // The default timeline pays a reward for interstitials too; their table has no
                // event for it, and raising through the null member pointer would be undefined
                // behaviour.
                if (kind.rewarded) (this->*kind.rewarded).Raise(instanceId);
                break;
            case ShowEventKind::Closed:
                (this->*kind.closed).Raise(instanceId);
                break;
            case ShowEventKind::FailedToShow:
                (this->*kind.showFailed).Raise(instanceId, Error{kShowFailed, event.text});
                break;
            default:
                break;
        }
    });
}

}  // namespace adsdk::instancenet
