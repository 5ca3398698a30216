#pragma once
// A localization package: the languages it supports (as cultures with a language code), a text table and
// localized templates per language, the language loaded now and an event when it changes. One instance
// serves the whole app through the container, so it lives across scene changes.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"
#include "platform/Json.h"
#include "platform/Locale.h"

namespace platform {

struct LocalizationCulture {
    // "en", "ru", "zh-CN".
    std::string languageCode;
    std::string englishName;
    std::unordered_map<std::string, std::string> texts;
    // Key to the registered object template that stands for it in this language.
    std::unordered_map<std::string, std::string> templates;
};

// The package's data, as a JSON document: {"DefaultLanguage": "en", "Cultures": [{"LanguageCode": "en",
// "EnglishName": "English", "Texts": {...}, "Templates": {...}}, ...]}.
struct LocalizationPackageData {
    std::string defaultLanguage;
    std::vector<LocalizationCulture> cultures;
};
void ReadJson(const json::Json& j, LocalizationCulture& culture);
void ReadJson(const json::Json& j, LocalizationPackageData& data);

class LanguageManager {
public:
    // Raised after a change, with the new language's code.
    Event<const std::string&> OnChangeLanguage;

    // The device's culture comes from `locale`, which must outlive the manager. The default language is
    // loaded at once when the package supports it.
    LanguageManager(LocalizationPackageData data, const ILocaleProvider& locale);

    [[nodiscard]] const std::string& DefaultLanguage() const { return data_.defaultLanguage; }
    [[nodiscard]] const std::vector<LocalizationCulture>& SupportedLanguages() const { return data_.cultures; }
    // Codes compare ignoring case, with "_" standing for "-".
    [[nodiscard]] bool IsLanguageSupported(std::string_view code) const;

    // The device's culture ("uk-UA"), and the supported culture that serves it: the full code first, then
    // its language alone.
    [[nodiscard]] DeviceLocale DeviceCulture() const { return locale_->GetDeviceLocale(); }
    [[nodiscard]] const LocalizationCulture* DeviceCultureIfSupported() const;

    // Loads the language and announces it; false (and nothing changes) when it is not supported.
    bool ChangeLanguage(std::string_view code);
    // None before a language was loaded.
    [[nodiscard]] const LocalizationCulture* CurrentlyLoadedCulture() const;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // "" when the key is missing.
    [[nodiscard]] std::string GetTextValue(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> GetLocalizedTemplate(std::string_view key) const;

private:
    [[nodiscard]] const LocalizationCulture* Find(std::string_view code) const;

    LocalizationPackageData data_;
    const ILocaleProvider* locale_;
    std::optional<std::size_t> loaded_;
};

}  // namespace platform
