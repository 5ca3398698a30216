/*
 * Decides whether a promoted app may be shown again, from its show count, click count and last
 * show time. The constructor loads the stored counts or starts new ones, IsAvailable compares them
 * with the placement's settings, and Show and Click change them and write the whole value back at
 * once. The value travels as JSON text, with the time in its own text form that ParseTime reads
 * more loosely than FormatTime writes it.
 */
#include "pymo/crosspromo/AdsShowingCounters.h"

#include <fmt/format.h>


#include "platform/Json.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"

namespace pymo::crosspromo {

using namespace std::chrono;

std::string AdsShowingCounterValues::FormatTime(sys_seconds time) { return framework::SerializedPrefsTime::FormatSeconds(time, seconds{0}); }

std::optional<sys_seconds> AdsShowingCounterValues::ParseTime(std::string_view text) {
    // The stored form; a fraction of a second and a missing zone (read as UTC) are accepted as well.
    if (text.size() < 19) return std::nullopt;
    // The first 19 characters are the date and time to the second. A tail of ".250+02:00" loses
    // its fraction and leaves "+02:00" as the zone, so ParseSeconds gets the form without a
    // fraction.
    std::string normal(text.substr(0, 19));
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        const std::size_t digits = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        // A dot with no digit after it is rejected.
        if (at == digits) return std::nullopt;
    }
    const std::string_view zone = text.substr(at);
    normal += zone.empty() ? std::string_view("Z") : zone;
    return framework::SerializedPrefsTime::ParseSeconds(normal);
}

std::string AdsShowingCounterValues::ToJson() const {
    platform::json::OrderedJson j;
    j["BundleId"] = BundleId;
    j["ClickCounter"] = ClickCounter;
    j["ShowCounter"] = ShowCounter;
    j["LastShowTime"] = FormatTime(LastShowTime);
    return platform::json::Dump(j);
}

std::optional<AdsShowingCounterValues> AdsShowingCounterValues::FromJson(std::string_view text) {
    const auto j = platform::json::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    AdsShowingCounterValues values;
    platform::json::Read(*j, "BundleId", values.BundleId);
    platform::json::Read(*j, "ClickCounter", values.ClickCounter);
    platform::json::Read(*j, "ShowCounter", values.ShowCounter);
    std::string time;
    if (platform::json::Read(*j, "LastShowTime", time)) {
        // A time that is read but does not parse rejects the whole text, counts included, and Load
        // then starts from zero. If no time is read, the value keeps kNeverShown.
        const auto parsed = ParseTime(time);
        if (!parsed) return std::nullopt;
        values.LastShowTime = *parsed;
    }
    return values;
}

// The bundle id is not part of the key, so a placement holds one app's counts at a time: going
// from app A to B and back to A starts A from zero.
std::string AdsShowingCounters::PrefsName(std::string_view kind, std::string_view advertismentType, std::string_view languageCode) {
    return fmt::format(fmt::runtime(PrefsFormat), kind, advertismentType, languageCode);
}

AdsShowingCounters::AdsShowingCounters(platform::IPreferenceStore& store, const platform::IWallClock& clock, std::string bundleId,
                                       std::string_view languageCode, std::string_view kind,
                                       std::shared_ptr<const AbstractAdTypeSettings> settings)
    : _countersPrefs(store, PrefsName(kind, settings->AdvertismentType(), languageCode), AdsShowingCounterValues().ToJson()),
      _clock(&clock),
      _showingSettings(std::move(settings)) {
    // Must stay in the body, after the members are built, because it reads the preference and may
    // write to it.
    Load(bundleId);
}

void AdsShowingCounters::Load(const std::string& bundleId) {
    auto stored = AdsShowingCounterValues::FromJson(_countersPrefs.Value());
    if (stored && stored->BundleId == bundleId) {
        _counters = std::move(*stored);
        return;
    }
    // Another app's counts (or a text that cannot be read): this app starts from zero.
    _counters = AdsShowingCounterValues(bundleId);
    // Written at once, so the other app's counts are gone from the store even if this app is never
    // shown.
    Store();
}

bool AdsShowingCounters::IsAvailable() const {
    // Whole seconds match what Show stores. They also keep the subtraction in range: kNeverShown
    // lies some 2000 years back, which would overflow 64 bits counted in nanoseconds.
    const auto now = floor<seconds>(_clock->Now());
    // Divided as a double to keep part minutes: 150 seconds give 2.5, which passes a cooldown of 2
    // but not of 3.
    const double minutes = duration<double>(now - _counters.LastShowTime).count() / 60.0;
    // The limits are strict, so LimitShow 3 allows three shows, and a limit of 0 blocks the unit
    // from the start.
    return minutes >= _showingSettings->CooldownTimer && _counters.ShowCounter < _showingSettings->LimitShow &&
           _counters.ClickCounter < _showingSettings->ClickDisable;
}

void AdsShowingCounters::Show() {
    // Counts without asking IsAvailable, so a show made past the limit is still counted and
    // restarts the cooldown.
    ++_counters.ShowCounter;
    _counters.LastShowTime = floor<seconds>(_clock->Now());
    Store();
}

void AdsShowingCounters::Click() {
    // Leaves the last show time alone: a click uses up the click limit but does not extend the
    // cooldown.
    ++_counters.ClickCounter;
    Store();
}

void AdsShowingCounters::Store() { _countersPrefs.Value(_counters.ToJson()); }

}  // namespace pymo::crosspromo
