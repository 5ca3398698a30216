#pragma once
#include <string_view>

namespace framework {

struct LocalizationConsts {
    static constexpr std::string_view SavedLanguageCodePrefs = "SAVED_LANGUAGE_CODE";
    static constexpr std::string_view SavedLanguageIsManualPrefs = "SAVED_LANGUAGE_IS_MANUAL";
    static constexpr std::string_view LanguagesSettingsFile = "Localization/Settings/LanguagesSettings.json";
    static constexpr std::string_view TextLocalizationFolder = "Localization/Text";
    static constexpr std::string_view LocalizedPrefabsFolder = "Localization/Prefabs";

    // The spreadsheet import. The service's host is a setting (LocalizationConnectionSettingsData).
    static constexpr std::string_view BaseSpreadsheetDefaultApiKey = "1Rq8TmLw3xPa7VdKc5ZsNh2GyBe6Jt9QoWf4Xu0AkMz3";
    static constexpr std::string_view BaseSpreadsheetDefaultSheetName = "Осно";
    // The document address of a spreadsheet: the host, then the id.
    static constexpr std::string_view GoogleDocUrl = "{0}/spreadsheets/d/{1}";
    static constexpr std::string_view UnknownLanguageCode = "Unknown";
    static constexpr std::string_view ConnectionSettingsFile = "Localization/Settings/ConnectionSettings.json";
};

}  // namespace framework
