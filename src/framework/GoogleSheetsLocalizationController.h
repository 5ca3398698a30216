#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/AppLanguageDefinition.h"
#include "framework/ILocalizationController.h"
#include "framework/LocalizationLanguage.h"
#include "framework/LocalizationLanguagesSettings.h"
#include "framework/RawLanguageDefinition.h"
#include "framework/SerializedPrefs.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
class EngineLog;
class ILocaleProvider;
class World;
}  // namespace platform

namespace framework {

class FileManager;
class IAnalyticsUserProperties;
class IDebugService;

// The language controller over the shipped text tables. Injection picks the starting language (the
// detected one, or the stored choice when auto-detection is off) and loads its table.
//
// Needs IDebugService, platform::IPreferenceStore and FileManager; takes, when bound, the analytics user
// properties, the world (localized templates), the engine log, a platform::ILocaleProvider (else the
// system's locale) and a platform::LanguageOverride (the command line's language: it stands for the
// device's language and is the starting language, ahead of any stored choice).
class GoogleSheetsLocalizationController final : public ILocalizationController, public platform::IInitializable {
public:
    GoogleSheetsLocalizationController();
    ~GoogleSheetsLocalizationController() override;

    void Inject(platform::Container& container);
    // Sets the analytics language property; the composition root binds the interface alone, so the
    // container never calls it.
    void Initialize() override;

    [[nodiscard]] LocalizationChangeEvent& OnLocalizationChange() override { return _onLocalizationChange; }
    [[nodiscard]] std::string DefaultLanguageCode() const override;
    [[nodiscard]] std::string CurrentRawLanguageCode() const override;
    [[nodiscard]] std::string CurrentLanguageCode() const override { return _currentLanguage.LanguageCode; }
    [[nodiscard]] bool IsArabic() const override;
    [[nodiscard]] std::string GetLanguageCode() const override;
    void LocalizationChange(std::string_view code, bool isManual) override;
    [[nodiscard]] bool HasText(std::string_view key) const override;
    [[nodiscard]] std::string GetText(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetLocalizedTemplate(std::string_view key) const override;

private:
    LocalizationChangeEvent _onLocalizationChange;
    IDebugService* _debugService = nullptr;
    const FileManager* _fileManager = nullptr;
    IAnalyticsUserProperties* _userProperties = nullptr;
    const platform::World* _world = nullptr;
    platform::EngineLog* _engineLog = nullptr;

    std::unique_ptr<platform::ILocaleProvider> _ownLocale;
    const platform::ILocaleProvider* _locale = nullptr;
    std::optional<LocalizationLanguagesSettings> _languagesSettings;
    std::unique_ptr<RawLanguageDefinition> _rawLanguageDefinition;
    std::unique_ptr<AppLanguageDefinition> _appLanguageDefinition;
    std::optional<SerializedPrefsString> _savedLanguageCode;
    std::optional<SerializedPrefsBool> _isManualLanguage;
    LocalizationLanguage _currentLanguage;
};

}  // namespace framework
