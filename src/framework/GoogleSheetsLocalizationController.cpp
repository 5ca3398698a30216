/*
 * Chooses the language, loads its text table and answers text lookups from that table. Inject
 * gathers the services, works out the starting language and applies it through LocalizationChange,
 * the same path used for later switches. That method replaces _currentLanguage, saves the code and
 * then tells the listeners. Lookups read _currentLanguage, so their answers follow the latest
 * switch. Several methods can be called before Inject and then return a plain fallback.
 */
#include "framework/GoogleSheetsLocalizationController.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/FileManager.h"
#include "framework/IAnalyticsUserProperties.h"
#include "framework/IDebugService.h"
#include "framework/LocalizationConsts.h"
#include "framework/LocalizationUtils.h"
#include "platform/Color.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/Locale.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace framework {

GoogleSheetsLocalizationController::GoogleSheetsLocalizationController() = default;
GoogleSheetsLocalizationController::~GoogleSheetsLocalizationController() = default;

void GoogleSheetsLocalizationController::Inject(platform::Container& container) {
    _debugService = &container.Resolve<IDebugService>();
    auto& preferences = container.Resolve<platform::IPreferenceStore>();
    _fileManager = &container.Resolve<FileManager>();
    _userProperties = container.TryResolve<IAnalyticsUserProperties>();
    _world = container.TryResolve<platform::World>();
    _engineLog = container.TryResolve<platform::EngineLog>();

    const auto* languageOverride = container.TryResolve<platform::LanguageOverride>();
    // An override with an empty code counts as no override, so the bound or system locale is used
    // instead.
    const bool overridden = languageOverride && !languageOverride->code.empty();
    if (overridden) {
        _ownLocale = std::make_unique<platform::FixedLocaleProvider>(languageOverride->code);
        // _locale is a plain pointer to whichever provider was chosen. _ownLocale keeps the
        // provider alive when it was made here; a bound one belongs elsewhere.
        _locale = _ownLocale.get();
    } else if (const auto* bound = container.TryResolve<platform::ILocaleProvider>()) {
        _locale = bound;
    } else {
        _ownLocale = std::make_unique<platform::SystemLocaleProvider>();
        _locale = _ownLocale.get();
    }

    // The settings and both language definitions take _fileManager or _locale by dereference, so
    // those two must be set before this point.
    _languagesSettings.emplace(*_fileManager);
    _rawLanguageDefinition = std::make_unique<RawLanguageDefinition>(*_locale);
    _appLanguageDefinition = std::make_unique<AppLanguageDefinition>(*_fileManager, *_locale);

    const std::string detected = _appLanguageDefinition->GetLanguageCode();
    _savedLanguageCode.emplace(preferences, std::string(LocalizationConsts::SavedLanguageCodePrefs), detected);
    _isManualLanguage.emplace(preferences, std::string(LocalizationConsts::SavedLanguageIsManualPrefs), false);

    // With auto-detection on, a language chosen by hand in an earlier run is not restored.
    std::string start;
    // An override beats both detection and the saved language. Without one, auto-detection decides
    // between the language detected now and the saved one.
    if (overridden)
        start = platform::NormalizedLanguageCode(languageOverride->code);
    else
        start = _languagesSettings->AutoDetectLanguage() ? detected : _savedLanguageCode->Value();
    // This runs last because LocalizationChange uses the definitions and stored values created
    // above. Passing false leaves the manual flag as an earlier run saved it.
    LocalizationChange(start, false);
}

// Sends the current language by itself, without a switch, so the saved code and the listeners are
// not touched.
void GoogleSheetsLocalizationController::Initialize() {
    if (_userProperties) _userProperties->SetPropertyValue(AnalyticsUserPropertyId::Language, CurrentLanguageCode());
}

std::string GoogleSheetsLocalizationController::DefaultLanguageCode() const {
    return _languagesSettings ? _languagesSettings->DefaultLanguageCode() : std::string();
}

