#pragma once
// Starts a format's waterfall by hand where its automatic caching is off: after a rewarded ad closed without
// a reward, the rewarded waterfall runs again. With the shipped settings every format caches by itself, so
// it never loads.

#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "pymo/PymoEnums.h"

namespace platform {
class Container;
}

namespace pymo::mediation {

class AdvertismentController;
class MediationController;

class MediationManualLoader final : public platform::IInitializable {
public:
    void Inject(platform::Container& container);
    void Initialize() override;

    // A manual start of the format's waterfall, when its ad type exists.
    void Load(AdType adType);

private:
    MediationController* _mediationController = nullptr;
    // Absent where no facade was installed.
    AdvertismentController* _advertismentController = nullptr;
    bool _rewardReceived = false;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace pymo::mediation
