/*
 * Keeps reminders in memory, sorted by fire time, and passes the due ones to a presenter. Schedule
 * maintains the order, so Pump needs to look only at the front, and AttachTo runs Pump from the
 * world's BeforeUpdate event. The libnotify presenter starts its session at the first reminder
 * shown, and its copies share that session's state.
 */
#include "platform/LocalNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <cstdlib>

#include "platform/EngineLog.h"
#include "platform/World.h"

namespace platform {

DesktopLocalNotifications::DesktopLocalNotifications(const IWallClock& clock, NotificationPresenter presenter)
    : clock_(&clock), presenter_(std::move(presenter)) {}

void DesktopLocalNotifications::Schedule(LocalNotification notification) {
    // upper_bound places a new reminder after those with an equal time, so two set for 9:00 are
    // shown in the order they were scheduled. A time already past is accepted and comes due at the
    // next Pump.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), notification.fireTime,
                               [](const WallTime& time, const LocalNotification& n) { return time < n.fireTime; });
    pending_.insert(at, std::move(notification));
}

void DesktopLocalNotifications::CancelAll() { pending_.clear(); }

void DesktopLocalNotifications::Pump() {
    const auto now = clock_->Now();
    while (!pending_.empty() && pending_.front().fireTime <= now) {
        // Taken off the list before the presenter runs, so a presenter that schedules or cancels
        // cannot disturb the entry in use. It is counted in shown_ and not retried, even if the
        // presenter is empty or returns false.
        auto due = std::move(pending_.front());
        pending_.erase(pending_.begin());
        ++shown_;
        if (presenter_) (void)presenter_(due.title, due.body);
    }
}

void DesktopLocalNotifications::AttachTo(World& world) {
    // The callback holds this, so the object must stay at its address while subscribed.
    frameHook_ = world.BeforeUpdate.Subscribe([this] { Pump(); });
}

namespace {

struct LibnotifySession {
    std::string appName;
    EngineLog* log = nullptr;
    bool initialised = false;
    // Once set, it is never cleared: later calls to Show return at once, which keeps the warning
    // to a single line.
    bool unavailable = false;

    ~LibnotifySession() {
        if (initialised) notify_uninit();
    }
    void GiveUp(const std::string& why) {
        unavailable = true;
        if (log) log->Warning("reminders are not shown: " + why);
    }
    bool Show(const std::string& title, const std::string& body) {
        if (unavailable) return false;
        if (!initialised) {
            // Without a session bus, GLib would try to start one; a machine without a desktop has no service.
            const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
            if (!bus || !*bus) {
                GiveUp("no desktop session bus");
                return false;
            }
            if (!notify_init(appName.c_str())) {
                GiveUp("the notification library did not start");
                return false;
            }
            initialised = true;
        }
        NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        // Fails this reminder only; the session stays usable.
        if (!notification) return false;
        GError* error = nullptr;
        const bool shown = notify_notification_show(notification, &error);
        // Releases our reference whether or not the show succeeded; error is a separate allocation
        // and is still readable below.
        g_object_unref(G_OBJECT(notification));
        if (!shown) {
            GiveUp(error && error->message ? error->message : "the notification service did not answer");
            if (error) g_error_free(error);
            return false;
        }
        return true;
    }
};

}  // namespace

NotificationPresenter DesktopNotificationPresenter(std::string appName, EngineLog* log) {
    // std::function needs a copyable callable, so the session is shared; notify_uninit runs when
    // the last copy goes. A non-null log must outlive them all.
    auto session = std::make_shared<LibnotifySession>();
    session->appName = std::move(appName);
    session->log = log;
    return [session](const std::string& title, const std::string& body) { return session->Show(title, body); };
}

}  // namespace platform
