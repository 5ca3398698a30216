/*
 * Makes one show request to the master and waits for its outcome through the facade. Show
 * subscribes to both outcome events and then asks the master; the first event of the same format
 * ends the waiting, and a failed one goes on to the failure action.
 */
#include "pymo/ads/AdShowingHandler.h"

#include "pymo/ads/AdvertismentController.h"

namespace pymo::mediation {

AdShowingHandler::AdShowingHandler(AdvertismentController& advertisment, AdType adType, std::string tag, FailureAction adFailedShowed)
    : _advertisment(&advertisment),
      _adBehavior(advertisment.MasterAdBehavior()),
      _adType(adType),
      _tag(std::move(tag)),
      _adFailedShowed(std::move(adFailedShowed)) {}

void AdShowingHandler::Show() {
    if (!_adBehavior) return;
    // Drops what an earlier Show left subscribed, so one event cannot reach the handlers twice.
    Finish();
    // Both subscriptions come before the request, so an outcome cannot slip past.
    _subscriptions += _advertisment->OnShowed.Subscribe([this](const std::string&, AdType adType) { ShowedHandler(adType); });
    _subscriptions += _advertisment->OnFailedShowed.Subscribe([this](const std::string&, AdType adType) { FailedShowedHandler(adType); });
    _adBehavior->Show(_adType, _tag);
}

void AdShowingHandler::ShowedHandler(AdType adType) {
    if (adType == _adType) Finish();
}

void AdShowingHandler::FailedShowedHandler(AdType adType) {
    if (adType != _adType) return;
    Finish();
    // Copies: the action's own show request may drop this handler.
    auto action = _adFailedShowed;
    IAdBehavior* adBehavior = _adBehavior;
    const AdType format = _adType;
    const std::string tag = _tag;
    if (action) action(*adBehavior, format, tag);
}

}  // namespace pymo::mediation
