/*
 * Carries an ad object's life from request to answer: a call is refused after destruction,
 * otherwise recorded and handed on, and the backend's answer updates the flags before a virtual
 * hook tells the derived class. A banner's three flags together decide whether it is on screen, so
 * changes to them are followed by Publish. A full-screen ad treats loaded_ as a ticket that one
 * show spends. Destroying only sets a flag; the memory belongs to the shared pointers that hold
 * the object.
 */
#include "pymo/ads/sdk/SdkAdObjects.h"

#include <fmt/format.h>

namespace adsdk {

BannerViewBase::BannerViewBase(FakeAdBackend& backend, std::string_view network, std::string zoneId, Shape shape, std::string_view placement)
    : backend_(&backend), network_(network), zoneId_(std::move(zoneId)), shape_(shape) {
    backend_->Record(network_, fmt::format("banner create {} {}x{} {}", zoneId_, shape_.width, shape_.height, placement));
}

// A call on a destroyed object does nothing but is noted: the app used an object it had released.
bool BannerViewBase::Refuse(std::string_view call) {
    if (!destroyed_) return false;
    backend_->Record(network_, fmt::format("banner {} {} after its destroy", call, zoneId_));
    return true;
}

// Cannot be called from a constructor: shared_from_this throws until a shared_ptr owns the object,
// and the derived hooks are not yet in place.
void BannerViewBase::StartLoad() {
    if (Refuse("load")) return;
    backend_->Record(network_, "banner load " + zoneId_);
    backend_->Load(network_, zoneId_, WhileAlive(shared_from_this(), [](BannerViewBase& view, const LoadOutcome& outcome) {
                       if (outcome.kind != LoadOutcome::Kind::Succeed) {
                           view.FailedToLoad(outcome.message);
                           return;
                       }
                       // The flag comes first because Publish reads it, and the hook last so that
                       // its handlers see the finished state.
                       view.loaded_ = true;
                       view.Publish();
                       view.Loaded();
                   }));
}

void BannerViewBase::Show() {
    if (Refuse("show")) return;
    backend_->Record(network_, "banner show " + zoneId_);
    visible_ = true;
    Publish();
    // The user's taps on the banner, as the backend scripts them.
    backend_->Show(network_, zoneId_, AdFormat::Banner, WhileAlive(shared_from_this(), [](BannerViewBase& view, const adsdk::ShowEvent& event) {
                       // Taps scripted for a banner that has since been hidden are dropped.
                       if (view.visible_) view.Tapped(event.kind);
                   }));
}

void BannerViewBase::Hide() {
    if (Refuse("hide")) return;
    backend_->Record(network_, "banner hide " + zoneId_);
    visible_ = false;
    Publish();
}

void BannerViewBase::Destroy() {
    if (Refuse("destroy")) return;
    backend_->Record(network_, "banner destroy " + zoneId_);
    // Must be set before Publish, which then reports the banner as off screen whatever the other
    // two flags say.
    destroyed_ = true;
    Publish();
}

void BannerViewBase::Publish() {
    // A view loaded while hidden reports false here, and a later Show reports true without another
    // load.
    backend_->SetOnScreen({network_, zoneId_, AdFormat::Banner, shape_.width, shape_.height, shape_.top}, visible_ && loaded_ && !destroyed_);
}

FullScreenAdBase::FullScreenAdBase(FakeAdBackend& backend, std::string_view network, std::string_view kind, std::string zoneId)
    : backend_(&backend), network_(network), kind_(kind), zoneId_(std::move(zoneId)) {
    backend_->Record(network_, fmt::format("{} create {}", kind_, zoneId_));
}

bool FullScreenAdBase::Refuse(std::string_view call) {
    if (!destroyed_) return false;
    backend_->Record(network_, fmt::format("{} {} {} after its destroy", kind_, call, zoneId_));
    return true;
}

void FullScreenAdBase::StartLoad() {
    if (Refuse("load")) return;
    backend_->Record(network_, fmt::format("{} load {}", kind_, zoneId_));
    backend_->Load(network_, zoneId_, WhileAlive(shared_from_this(), [](FullScreenAdBase& ad, const LoadOutcome& outcome) {
                       if (outcome.kind != LoadOutcome::Kind::Succeed) {
                           ad.FailedToLoad(outcome.message);
                           return;
                       }
                       ad.loaded_ = true;
                       ad.Loaded();
                   }));
}

void FullScreenAdBase::Show() {
    if (Refuse("show")) return;
    backend_->Record(network_, fmt::format("{} show {}", kind_, zoneId_));
    auto self = shared_from_this();
    // With no ad held, the answer goes through the backend's Deliver to NothingToShow, and no show
    // is started.
    if (!loaded_) {
        backend_->Deliver(0, WhileAlive(self, [](FullScreenAdBase& ad) { ad.NothingToShow(); }));
        return;
    }
    // Spent before the show starts, so a second Show without a new load ends in NothingToShow.
    loaded_ = false;
    backend_->Show(network_, zoneId_, AdFormat::FullScreen,
                   WhileAlive(self, [](FullScreenAdBase& ad, const adsdk::ShowEvent& event) { ad.ShowEvent(event); }));
}

void FullScreenAdBase::Destroy() {
    if (Refuse("destroy")) return;
    backend_->Record(network_, fmt::format("{} destroy {}", kind_, zoneId_));
    destroyed_ = true;
}

}  // namespace adsdk
