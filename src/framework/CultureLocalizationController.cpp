/*
 * Chooses the language of a localization package and passes its texts on. Both the two-argument
 * constructor and Inject lead to Start, which connects to the manager and then picks a language:
 * the stored code first, otherwise one derived from the device. Later changes go through the same
 * choice, because LocalizationChange stores the new code and runs the detection again. Before
 * Start has run, the text and code getters return empty values.
 */
#include "framework/CultureLocalizationController.h"

#include "platform/Container.h"
#include "platform/LanguageManager.h"
#include "platform/PreferenceStore.h"

namespace framework {

CultureLocalizationController::CultureLocalizationController() = default;

CultureLocalizationController::CultureLocalizationController(platform::LanguageManager& manager, platform::IPreferenceStore& preferences) {
    Start(manager, preferences);
}

CultureLocalizationController::~CultureLocalizationController() = default;

void CultureLocalizationController::Inject(platform::Container& container) {
    Start(container.Resolve<platform::LanguageManager>(), container.Resolve<platform::IPreferenceStore>());
}

// The pointers must be set first, since DetectLanguge reads both. Called from the constructor,
// that virtual method is this class's own version; a derived override takes part only through
// Inject.
void CultureLocalizationController::Start(platform::LanguageManager& manager, platform::IPreferenceStore& preferences) {
    _manager = &manager;
    _preferences = &preferences;
    // Subscribed before the first detection, so a change the manager raises during it is already
    // forwarded. Listeners get the code from CurrentLanguageCode, not the event's own argument.
    _languageChanged = manager.OnChangeLanguage.Subscribe([this](const std::string&) { _onLocalizationChange.Raise(CurrentLanguageCode()); });
    DetectLanguge();
}

std::string CultureLocalizationController::SavedLanguageCode() const {
    return _preferences ? _preferences->GetString(kSavedLanguageCode, "") : std::string();
}

void CultureLocalizationController::SavedLanguageCode(std::string_view code) {
    if (_preferences) _preferences->SetString(kSavedLanguageCode, code);
}

// An exactly supported culture wins; the language families are only a fallback. With "uk"
// unsupported, a device set to it gets "ru" if the package has that, otherwise nothing. The
// manager must be set, which both callers check.
std::optional<std::string> CultureLocalizationController::DeviceLanguage() const {
    if (const auto* culture = _manager->DeviceCultureIfSupported()) return culture->languageCode;
    const std::string language = _manager->DeviceCulture().language;
    if (language == "ru" || language == "uk" || language == "be") {
        if (_manager->IsLanguageSupported("ru")) return "ru";
    } else if (language == "zh") {
        if (_manager->IsLanguageSupported("zh-CN")) return "zh-CN";
    }
    return std::nullopt;
}

void CultureLocalizationController::DetectLanguge() {
    if (!_manager) return;
    // A stored code that the package no longer supports is passed over rather than trusted.
    if (const std::string saved = SavedLanguageCode(); !saved.empty() && _manager->IsLanguageSupported(saved)) {
        _manager->ChangeLanguage(saved);
        return;
    }
    const auto detected = DeviceLanguage();
    // Nothing is stored when detection or loading fails, so the next start looks at the device
    // again.
    if (!detected || !_manager->ChangeLanguage(*detected)) return;
    // Once this is stored, a later change of the device's language has no effect while the package
    // supports the stored code.
    SavedLanguageCode(CurrentLanguageCode());
}

std::string CultureLocalizationController::DefaultLanguageCode() const { return _manager ? _manager->DefaultLanguage() : std::string(); }

std::string CultureLocalizationController::CurrentLanguageCode() const {
    if (!_manager) return {};
    const auto* culture = _manager->CurrentlyLoadedCulture();
    // Until a culture is loaded, the default language stands in for the current one.
    return culture ? culture->languageCode : _manager->DefaultLanguage();
}

bool CultureLocalizationController::IsArabic() const {
    const std::string code = CurrentLanguageCode();
    return code == "ar" || code == "fa-ir";
}

std::string CultureLocalizationController::GetLanguageCode() const {
    if (!_manager) return {};
    return DeviceLanguage().value_or(_manager->DefaultLanguage());
}

void CultureLocalizationController::LocalizationChange(std::string_view code, bool /*isManual*/) {
    if (!_manager || !_manager->IsLanguageSupported(code)) return;
    // Must come before the detection, which reads this value back and loads it; in the other order
    // the previous choice would be loaded again.
    SavedLanguageCode(code);
    DetectLanguge();
}

bool CultureLocalizationController::HasText(std::string_view key) const { return _manager && _manager->HasKey(key); }

std::string CultureLocalizationController::GetText(std::string_view key) const { return _manager ? _manager->GetTextValue(key) : std::string(); }

std::optional<std::string> CultureLocalizationController::GetLocalizedTemplate(std::string_view key) const {
    return _manager ? _manager->GetLocalizedTemplate(key) : std::nullopt;
}

}  // namespace framework
