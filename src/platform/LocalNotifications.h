#pragma once
// Local reminders: notifications scheduled for a local date and time. On the desktop the schedule lives in
// the app's process (the app in the background is a minimised window that keeps running) and each reminder
// is handed to the desktop's notification service when its time comes. With no notification service (a
// machine without a desktop session) reminders are dropped with one line in the log; nothing fails.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/WallClock.h"

namespace platform {

class EngineLog;
class World;

struct LocalNotification {
    std::string title;
    std::string body;
    WallTime fireTime;
};

// The phone's local notifications as the app's code sees them.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void Schedule(LocalNotification notification) = 0;
    // Every pending notification of the app.
    virtual void CancelAll() = 0;
};

// Shows one notification now; false when it could not be shown.
using NotificationPresenter = std::function<bool(const std::string& title, const std::string& body)>;

class DesktopLocalNotifications final : public ILocalNotifications {
public:
    DesktopLocalNotifications(const IWallClock& clock, NotificationPresenter presenter);

    void Schedule(LocalNotification notification) override;
    void CancelAll() override;

    // Shows every reminder whose time has come, earliest first; the world's frame calls it.
    void Pump();
    void AttachTo(World& world);

    // Pending reminders, earliest first.
    [[nodiscard]] const std::vector<LocalNotification>& Pending() const { return pending_; }
    [[nodiscard]] int ShownCount() const { return shown_; }
    void SetPresenter(NotificationPresenter presenter) { presenter_ = std::move(presenter); }

private:
    const IWallClock* clock_;
    NotificationPresenter presenter_;
    std::vector<LocalNotification> pending_;
    int shown_ = 0;
    Subscription frameHook_;
};

// The freedesktop notification service over D-Bus (libnotify). Without a session bus, or when the service
// does not answer, it writes one warning and from then on reports false.
[[nodiscard]] NotificationPresenter DesktopNotificationPresenter(std::string appName, EngineLog* log);

}  // namespace platform
