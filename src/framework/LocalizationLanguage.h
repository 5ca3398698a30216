#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/Json.h"

namespace framework {

// One language's text table, as shipped under "Localization/Text/{code}.json".
struct LocalizationLanguage {
    using TextMap = std::map<std::string, std::string, std::less<>>;

    LocalizationLanguage() = default;
    LocalizationLanguage(std::string languageCode, TextMap textValues)
        : LanguageCode(std::move(languageCode)), TextValues(std::move(textValues)) {}

    // Becomes the current language code (not the file's name).
    std::string LanguageCode;
    TextMap TextValues;
};

inline void ReadJson(const platform::json::Json& j, LocalizationLanguage& l) {
    platform::json::Read(j, "LanguageCode", l.LanguageCode);
    platform::json::Read(j, "TextValues", l.TextValues);
}
inline void WriteJson(platform::json::Json& j, const LocalizationLanguage& l) {
    platform::json::Write(j, "LanguageCode", l.LanguageCode);
    platform::json::Write(j, "TextValues", l.TextValues);
}

}  // namespace framework
