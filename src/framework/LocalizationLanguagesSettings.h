#pragma once
#include <string>
#include <vector>

#include "framework/LocalizationLanguagesSettingsData.h"

namespace framework {

class FileManager;

// The shipped language settings, read once when made.
class LocalizationLanguagesSettings {
public:
    // Without the file: auto-detection on, no default code, no supported language.
    explicit LocalizationLanguagesSettings(const FileManager& fileManager);
    explicit LocalizationLanguagesSettings(LocalizationLanguagesSettingsData data) : _data(std::move(data)) {}

    [[nodiscard]] const std::string& DefaultLanguageCode() const { return _data.DefaultLanguageCode; }
    [[nodiscard]] bool AutoDetectLanguage() const { return _data.AutoDetectLanguage; }
    [[nodiscard]] const std::vector<std::string>& SupportedLanguages() const { return _data.SupportedLanguages; }

private:
    [[nodiscard]] static LocalizationLanguagesSettingsData Load(const FileManager& fileManager);

    LocalizationLanguagesSettingsData _data;
};

}  // namespace framework
