#pragma once
#include <string>
#include <vector>

#include "platform/Json.h"

namespace framework {

// "Localization/Settings/LanguagesSettings.json". Codes are lower case with a hyphen before a region.
struct LocalizationLanguagesSettingsData {
    std::string DefaultLanguageCode;
    bool AutoDetectLanguage = false;
    std::vector<std::string> SupportedLanguages;
};

inline void ReadJson(const platform::json::Json& j, LocalizationLanguagesSettingsData& d) {
    platform::json::Read(j, "DefaultLanguageCode", d.DefaultLanguageCode);
    platform::json::Read(j, "AutoDetectLanguage", d.AutoDetectLanguage);
    platform::json::Read(j, "SupportedLanguages", d.SupportedLanguages);
}
inline void WriteJson(platform::json::Json& j, const LocalizationLanguagesSettingsData& d) {
    platform::json::Write(j, "DefaultLanguageCode", d.DefaultLanguageCode);
    platform::json::Write(j, "AutoDetectLanguage", d.AutoDetectLanguage);
    platform::json::Write(j, "SupportedLanguages", d.SupportedLanguages);
}

}  // namespace framework
