/*
 * Schedules and cancels local notifications as the app leaves and returns. Awake runs Init, which
 * creates the push service behind _behavior; each pause then builds either the test set or the
 * work set through CreateLocalPush, and each resume clears them. Before Init, pauses are ignored
 * and both forwarding calls do nothing.
 */
#include "framework/PushController.h"

#include "framework/AndroidPushService.h"
#include "framework/ILocalizationController.h"
#include "framework/ListExtensions.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/LocalNotifications.h"
#include "platform/Random.h"

namespace framework {

// Built on the first call and shared afterwards. CreateTestPushes pairs these entries with
// kTestSeconds by index, so a reminder added here needs a delay there too.
const std::vector<PushController::Reminder>& PushController::WorkReminders() {
    static const std::vector<Reminder> reminders = {
        {{"Service.Push.Day01_var1", "Service.Push.Day01_var2"}, 1},
        {{"Service.Push.Day03_var1", "Service.Push.Day03_var2"}, 3},
        {{"Service.Push.Day07_var1", "Service.Push.Day07_var2"}, 7},
        {{"Service.Push.Day14_var1", "Service.Push.Day14_var2"}, 14},
        {{"Service.Push.Day21_var1", "Service.Push.Day21_var2"}, 21},
    };
    return reminders;
}

void PushController::Inject(platform::Container& container) {
    _localizationController = container.TryResolve<ILocalizationController>();
    random_ = container.TryResolve<platform::Random>();
    engineLog_ = container.TryResolve<platform::EngineLog>();
    notifications_ = container.TryResolve<platform::ILocalNotifications>();
    clock_ = container.TryResolve<platform::IWallClock>();
    if (auto* build = container.TryResolve<platform::BuildInfo>()) debugBuild_ = build->isDebugBuild;
}

void PushController::Awake() { Init(); }

void PushController::Init() {
    if (_isInitiated) return;
    _isInitiated = true;
    // The fallback clock is a member declared before _behavior, so it is destroyed after the
    // service that points to it.
    _behavior = std::make_unique<AndroidPushService>(notifications_, clock_ ? clock_ : &systemClock_);
    // Has to follow the creation of _behavior, because the call is only forwarded to it.
    CancelAllLocalNotifications();
}

void PushController::OnApplicationPause(bool paused) {
    if (!_isInitiated) return;
    if (paused)
        CreatePushes();
    else
        CancelAllLocalNotifications();
}

void PushController::CreateLocalPush(const std::string& title, const std::string& body, platform::WallTime fireTime) {
    if (_behavior) _behavior->CreateLocalPush(title, body, fireTime);
}

void PushController::CancelAllLocalNotifications() {
    if (_behavior) _behavior->CancelAllLocalNotifications();
}

platform::WallTime PushController::Now() const { return (clock_ ? clock_ : &systemClock_)->Now(); }

// A missing localization controller or random source also gives an empty body, and the callers
// schedule the push all the same.
std::string PushController::GetPushBody(const std::vector<std::string>& keys) {
    if (!_localizationController || !random_) return {};
    auto key = ListExtensions::GetRandomItem(keys, *random_);
    return key ? _localizationController->GetText(*key) : std::string();
}

void PushController::CreatePushes() {
    if (debugBuild_)
        CreateTestPushes();
    else
        CreateWorkPushes();
}

void PushController::CreateWorkPushes() {
    const std::string title = _localizationController ? _localizationController->GetText(kTitleKey) : std::string();
    for (const auto& reminder : WorkReminders()) {
        const std::string body = GetPushBody(reminder.bodyKeys);
        // Days are counted as elapsed hours from now: the reminder for day 3 fires 72 hours after
        // the pause, whatever the calendar does in between. The body is drawn anew for each
        // reminder on each pause.
        CreateLocalPush(title, body, Now() + std::chrono::hours(24 * reminder.days));
    }
}

void PushController::CreateTestPushes() {
    if (engineLog_) engineLog_->Info("test push created");
    const std::string title = _localizationController ? _localizationController->GetText(kTitleKey) : std::string();
    CreateLocalPush(title, kTestBody, Now() + std::chrono::seconds(10));
    const auto& reminders = WorkReminders();
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        const std::string body = GetPushBody(reminders[i].bodyKeys);
        // Delays count from the pause, not from the previous push: index 2 takes a day 7 body and
        // fires at 90 seconds.
        CreateLocalPush(title, body, Now() + std::chrono::seconds(kTestSeconds[i]));
    }
}

}  // namespace framework
