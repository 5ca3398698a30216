#pragma once
#include "framework/AbstractLanguageDefinition.h"
#include "framework/LocalizationLanguagesSettings.h"

namespace framework {

// The device's language against the app's supported list, with the remaps of near languages.
class AppLanguageDefinition final : public AbstractLanguageDefinition {
public:
    // Reads the settings file itself.
    AppLanguageDefinition(const FileManager& fileManager, const platform::ILocaleProvider& locale)
        : AbstractLanguageDefinition(locale), _languagesSettings(fileManager) {}
    AppLanguageDefinition(LocalizationLanguagesSettings settings, const platform::ILocaleProvider& locale)
        : AbstractLanguageDefinition(locale), _languagesSettings(std::move(settings)) {}

    [[nodiscard]] bool AutoDetectLanguage() const { return _languagesSettings.AutoDetectLanguage(); }
    [[nodiscard]] std::string DefaultLanguageCode() const override { return _languagesSettings.DefaultLanguageCode(); }
    // Exact comparison with the supported codes.
    [[nodiscard]] bool IsLanguageSupported(std::string_view code) const override;
    // "zh-hk" reads as "zh-tw" when that is supported; "" when the dialect is not supported.
    [[nodiscard]] std::string GetLanguageWithDialect() const override;
    // "ua", "uk", "be" read as "ru" and "in" as "id" when only the latter is supported; "" when unsupported.
    [[nodiscard]] std::string GetLanguage() const override;

private:
    LocalizationLanguagesSettings _languagesSettings;
};

}  // namespace framework
