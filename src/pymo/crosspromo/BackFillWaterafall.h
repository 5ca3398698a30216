#pragma once
// The back-fill rotation of one format: the main app on every second turn, the other apps in list order
// between; where the running app is listed itself, only the apps before it take part. Two special cases:
// the running app as the main app always gives the first other app, and as the first other app always
// the main one. The two counters are kept per format under "CROSSPROMO_MAIN_{FORMAT}" and
// "CROSSPROMO_OTHER_{FORMAT}" (default -1), shared by every language and record.

#include <string>
#include <string_view>

#include "framework/SerializedPrefs.h"
#include "pymo/PymoRecords.h"

namespace platform {
class IPreferenceStore;
}

namespace pymo::crosspromo {

class BackFillWaterafall {
public:
    static constexpr std::string_view BackFillWaterfallMainAppCounterPrefsFormat = "CROSSPROMO_MAIN_{}";
    static constexpr std::string_view BackFillWaterfallOtherAppCounterPrefsFormat = "CROSSPROMO_OTHER_{}";

    BackFillWaterafall(platform::IPreferenceStore& store, std::string bundleId, BackFillLocalizationData localizationData, AdType adType);

    // The next app to promote; empty when the entry lists no other app where one is needed.
    [[nodiscard]] std::string GetNextApp();

    [[nodiscard]] const BackFillLocalizationData& LocalizationData() const { return _localizationData; }
    [[nodiscard]] static std::string CounterKey(std::string_view format, AdType adType);

private:
    [[nodiscard]] std::string OtherApp(int index) const;

    std::string _bundleId;
    BackFillLocalizationData _localizationData;
    framework::SerializedPrefsInt _mainAppCounter;
    framework::SerializedPrefsInt _otherAppCounter;
};

}  // namespace pymo::crosspromo
