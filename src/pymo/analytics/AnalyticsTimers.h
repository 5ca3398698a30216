#pragma once
// Named stopwatches for reports, kept across pauses: a timer with its saved flag set survives the app going
// to the background and a restart, without its time running while the app is away. Nothing in the app
// creates the component.

#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Json.h"

namespace platform {
class IPreferenceStore;
}

namespace pymo::analytics {

class AnalyticsTimer {
public:
    AnalyticsTimer() = default;
    explicit AnalyticsTimer(bool saved) : _saved(saved) {}

    void Tick(float deltaTime) {
        if (!_paused) _timerValue += deltaTime;
    }
    void Pause() { _paused = true; }
    void Continue() { _paused = false; }
    void Reset() { _timerValue = 0; }

    [[nodiscard]] float TimerValue() const { return _timerValue; }
    [[nodiscard]] bool Saved() const { return _saved; }
    [[nodiscard]] bool Paused() const { return _paused; }

    template <platform::json::RecordOf<AnalyticsTimer> R, class Field>
    friend void JsonFields(R& timer, Field&& field) {
        field("_paused", timer._paused);
        field("_timerValue", timer._timerValue);
        field("_saved", timer._saved);
    }

private:
    bool _paused = false;
    float _timerValue = 0;
    bool _saved = false;
};

class AnalyticsAdvanceEventsTimers final : public platform::Component {
public:
    static constexpr std::string_view TimersPrefs = "ANALYTICS_TIMERS";
    static constexpr std::string_view DefaultTimers = "{}";

    // Reads the saved timers.
    void Inject(platform::Container& container) override;

    // A new timer takes the saved flag; an existing one keeps its own. Either way it restarts from 0.
    void StartTimer(const std::string& id, bool saved);
    void PauseTimer(const std::string& id);
    void ContinueTimer(const std::string& id);
    // The timer's seconds, and the timer goes; 0 for an unknown id.
    float CompleteTimer(const std::string& id);
    void StopTimer(const std::string& id) { _timers.erase(id); }
    void StopAllTimers() { _timers.clear(); }

    [[nodiscard]] const std::map<std::string, AnalyticsTimer>& Timers() const { return _timers; }

protected:
    void Update() override;
    // Going to the background stores the saved timers; coming back changes nothing.
    void OnApplicationPause(bool paused) override;

private:
    platform::IPreferenceStore* _preferences = nullptr;
    std::map<std::string, AnalyticsTimer> _timers;
};

}  // namespace pymo::analytics
