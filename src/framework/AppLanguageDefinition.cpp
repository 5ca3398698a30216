/*
 * Narrows the device language reported by the base class to a code the app supports, or to an
 * empty string.
 */
#include "framework/AppLanguageDefinition.h"

#include <algorithm>

namespace framework {

bool AppLanguageDefinition::IsLanguageSupported(std::string_view code) const {
    const auto& supported = _languagesSettings.SupportedLanguages();
    return std::find(supported.begin(), supported.end(), code) != supported.end();
}

std::string AppLanguageDefinition::GetLanguageWithDialect() const {
    std::string dialect = AbstractLanguageDefinition::GetLanguageWithDialect();
    // Tried before the plain check, so "zh-hk" gives "zh-tw" even when "zh-hk" is supported too.
    if (dialect == "zh-hk" && IsLanguageSupported("zh-tw")) return "zh-tw";
    if (IsLanguageSupported(dialect)) return dialect;
    return {};
}

std::string AppLanguageDefinition::GetLanguage() const {
    std::string language = AbstractLanguageDefinition::GetLanguage();
    // Here the device's own code wins: with both "uk" and "ru" supported, "uk" stays "uk".
    if ((language == "ua" || language == "uk" || language == "be") && !IsLanguageSupported(language) &&
        IsLanguageSupported("ru"))
        return "ru";
    // The phone's system reports Indonesian under its old code.
    if (language == "in" && !IsLanguageSupported("in") && IsLanguageSupported("id")) return "id";
    if (IsLanguageSupported(language)) return language;
    return {};
}

}  // namespace framework
