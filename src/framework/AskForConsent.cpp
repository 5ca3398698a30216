/*
 * Decides whether consent is settled, and what it is, from the user's age first, then the device's
 * region, then the stored answer. The order matters: a child counts as settled and refused
 * wherever the device is, while others outside the listed regions count as settled and given.
 */
#include "framework/AskForConsent.h"

#include <algorithm>
#include <string>

#include "framework/COPPA.h"
#include "platform/Container.h"
#include "platform/Locale.h"

namespace framework {

AskForConsent::AskForConsent() = default;
AskForConsent::~AskForConsent() = default;

void AskForConsent::Inject(platform::Container& container) {
    _preferences = &container.Resolve<platform::IPreferenceStore>();
    _coppa = &container.Resolve<COPPA>();
    if (const auto* bound = container.TryResolve<platform::ILocaleProvider>()) {
        _locale = bound;
    } else {
        // Kept in a member because _locale is a plain pointer and needs the fallback provider to
        // live as long as this object.
        _ownLocale = std::make_unique<platform::SystemLocaleProvider>();
        _locale = _ownLocale.get();
    }
    _consentExists.emplace(*_preferences, std::string(ConsentExistsPrefsName), false);
    _consentResult.emplace(*_preferences, std::string(ConsentResultPrefsName), false);
}

bool AskForConsent::NeedToAsk() const {
    const std::string region = _locale->GetDeviceLocale().region;
    // An exact match, so an empty region reads as one where nothing is asked.
    return std::find(_countryCodes.begin(), _countryCodes.end(), region) != _countryCodes.end();
}

// An unknown age does not count as a child; the region then decides.
bool AskForConsent::IsChild() const { return _coppa->AgeExists() && _coppa->UserAge() < kConsentAge; }

bool AskForConsent::ConsentExists() const {
    if (IsChild()) return true;
    if (!NeedToAsk()) return true;
    return _consentExists->Value();
}

bool AskForConsent::ConsentResult() const {
    if (IsChild()) return false;
    if (NeedToAsk()) return _consentResult->Value();
    return true;
}

void AskForConsent::SetConsentResult(bool result) {
    // Both values are stored before the event, so a handler that reads them back gets the new
    // answer.
    _consentExists->Value(true);
    _consentResult->Value(result);
    onConsentAnswer_.Raise(result);
}

void AskForConsent::ClearValues() {
    _preferences->DeleteKey(ConsentExistsPrefsName);
    _preferences->DeleteKey(ConsentResultPrefsName);
}

}  // namespace framework
