#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/IAskForConsent.h"
#include "framework/SerializedPrefs.h"

namespace platform {
class Container;
class ILocaleProvider;
}  // namespace platform

namespace framework {

class COPPA;

// Keeps the user's ads-consent answer for the regions where it must be asked; children under 16 never
// consent, and elsewhere consent needs no question.
class AskForConsent final : public IAskForConsent {
public:
    static constexpr std::string_view ConsentExistsPrefsName = "ADS_CONSENT_EXISTS";
    static constexpr std::string_view ConsentResultPrefsName = "ADS_CONSENT_RESULT";
    // Below this age no consent is asked and none is given.
    static constexpr int kConsentAge = 16;
    static constexpr std::array<std::string_view, 36> _countryCodes = {
        "BE", "EL", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR", "HU", "SI", "DK", "HR", "MT", "SK", "DE", "IT",
        "NL", "FI", "EE", "CY", "AT", "SE", "IE", "LV", "PL", "GB", "CH", "NO", "IS", "LI", "GR", "US", "CA", "MX"};

    AskForConsent();
    ~AskForConsent() override;

    void Inject(platform::Container& container);

    [[nodiscard]] platform::Event<bool>& OnConsentAnswer() override { return onConsentAnswer_; }
    [[nodiscard]] bool ConsentExists() const override;
    [[nodiscard]] bool ConsentResult() const override;
    void SetConsentResult(bool result) override;
    void ClearValues() override;

    // Whether the device's region is one where consent must be asked.
    [[nodiscard]] bool NeedToAsk() const;

private:
    [[nodiscard]] bool IsChild() const;

    platform::IPreferenceStore* _preferences = nullptr;
    COPPA* _coppa = nullptr;
    const platform::ILocaleProvider* _locale = nullptr;
    std::unique_ptr<platform::ILocaleProvider> _ownLocale;
    std::optional<SerializedPrefsBool> _consentExists;
    std::optional<SerializedPrefsBool> _consentResult;
    platform::Event<bool> onConsentAnswer_;
};

}  // namespace framework
