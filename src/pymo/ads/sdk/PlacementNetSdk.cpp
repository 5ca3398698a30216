/*
 * Two paths run over one backend. A placement that loads goes into ready_, a show takes it out
 * again, and listeners are told the outcome of both; a banner load fills the single slot instead
 * and answers through the callbacks given with that load. Changes to the slot's content or
 * visibility end in Publish, which brings the backend's screen list into line. Backend answers
 * come as callbacks, which check the library's alive token before they touch the object.
 */
#include "pymo/ads/sdk/PlacementNetSdk.h"

#include <fmt/format.h>

namespace adsdk::placementnet {

void Banner::SetPosition(BannerPosition position) {
    position_ = position;
    sdk_->Backend().Record(kNetwork, position == BannerPosition::TopCenter ? "banner position top centre" : "banner position bottom centre");
}

void Banner::Load(const std::string& placementId, BannerLoadOptions options) {
    sdk_->Backend().Record(kNetwork, "banner load " + placementId);
    // The banner is a member of the library object, so the library's token also covers the
    // captured this.
    sdk_->Backend().Load(kNetwork, placementId, [this, alive = sdk_->AliveToken(), placementId, options = std::move(options)](const LoadOutcome& outcome) {
        if (alive.expired()) return;
        if (outcome.kind != LoadOutcome::Kind::Succeed) {
            if (options.errorCallback) options.errorCallback(outcome.message);
            return;
        }
        content_ = placementId;
        Publish();
        if (options.loadCallback) options.loadCallback();
    });
}

void Banner::Show(const std::string& placementId) {
    sdk_->Backend().Record(kNetwork, "banner show " + placementId);
    // An empty slot equals no placement. A show that comes before the load therefore leaves
    // visible_ as it was, and a hidden slot stays hidden when the banner arrives, until Show is
    // called again.
    if (content_ != placementId) return;
    visible_ = true;
    Publish();
}

void Banner::Hide(bool destroy) {
    sdk_->Backend().Record(kNetwork, destroy ? "banner hide and destroy" : "banner hide");
    visible_ = false;
    // Without destroy the content stays, so a later Show of the same placement needs no new load;
    // with it, Show does nothing until a load succeeds.
    if (destroy) content_.reset();
    Publish();
}

// Compares what should be on screen with what was last reported, so repeated calls report nothing
// twice. With "A" published and "B" just loaded into a visible slot, "A" is taken off and then "B"
// is put on; after a hide, "A" is only taken off.
void Banner::Publish() {
    const auto shown = visible_ ? content_ : std::nullopt;
    if (shown == published_) return;
    auto ad = [this](const std::string& placement) {
        return ScreenAd{std::string(kNetwork), placement, AdFormat::Banner, 320, 50, position_ == BannerPosition::TopCenter};
    };
    if (published_) sdk_->Backend().SetOnScreen(ad(*published_), false);
    if (shown) sdk_->Backend().SetOnScreen(ad(*shown), true);
    published_ = shown;
}

void PlacementNetAds::SetMetaData(const MetaData& metaData) {
    std::string entries;
    for (const auto& [key, value] : metaData.entries) entries += fmt::format(" {}={}", key, value);
    backend_->Record(kNetwork, fmt::format("metadata {}{}", metaData.category, entries));
    // There is one entry per category, and a new one replaces the old whole: keys missing from it
    // are lost, not merged.
    for (auto& existing : metaData_)
        if (existing.category == metaData.category) {
            existing = metaData;
            return;
        }
    metaData_.push_back(metaData);
}

const MetaData* PlacementNetAds::GetMetaData(std::string_view category) const {
    // The pointer leads into the vector, so adding a new category later may leave it dangling; use
    // it at once.
    for (const auto& data : metaData_)
        if (data.category == category) return &data;
    return nullptr;
}

void PlacementNetAds::Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad) {
    backend_->Record(kNetwork, fmt::format("initialise {} test mode {} per-placement loading {}", gameId, testMode, enablePerPlacementLoad));
    initialized_ = true;
}

void PlacementNetAds::AddListener(std::weak_ptr<IListener> listener) { listeners_.push_back(std::move(listener)); }

void PlacementNetAds::ForEachListener(const std::function<void(IListener&)>& call) {
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    // Iterating over a copy lets a listener call AddListener from its handler without invalidating
    // the loop; the newcomer hears the next event. The lock below keeps each listener alive during
    // its call.
    auto listeners = listeners_;
    for (auto& weak : listeners)
        if (auto listener = weak.lock()) call(*listener);
}

void PlacementNetAds::Load(const std::string& placementId) {
    backend_->Record(kNetwork, "load " + placementId);
    backend_->Load(kNetwork, placementId, [this, alive = std::weak_ptr<int>(alive_), placementId](const LoadOutcome& outcome) {
        if (alive.expired()) return;
        // A failed load leaves ready_ alone, so an ad loaded earlier for the placement can still
        // be shown.
        if (outcome.kind != LoadOutcome::Kind::Succeed) {
            ForEachListener([&](IListener& listener) { listener.OnError(outcome.message); });
            return;
        }
        ready_.insert(placementId);
        ForEachListener([&](IListener& listener) { listener.OnReady(placementId); });
    });
}

void PlacementNetAds::Show(const std::string& placementId) {
    backend_->Record(kNetwork, "show " + placementId);
    auto alive = std::weak_ptr<int>(alive_);
    // The erase both tests and spends the ad: one show uses it up, and two loads before it still
    // give only one, since ready_ is a set.
    if (!ready_.erase(placementId)) {
        backend_->Deliver(0, [this, alive, placementId] {
            if (alive.expired()) return;
            ForEachListener([&](IListener& listener) {
                listener.OnError("Placement " + placementId + " is not ready");
                listener.OnFinish(placementId, ShowResult::Failed);
            });
        });
        return;
    }
    // Each show has its own flag, shared by the successive calls of its callback. Rewarded and
    // then Closed gives Finished; Closed alone gives Skipped.
    auto watched = std::make_shared<bool>(false);
    backend_->Show(kNetwork, placementId, AdFormat::FullScreen, [this, alive, placementId, watched](const ShowEvent& event) {
        if (alive.expired()) return;
        switch (event.kind) {
            case ShowEventKind::Opened:
                ForEachListener([&](IListener& listener) { listener.OnStart(placementId); });
                break;
            case ShowEventKind::Rewarded:
                *watched = true;  // the ad ran to its end
                break;
            case ShowEventKind::Closed: {
                const auto result = *watched ? ShowResult::Finished : ShowResult::Skipped;
                ForEachListener([&](IListener& listener) { listener.OnFinish(placementId, result); });
                break;
            }
            case ShowEventKind::FailedToShow:
                ForEachListener([&](IListener& listener) {
                    listener.OnError(event.text);
                    listener.OnFinish(placementId, ShowResult::Failed);
                });
                break;
            default:
                break;
        }
    });
}

}  // namespace adsdk::placementnet
