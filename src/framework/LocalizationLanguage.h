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

template <platform::json::RecordOf<LocalizationLanguage> R, class Field>
void JsonFields(R& l, Field&& field) {
    field("LanguageCode", l.LanguageCode);
    field("TextValues", l.TextValues);
}

}  // namespace framework
