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
}

void AppTimeCounterService::Initialize() {
    if (LastSessionTimer() > 1.0f) RaiseInterrupt();
}

void AppTimeCounterService::Update() {
    const auto delta = static_cast<float>(GetWorld().GetTime().UnscaledDeltaTime());
    _currentSessionTimer += delta;
    _totalSessionTimer->Value(_totalSessionTimer->Value() + delta);
}

void AppTimeCounterService::OnApplicationPause(bool paused) {
    if (paused) {
        _appSuspendTime = UtcNow();
        _lastSessionTimer->Value(_currentSessionTimer);
        return;
    }
    // A return without a recorded departure counts as a long absence.
    if (!_appSuspendTime || std::abs(UtcNow() - *_appSuspendTime) > _timeToResetSession) {
        RaiseInterrupt();
        _currentSessionTimer = 0;
    }
}

double AppTimeCounterService::UtcNow() const {
    if (_clock) return _clock->Now();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AppTimeCounterService::RaiseInterrupt() {
    if (OnSessionInterrupt.HasListeners()) OnSessionInterrupt.Raise(LastSessionTimerMin());
}

}  // namespace framework
