/*
 * Keeps stopwatches in a map by id, advances the running ones by each frame's delta and hands a
 * timer's total over once, when it is completed. Inject has to run first, as it fills the map from
 * the preference store and sets the pointer OnApplicationPause writes through.
 */
#include "pymo/analytics/AnalyticsTimers.h"

#include "platform/Container.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace pymo::analytics {

namespace json = platform::json;

void AnalyticsAdvanceEventsTimers::Inject(platform::Container& container) {
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _timers.clear();
    // Stored text that is not such a map reads as no timers.
    if (auto document = json::Parse(_preferences->GetString(TimersPrefs, DefaultTimers)))
        if (!json::ReadValue(*document, _timers)) _timers.clear();
}

void AnalyticsAdvanceEventsTimers::Update() {
    const auto delta = static_cast<float>(GetWorld().GetTime().DeltaTime());
    for (auto& [id, timer] : _timers) timer.Tick(delta);
}

void AnalyticsAdvanceEventsTimers::StartTimer(const std::string& id, bool saved) {
    auto& timer = _timers.try_emplace(id, saved).first->second;
    // Reset zeroes the time but leaves the paused state alone, so Continue is needed as well: a
    // timer paused at 12 seconds runs again from 0.
    timer.Reset();
    timer.Continue();
}

void AnalyticsAdvanceEventsTimers::PauseTimer(const std::string& id) {
    if (auto found = _timers.find(id); found != _timers.end()) found->second.Pause();
}

void AnalyticsAdvanceEventsTimers::ContinueTimer(const std::string& id) {
    if (auto found = _timers.find(id); found != _timers.end()) found->second.Continue();
}

float AnalyticsAdvanceEventsTimers::CompleteTimer(const std::string& id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return 0;
    // Read before the erase, which destroys the timer that found points to.
    const float value = found->second.TimerValue();
    _timers.erase(found);
    return value;
}

void AnalyticsAdvanceEventsTimers::OnApplicationPause(bool paused) {
    if (!paused) return;
    std::map<std::string, AnalyticsTimer> saved;
    // The stored text is replaced as a whole, so a timer completed or stopped since the last pause
    // drops out of it too.
    for (const auto& [id, timer] : _timers)
        if (timer.Saved()) saved.emplace(id, timer);
    _preferences->SetString(TimersPrefs, json::Dump(json::ToJsonValue<json::Json>(saved)));
}

}  // namespace pymo::analytics
