#pragma once
#include <string_view>

namespace framework {

struct LocalizationConsts {
    static constexpr std::string_view SavedLanguageCodePrefs = "SAVED_LANGUAGE_CODE";
    static constexpr std::string_view SavedLanguageIsManualPrefs = "SAVED_LANGUAGE_IS_MANUAL";
    static constexpr std::string_view LanguagesSettingsFile = "Localization/Settings/LanguagesSettings.json";
    static constexpr std::string_view TextLocalizationFolder = "Localization/Text";
    static constexpr std::string_view LocalizedPrefabsFolder = "Localization/Prefabs";
};

}  // namespace framework
