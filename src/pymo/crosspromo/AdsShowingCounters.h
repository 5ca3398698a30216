#pragma once
// The show limits of one featured unit or icon placement: counts of shows and clicks of one promoted app,
// kept per kind, placement and language under "CROSSPROMO_{kind}_{placement}_{language}_COUNTERS" as
// compact JSON text. A stored text of another app (or one that cannot be read) starts again from zero.
// The time of the last show is kept and compared in UTC, so a change of time zone or of daylight saving
// neither shortens nor stretches a cooldown.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "pymo/PymoRecords.h"

namespace platform {
class IPreferenceStore;
class IWallClock;
}  // namespace platform

namespace pymo::crosspromo {

struct AdsShowingCounterValues {
    // The smallest date: a fresh value's cooldown has always passed.
    static constexpr std::chrono::sys_seconds kNeverShown{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

    explicit AdsShowingCounterValues(std::string bundleId = {}) : BundleId(std::move(bundleId)) {}

    std::string BundleId;
    int ClickCounter = 0;
    int ShowCounter = 0;
    std::chrono::sys_seconds LastShowTime = kNeverShown;

    [[nodiscard]] std::string ToJson() const;
    // None when the text holds no such value.
    [[nodiscard]] static std::optional<AdsShowingCounterValues> FromJson(std::string_view text);

    // "YYYY-MM-DDThh:mm:ss+00:00".
    [[nodiscard]] static std::string FormatTime(std::chrono::sys_seconds time);
    // "YYYY-MM-DDThh:mm:ss", an optional fraction of a second, then "Z", "±hh:mm" or nothing (read as UTC).
    [[nodiscard]] static std::optional<std::chrono::sys_seconds> ParseTime(std::string_view text);
};

class AdsShowingCounters {
public:
    static constexpr std::string_view PrefsFormat = "CROSSPROMO_{}_{}_{}_COUNTERS";

    AdsShowingCounters(platform::IPreferenceStore& store, const platform::IWallClock& clock, std::string bundleId,
                       std::string_view languageCode, std::string_view kind, std::shared_ptr<const AbstractAdTypeSettings> settings);

    [[nodiscard]] static std::string PrefsName(std::string_view kind, std::string_view advertismentType, std::string_view languageCode);

    // The cooldown has passed, and fewer shows and fewer clicks than the limits were counted.
    [[nodiscard]] bool IsAvailable() const;
    void Show();
    void Click();

    [[nodiscard]] const AdsShowingCounterValues& Values() const { return _counters; }
    [[nodiscard]] const std::string& Key() const { return _countersPrefs.PrefsName(); }
    [[nodiscard]] const AbstractAdTypeSettings& Settings() const { return *_showingSettings; }

private:
    void Load(const std::string& bundleId);
    void Store();

    framework::SerializedPrefsString _countersPrefs;
    const platform::IWallClock* _clock;
    std::shared_ptr<const AbstractAdTypeSettings> _showingSettings;
    AdsShowingCounterValues _counters;
};

}  // namespace pymo::crosspromo
