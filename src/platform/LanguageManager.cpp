/*
 * Reads a localization package from JSON and answers text and template lookups from one of its
 * cultures. The constructor and ChangeLanguage choose that culture through Find and keep its
 * position in loaded_. Each lookup turns the position back into a pointer through
 * CurrentlyLoadedCulture, and gives an empty result while nothing is loaded.
 */
#include "platform/LanguageManager.h"

#include <algorithm>

namespace platform {

void ReadJson(const json::Json& j, LocalizationCulture& culture) {
    json::Read(j, "LanguageCode", culture.languageCode);
    json::Read(j, "EnglishName", culture.englishName);
    json::Read(j, "Texts", culture.texts);
    json::Read(j, "Templates", culture.templates);
}

void ReadJson(const json::Json& j, LocalizationPackageData& data) {
    json::Read(j, "DefaultLanguage", data.defaultLanguage);
    json::Read(j, "Cultures", data.cultures);
}

LanguageManager::LanguageManager(LocalizationPackageData data, const ILocaleProvider& locale)
    : data_(std::move(data)), locale_(&locale) {
    // The position is kept instead of the pointer, so it stays right if the manager is copied or
    // moved along with its data. No event is raised here.
    if (const auto* culture = Find(data_.defaultLanguage)) loaded_ = static_cast<std::size_t>(culture - data_.cultures.data());
}

// Both sides are normalized, so "PT_br" finds "pt-BR". The whole code must match, and the first of
// two equal codes wins. The pointer leads into data_.cultures.
const LocalizationCulture* LanguageManager::Find(std::string_view code) const {
    const std::string wanted = NormalizedLanguageCode(code);
    if (wanted.empty()) return nullptr;
    auto it = std::find_if(data_.cultures.begin(), data_.cultures.end(),
                           [&](const LocalizationCulture& c) { return NormalizedLanguageCode(c.languageCode) == wanted; });
    return it == data_.cultures.end() ? nullptr : &*it;
}

bool LanguageManager::IsLanguageSupported(std::string_view code) const { return Find(code) != nullptr; }

const LocalizationCulture* LanguageManager::DeviceCultureIfSupported() const {
    const DeviceLocale device = DeviceCulture();
    if (device.language.empty()) return nullptr;
    // For es and US this tries "es-US", then "es"; a package with only "es-MX" gives null.
    if (!device.region.empty())
        if (const auto* full = Find(device.language + "-" + device.region)) return full;
    return Find(device.language);
}

bool LanguageManager::ChangeLanguage(std::string_view code) {
    const auto* culture = Find(code);
    if (!culture) return false;
    // Set before the event, so handlers that look up texts already get the new language. Choosing
    // the loaded language again still raises it.
    loaded_ = static_cast<std::size_t>(culture - data_.cultures.data());
    OnChangeLanguage.Raise(culture->languageCode);
    return true;
}

const LocalizationCulture* LanguageManager::CurrentlyLoadedCulture() const { return loaded_ ? &data_.cultures[*loaded_] : nullptr; }

bool LanguageManager::HasKey(std::string_view key) const {
    const auto* culture = CurrentlyLoadedCulture();
    return culture && culture->texts.contains(std::string(key));
}

// An empty text and a missing key look the same here; HasKey tells them apart.
std::string LanguageManager::GetTextValue(std::string_view key) const {
    const auto* culture = CurrentlyLoadedCulture();
    if (!culture) return {};
    auto it = culture->texts.find(std::string(key));
    return it == culture->texts.end() ? std::string() : it->second;
}

std::optional<std::string> LanguageManager::GetLocalizedTemplate(std::string_view key) const {
    const auto* culture = CurrentlyLoadedCulture();
    if (!culture) return std::nullopt;
    auto it = culture->templates.find(std::string(key));
    if (it == culture->templates.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