std::string GoogleSheetsLocalizationController::CurrentRawLanguageCode() const {
    if (!_rawLanguageDefinition) return "en";  // not injected yet
    // Until a language has been picked by hand, the raw definition answers directly, even if the
    // app shows another language because it does not support the raw one.
    if (!_isManualLanguage->Value()) return _rawLanguageDefinition->GetLanguageCode();
    std::string current = CurrentLanguageCode();
    // A manual choice is returned if the raw definition supports it; otherwise the default
    // language stands in.
    if (_rawLanguageDefinition->IsLanguageSupported(current)) return current;
    return DefaultLanguageCode();
}

bool GoogleSheetsLocalizationController::IsArabic() const {
    const std::string& code = _currentLanguage.LanguageCode;
    // The comparison is exact and in lower case, so "ar" matches while "ar-eg" or "fa" does not.
    return code == "ar" || code == "fa-ir";
}

// This is the app definition's own answer, which can differ from the current language after a
// manual switch.
std::string GoogleSheetsLocalizationController::GetLanguageCode() const {
    return _appLanguageDefinition ? _appLanguageDefinition->GetLanguageCode() : std::string();
}

void GoogleSheetsLocalizationController::LocalizationChange(std::string_view requested, bool isManual) {
    if (!_appLanguageDefinition) return;  // not injected yet
    // The copy keeps the code usable even if requested is a view into _currentLanguage, which is
    // replaced below.
    std::string code(requested);
    // An unsupported request falls back to the app definition's language, and from here on the
    // fallback is what gets loaded, saved and announced.
    if (!_appLanguageDefinition->IsLanguageSupported(code)) code = _appLanguageDefinition->GetLanguageCode();
    // The flag is set here and not cleared by an automatic change, so a manual choice stays marked
    // as manual.
    if (isManual) _isManualLanguage->Value(true);

    const std::string path = LocalizationUtils::GetLanguageFileResourcesPath(code);
    if (auto table = _fileManager->LoadFromResources<LocalizationLanguage>(path)) {
        _currentLanguage = std::move(*table);
    } else {
        // Without a table every text reads "", but the language is still known.
        _currentLanguage = LocalizationLanguage(code, {});
        _debugService->Log(fmt::format("Missing text table for language: {0} ({1})", code, path), platform::Color::Red());
    }

    // Saved even when the table was missing. The event comes last so that listeners who ask for
    // texts already read the new table.
    _savedLanguageCode->Value(code);
    if (_userProperties) _userProperties->SetPropertyValue(AnalyticsUserPropertyId::Language, code);
    _onLocalizationChange.Raise(code);
}

// True for a key whose text is empty as well, so it tells a missing entry from a blank one, which
// GetText does not.
bool GoogleSheetsLocalizationController::HasText(std::string_view key) const {
    return _currentLanguage.TextValues.find(key) != _currentLanguage.TextValues.end();
}

std::string GoogleSheetsLocalizationController::GetText(std::string_view key) const {
    std::string result;
    if (auto it = _currentLanguage.TextValues.find(key); it != _currentLanguage.TextValues.end()) {
        result = it->second;
    } else if (_debugService) {
        _debugService->Log(fmt::format("Missing text with key: {0}", key), platform::Color::Red());
    }
    // A missing key also arrives here with an empty result, so it logs both messages, while a key
    // with blank text logs just this one.
    if (result.empty() && _debugService) {
        _debugService->Log(fmt::format("Empty localized text with key: {0}, languageCode: {1}", key, _currentLanguage.LanguageCode),
                           platform::Color::Red());
    }
    return result;
}

std::optional<std::string> GoogleSheetsLocalizationController::GetLocalizedTemplate(std::string_view key) const {
    // The path joins folder, language code and key, so key "Title" in language "en" ends in
    // "en/Title". The language is the current one, so a path kept across a switch still names the
    // old template.
    std::string path = fmt::format("{0}/{1}/{2}", LocalizationConsts::LocalizedPrefabsFolder, _currentLanguage.LanguageCode, key);
    if (_world && _world->HasPrefab(path)) return path;
    std::string message = fmt::format("Localized template is missing: key \"{0}\", language \"{1}\"", key, _currentLanguage.LanguageCode);
    // The engine log is preferred and the world is the fallback; with neither bound, the empty
    // result is the sole sign of the missing template.
    if (_engineLog)
        _engineLog->Error(message);
    else if (_world)
        _world->LogError(message);
    return std::nullopt;
}

}  // namespace framework
