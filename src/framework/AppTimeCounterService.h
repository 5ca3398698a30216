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
//
// The total is summed in double precision in memory and written to its preference once a second of
// foreground time, at every trip to the background and when the service goes: summed frame by frame in the
// stored 32-bit float it would stop growing after about 145 hours (2^19 s), when a frame's 1/60 s falls
// below half a unit of the float's last place. A value written to the key by someone else in between is
// taken over at the next write.
class AppTimeCounterService : public platform::Component, public platform::IInitializable {
public:
    static constexpr std::string_view TotalSessionTimerPrefs = "Common.TotalSessionTimer";
    static constexpr std::string_view LastSessionTimerPrefs = "Common.LastSessionTimer";
    static constexpr double _timeToResetSession = 120.0;
    // Foreground seconds between two writes of the total.
    static constexpr double kTotalWritePeriod = 1.0;

    // The last session's length in minutes.
    platform::Event<float> OnSessionInterrupt;

    void Inject(platform::Container& container) override;
    void Initialize() override;

    [[nodiscard]] float CurrentSessionTimer() const { return static_cast<float>(_currentSessionTimer); }
    [[nodiscard]] float LastSessionTimer() const { return _lastSessionTimer->Value(); }
    // The running total, also between two writes of its preference.
    [[nodiscard]] float TotalSessionTimer() const { return static_cast<float>(_total); }
    [[nodiscard]] float LastSessionTimerMin() const { return LastSessionTimer() / 60.0f; }
    [[nodiscard]] float TotalSessionTimerMin() const { return TotalSessionTimer() / 60.0f; }

    void ResetSessionTimeService() { _currentSessionTimer = 0; }

    // What a frame adds: `seconds` of foreground time to the session and to the total.
    void AddForegroundTime(double seconds);
    // Writes the total to its preference now.
    void StoreTotal();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Seconds on the wall clock (the bound clock when there is one).
    [[nodiscard]] double UtcNow() const;
    void RaiseInterrupt();

    const platform::IClock* _clock = nullptr;
    std::optional<SerializedPrefsFloat> _totalSessionTimer;
    std::optional<SerializedPrefsFloat> _lastSessionTimer;
    double _currentSessionTimer = 0;
    std::optional<double> _appSuspendTime;
    double _total = 0;
    // What was last written to the total's key, to notice another writer.
    float _storedTotal = 0;
    double _sinceTotalWrite = 0;
};

}  // namespace framework
