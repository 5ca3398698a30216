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

template <platform::json::RecordOf<LocalizationLanguagesSettingsData> R, class Field>
void JsonFields(R& d, Field&& field) {
    field("DefaultLanguageCode", d.DefaultLanguageCode);
    field("AutoDetectLanguage", d.AutoDetectLanguage);
    field("SupportedLanguages", d.SupportedLanguages);
}

}  // namespace framework
