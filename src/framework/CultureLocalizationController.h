#pragma once
// The language controller over a localization package (platform::LanguageManager): the package keeps the
// languages, their texts and templates; this controller adds the stored choice and a fallback from the
// device's language. The composition root binds GoogleSheetsLocalizationController instead; an installer
// that wants the package binds this class as ILocalizationController.

#include <optional>
#include <string>
#include <string_view>

#include "framework/ILocalizationController.h"
#include "platform/Event.h"

namespace platform {
class Container;
class IPreferenceStore;
class LanguageManager;
}  // namespace platform

namespace framework {

class CultureLocalizationController : public ILocalizationController {
public:
    // Needs platform::LanguageManager and platform::IPreferenceStore.
    CultureLocalizationController();
    CultureLocalizationController(platform::LanguageManager& manager, platform::IPreferenceStore& preferences);
    ~CultureLocalizationController() override;

    void Inject(platform::Container& container);

    [[nodiscard]] LocalizationChangeEvent& OnLocalizationChange() override { return _onLocalizationChange; }
    [[nodiscard]] std::string DefaultLanguageCode() const override;
    [[nodiscard]] std::string CurrentRawLanguageCode() const override { return CurrentLanguageCode(); }
    [[nodiscard]] std::string CurrentLanguageCode() const override;
    [[nodiscard]] bool IsArabic() const override;
    // The language that the device's culture would give, without the stored choice; the default language
    // when the device's gives none.
    [[nodiscard]] std::string GetLanguageCode() const override;
    // An unsupported code changes nothing; a supported one is stored and loaded. isManual is not used.
    void LocalizationChange(std::string_view code, bool isManual) override;
    [[nodiscard]] bool HasText(std::string_view key) const override;
    [[nodiscard]] std::string GetText(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetLocalizedTemplate(std::string_view key) const override;

protected:
    // The stored choice when the package supports it; else the device's culture, a Russian language for
    // "ru" or a Chinese one for "zh-CN", whichever the package supports, and that choice is stored.
    virtual void DetectLanguge();

private:
    static constexpr std::string_view kSavedLanguageCode = "SAVED_LANGUAGE_CODE";

    void Start(platform::LanguageManager& manager, platform::IPreferenceStore& preferences);
    // The culture that the device's language leads to, if the package supports it.
    [[nodiscard]] std::optional<std::string> DeviceLanguage() const;
    [[nodiscard]] std::string SavedLanguageCode() const;
    void SavedLanguageCode(std::string_view code);

    LocalizationChangeEvent _onLocalizationChange;
    platform::LanguageManager* _manager = nullptr;
    platform::IPreferenceStore* _preferences = nullptr;
    platform::Subscription _languageChanged;
};

}  // namespace framework
