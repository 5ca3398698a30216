#pragma once
#include "framework/IPushService.h"

namespace platform {
class ILocalNotifications;
}

namespace framework {

// The phone's local notifications (on the desktop, the platform's scheduler over the notification service).
// A fire time that is not later than now is not scheduled.
class AndroidPushService final : public IPushService {
public:
    // Either may be none: nothing is scheduled then.
    AndroidPushService(platform::ILocalNotifications* notifications, const platform::IWallClock* clock)
        : notifications_(notifications), clock_(clock) {}

    void CreateLocalPush(const std::string& title, const std::string& body, platform::WallTime fireTime) override;
    void CancelAllLocalNotifications() override;

private:
    platform::ILocalNotifications* notifications_;
    const platform::IWallClock* clock_;
};

}  // namespace framework
