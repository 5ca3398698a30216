#pragma once
#include <string>

#include "platform/WallClock.h"

namespace framework {

// Local notifications as the app schedules them: a title, a body and the local date and time to show them.
class IPushService {
public:
    virtual ~IPushService() = default;
    virtual void CreateLocalPush(const std::string& title, const std::string& body, platform::WallTime fireTime) = 0;
    virtual void CancelAllLocalNotifications() = 0;
};

}  // namespace framework
