/*
 * Turns locale names into a language and a region, and finds the device's locale.
 * SystemLocaleProvider asks SDL first and falls back to the environment, passing both through
 * ParseLocaleName so that they follow the same rules.
 */
#include "platform/Locale.h"

#include <SDL_locale.h>

#include <cctype>
#include <cstdlib>

namespace platform {

std::string DeviceLocale::Identifier() const {
    if (region.empty()) return language;
    return language + "_" + region;
}

std::string NormalizedLanguageCode(std::string_view code) {
    std::string text(code);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : text) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<DeviceLocale> ParseLocaleName(std::string_view name) {
    // Codeset and modifier say nothing about the language.
    if (auto cut = name.find_first_of(".@"); cut != std::string_view::npos) name = name.substr(0, cut);
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    DeviceLocale locale;
    // Only the first separator splits: "es_US.UTF-8" gives es and US, while "zh_Hans_CN" gives zh
    // and "Hans_CN". With no separator, substr takes the whole name; "_US" has no language and
    // gives none.
    auto separator = name.find_first_of("_-");
    locale.language = std::string(name.substr(0, separator));
    if (separator != std::string_view::npos) locale.region = std::string(name.substr(separator + 1));
    if (locale.language.empty()) return std::nullopt;
    return locale;
}

DeviceLocale SystemLocaleProvider::GetDeviceLocale() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::optional<DeviceLocale> first;
        // SDL ends the list with an entry whose language is null, so this also covers an empty
        // list.
        if (locales[0].language) {
            std::string name = locales[0].language;
            if (locales[0].country) name += std::string("_") + locales[0].country;
            first = ParseLocaleName(name);
        }
        // The strings belong to this block; by now they have been copied.
        SDL_free(locales);
        if (first) return *first;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first set variable decides, as it does for the C library.
        if (auto locale = ParseLocaleName(value)) return *locale;
        // LC_ALL=C with LANG=ru_RU therefore gives an empty locale, whereas an empty LC_ALL is
        // passed over.
        break;
    }
    return {};
}

FixedLocaleProvider::FixedLocaleProvider(std::string_view localeName)
    : locale_(ParseLocaleName(localeName).value_or(DeviceLocale{})) {}

}  // namespace platform
