/*
 * Turns the device's locale into a language code, trying the most specific form first. Both
 * getters normalise before the support check, so a subclass compares against lower-case codes with
 * hyphens. The default code is returned without being checked.
 */
#include "framework/AbstractLanguageDefinition.h"

#include <algorithm>
#include <cctype>

#include "platform/Locale.h"

namespace framework {

namespace {

std::string Lower(std::string text) {
    // The unsigned parameter matters: std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string AbstractLanguageDefinition::GetLanguageWithDialect() const {
    std::string dialect = Lower(_locale.GetDeviceLocale().Identifier());
    std::replace(dialect.begin(), dialect.end(), '_', '-');
    // US Spanish is served by the Latin American tables.
    if (dialect == "es-us") dialect = "es-mx";
    return dialect;
}

std::string AbstractLanguageDefinition::GetLanguage() const {
    std::string language = Lower(_locale.GetDeviceLocale().language);
    // The old code for Hebrew that some systems still report.
    if (language == "iw") language = "he";
    return language;
}

std::string AbstractLanguageDefinition::GetLanguageCode() const {
    // With "es_US" this is "es-mx"; if that is not supported, "es" is tried next.
    std::string dialect = GetLanguageWithDialect();
    if (!dialect.empty() && IsLanguageSupported(dialect)) return dialect;
    std::string language = GetLanguage();
    if (!language.empty() && IsLanguageSupported(language)) return language;
    return DefaultLanguageCode();
}

}  // namespace framework
