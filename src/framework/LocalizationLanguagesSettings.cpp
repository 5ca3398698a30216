/*
 * Reads the language settings once, during construction, and falls back to built-in values when
 * the load gives nothing.
 */
#include "framework/LocalizationLanguagesSettings.h"

#include "framework/FileManager.h"
#include "framework/LocalizationConsts.h"

namespace framework {

LocalizationLanguagesSettings::LocalizationLanguagesSettings(const FileManager& fileManager) : _data(Load(fileManager)) {}

LocalizationLanguagesSettingsData LocalizationLanguagesSettings::Load(const FileManager& fileManager) {
    if (auto data = fileManager.LoadFromResources<LocalizationLanguagesSettingsData>(LocalizationConsts::LanguagesSettingsFile))
        return *data;
    LocalizationLanguagesSettingsData fallback;
    // The struct's own default is off, so the flag has to be set here.
    fallback.AutoDetectLanguage = true;
    return fallback;
}

}  // namespace framework
