/*
 * Adds each frame's unscaled time to the session and the total. Going to the background stores
 * both; coming back compares the wall clock with the departure time and, after a long absence,
 * raises the interrupt event and restarts the session. Inject must run before the other steps,
 * since it creates the stored timers.
 */
#include "framework/AppTimeCounterService.h"

#include <chrono>
#include <cmath>
#include <string>

#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace framework {

void AppTimeCounterService::Inject(platform::Container& container) {
    auto& preferences = container.Resolve<platform::IPreferenceStore>();
    _clock = container.TryResolve<platform::IClock>();
    _totalSessionTimer.emplace(preferences, std::string(TotalSessionTimerPrefs), 0.0f);
    _lastSessionTimer.emplace(preferences, std::string(LastSessionTimerPrefs), 0.0f);
    _storedTotal = _totalSessionTimer->Value();
    _total = _storedTotal;
}

void AppTimeCounterService::Initialize() {
    // Announces the session length left in the preference, if it is over one second.
    if (LastSessionTimer() > 1.0f) RaiseInterrupt();
}

void AppTimeCounterService::Update() { AddForegroundTime(GetWorld().GetTime().UnscaledDeltaTime()); }

void AppTimeCounterService::AddForegroundTime(double seconds) {
    _currentSessionTimer += seconds;
    _total += seconds;
    _sinceTotalWrite += seconds;
    if (_sinceTotalWrite >= kTotalWritePeriod) StoreTotal();
}

// For example, if 100 was last written, 1 s has passed since and the key now holds 50, the total
// becomes 51, not 101.
void AppTimeCounterService::StoreTotal() {
    if (!_totalSessionTimer) return;
    // Someone else (a developer tool) wrote the key since our last write: go on from their value.
    if (const float stored = _totalSessionTimer->Value(); stored != _storedTotal) _total = stored + _sinceTotalWrite;
    _storedTotal = static_cast<float>(_total);
    _totalSessionTimer->Value(_storedTotal);
    _sinceTotalWrite = 0;
}

// The absence is an absolute difference, so a clock set back by more than 120 s also ends the
// session; exactly 120 s keeps it.
void AppTimeCounterService::OnApplicationPause(bool paused) {
    if (paused) {
        _appSuspendTime = UtcNow();
        // Written at departure so that an interrupt raised on return reports this session: 300 s
        // arrives as 5 minutes.
        _lastSessionTimer->Value(static_cast<float>(_currentSessionTimer));
        StoreTotal();
        return;
    }
    // A return without a recorded departure counts as a long absence.
    if (!_appSuspendTime || std::abs(UtcNow() - *_appSuspendTime) > _timeToResetSession) {
        RaiseInterrupt();
        _currentSessionTimer = 0;
    }
}

void AppTimeCounterService::OnDestroy() { StoreTotal(); }

double AppTimeCounterService::UtcNow() const {
    if (_clock) return _clock->Now();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AppTimeCounterService::RaiseInterrupt() {
    if (OnSessionInterrupt.HasListeners()) OnSessionInterrupt.Raise(LastSessionTimerMin());
}

}  // namespace framework
