#pragma once
// The app's reminders: each trip to the background schedules a fresh set (five over three weeks; in debug
// builds six within three minutes), and every return, and the start, cancels whatever is pending, so at most
// one set waits at any time. Titles and bodies come from the current language's text table.

#include <memory>
#include <string>
#include <vector>

#include "framework/IPushService.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class EngineLog;
class ILocalNotifications;
class Random;
}  // namespace platform

namespace framework {

class ILocalizationController;

class PushController : public platform::Component, public IPushService {
public:
    static constexpr const char* kTitleKey = "Common.AppName";
    static constexpr const char* kTestBody = "test";
    struct Reminder {
        std::vector<std::string> bodyKeys;
        int days = 0;
    };
    // Release builds: the body keys (one drawn at random) and the days after leaving.
    [[nodiscard]] static const std::vector<Reminder>& WorkReminders();
    // Debug builds: "test" at 10 s, then the five bodies above at these seconds.
    static constexpr int kTestSeconds[] = {30, 60, 90, 120, 150};

    // Never raised.
    platform::Event<> OnPushRequestConfirm;

    void Inject(platform::Container& container) override;

    void CreateLocalPush(const std::string& title, const std::string& body, platform::WallTime fireTime) override;
    void CancelAllLocalNotifications() override;
    void PushRequestConfirm() {}

    [[nodiscard]] bool IsAvailable() const { return true; }
    [[nodiscard]] bool IsInitiated() const { return _isInitiated; }
    // The localized text of one key drawn at random ("" for an empty list or a key without text).
    [[nodiscard]] std::string GetPushBody(const std::vector<std::string>& keys);

protected:
    // The creation hook.
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    virtual void Init();
    virtual void CreatePushes();
    virtual void CreateTestPushes();
    virtual void CreateWorkPushes();

private:
    [[nodiscard]] platform::WallTime Now() const;

    ILocalizationController* _localizationController = nullptr;
    platform::Random* random_ = nullptr;
    platform::EngineLog* engineLog_ = nullptr;
    platform::ILocalNotifications* notifications_ = nullptr;
    const platform::IWallClock* clock_ = nullptr;
    platform::SystemWallClock systemClock_;
    bool debugBuild_ = false;
    std::unique_ptr<IPushService> _behavior;
    bool _isInitiated = false;
};

}  // namespace framework
