#pragma once
// Follows one show attempt of the facade's fall-back show: it listens to the facade's own events, which
// arrive on the main loop, so the fall-back show starts there too. It finishes at the first shown or failed
// show of its format; the failure action runs once, after it has stopped listening.

#include <functional>
#include <string>

#include "platform/Event.h"
#include "pymo/PymoEnums.h"

namespace pymo::mediation {

class AdvertismentController;
class IAdBehavior;

class AdShowingHandler {
public:
    using FailureAction = std::function<void(IAdBehavior& adBehavior, AdType adType, const std::string& tag)>;

    // The facade's master must exist; the failure action may be empty.
    AdShowingHandler(AdvertismentController& advertisment, AdType adType, std::string tag, FailureAction adFailedShowed);

    void Show();
    [[nodiscard]] bool IsWaiting() const { return _subscriptions.Size() > 0; }

private:
    void Finish() { _subscriptions.Clear(); }
    void ShowedHandler(AdType adType);
    void FailedShowedHandler(AdType adType);

    AdvertismentController* _advertisment;
    IAdBehavior* _adBehavior;
    AdType _adType;
    std::string _tag;
    FailureAction _adFailedShowed;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::mediation
