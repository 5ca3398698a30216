/*
 * Hands local pushes to the platform's scheduler, dropping those whose time has already come;
 * cancelling needs only the scheduler, not the clock.
 */
#include "framework/AndroidPushService.h"

#include "platform/LocalNotifications.h"

namespace framework {

void AndroidPushService::CreateLocalPush(const std::string& title, const std::string& body, platform::WallTime fireTime) {
    if (!notifications_ || !clock_) return;
    if (fireTime <= clock_->Now()) return;
    notifications_->Schedule({title, body, fireTime});
}

void AndroidPushService::CancelAllLocalNotifications() {
    if (notifications_) notifications_->CancelAll();
}

}  // namespace framework
