/*
 * Connects the mediation's zones to the units of the cross-promotion controller. Each Unit() looks
 * its unit up again on every call and gives null until the controller exists and is initialised,
 * which the base template treats as not loaded. Loading, showing and event forwarding stay in that
 * template.
 */
#include "pymo/ads/adapters/CrosspromoAdapters.h"

#include "platform/Container.h"
#include "pymo/crosspromo/CrosspromoController.h"

namespace pymo::mediation {

namespace {

// Folds a missing controller and one not yet initialised into the same null, so callers need a
// single check.
crosspromo::CrosspromoController* Started(crosspromo::CrosspromoController* controller) {
    return controller && controller->Initialized() ? controller : nullptr;
}

}  // namespace

crosspromo::CrosspromoController* FindCrosspromoController(platform::Container& container) {
    return container.TryResolve<crosspromo::CrosspromoController>();
}

template <class Adapter>
void CrosspromoBannerZone<Adapter>::Hide() {
    // The cast gives null both for no unit and for a unit that is not a banner; neither is hidden.
    if (auto* unit = dynamic_cast<crosspromo::ICrosspromoBanner*>(this->Unit())) unit->Hide();
}

template <class Adapter>
void CrosspromoBannerZone<Adapter>::Pause(bool status) {
    // Goes to the controller's common banner object, not to this zone's unit.
    if (auto* controller = Started(this->_crosspromoController)) controller->Banner().Pause(status);
}

// Hide and Pause are defined only in this source file, so each adapter in use must be instantiated
// here.
template class CrosspromoBannerZone<BackFillAdapter>;
template class CrosspromoBannerZone<FeaturedAdapter>;

crosspromo::AbstractCrosspromoAd* BackFillBannerZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->BackFill().GetBanner() : nullptr;
}

crosspromo::AbstractCrosspromoAd* BackFillInterstitialZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->BackFill().GetInterstitial() : nullptr;
}

crosspromo::AbstractCrosspromoAd* BackFillRewardedZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->BackFill().GetRewarded() : nullptr;
}

void FeaturedBannerZone::Load() {
    // Comes before the base load because that reports its result within the call. Without a unit
    // it does nothing, and the next load or show tries again.
    Subscribe();
    CrosspromoBannerZone::Load();
}

crosspromo::AbstractCrosspromoAd* FeaturedBannerZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->Featured().GetBanner() : nullptr;
}

crosspromo::AbstractCrosspromoAd* FeaturedInterstitialZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->Featured().GetInterstitial() : nullptr;
}

crosspromo::AbstractCrosspromoAd* FeaturedRewardZone::Unit() const {
    auto* controller = Started(_crosspromoController);
    return controller ? &controller->Featured().GetRewarded() : nullptr;
}

}  // namespace pymo::mediation
