#pragma once
#include <optional>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class IClock;
}

namespace framework {

// How long the app has been open: this session, the last session and in total since install. A trip to
// the background longer than two minutes starts a new session.
class AppTimeCounterService : public platform::Component, public platform::IInitializable {
public:
    static constexpr std::string_view TotalSessionTimerPrefs = "Common.TotalSessionTimer";
    static constexpr std::string_view LastSessionTimerPrefs = "Common.LastSessionTimer";
    static constexpr double _timeToResetSession = 120.0;

    // The last session's length in minutes.
    platform::Event<float> OnSessionInterrupt;

    void Inject(platform::Container& container) override;
    void Initialize() override;

    [[nodiscard]] float CurrentSessionTimer() const { return _currentSessionTimer; }
    [[nodiscard]] float LastSessionTimer() const { return _lastSessionTimer->Value(); }
    [[nodiscard]] float TotalSessionTimer() const { return _totalSessionTimer->Value(); }
    [[nodiscard]] float LastSessionTimerMin() const { return LastSessionTimer() / 60.0f; }
    [[nodiscard]] float TotalSessionTimerMin() const { return TotalSessionTimer() / 60.0f; }

    void ResetSessionTimeService() { _currentSessionTimer = 0; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    // Seconds on the wall clock (the bound clock when there is one).
    [[nodiscard]] double UtcNow() const;
    void RaiseInterrupt();

    const platform::IClock* _clock = nullptr;
    std::optional<SerializedPrefsFloat> _totalSessionTimer;
    std::optional<SerializedPrefsFloat> _lastSessionTimer;
    float _currentSessionTimer = 0;
    std::optional<double> _appSuspendTime;
};

}  // namespace framework
