/*
 * Keeps the mode last taken from the monetization record and lets a stored preference override it
 * at read time. Inject must run before Initialize, which subscribes to the data holder's updates;
 * each update chooses the entry for the current language and then reports the effective mode.
 * Dispose drops the subscription, whose callback holds a bare pointer to this object.
 */
#include "pymo/MonetizationController.h"

#include "framework/IAnalyticsUserProperties.h"
#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/PreferenceStore.h"
#include "pymo/LocalizationChoice.h"
#include "pymo/PymoDataHolder.h"

namespace pymo {

void MonetizationController::Inject(platform::Container& container) {
    _analyticsUserProperties = container.TryResolve<framework::IAnalyticsUserProperties>();
    _localizationController = &container.Resolve<framework::ILocalizationController>();
    _pymoDataHolder = &container.Resolve<PymoDataHolder>();
    _preferences = &container.Resolve<platform::IPreferenceStore>();
}

void MonetizationController::Initialize() {
    _monetizationDataUpdated = _pymoDataHolder->OnMonetizationDataUpdated.Subscribe([this] { MonetizationDataUpdatedHandler(); });
}

void MonetizationController::Dispose() { _monetizationDataUpdated.Reset(); }

framework::MonetizationType MonetizationController::MonetizationType() const {
    // Zero doubles as "nothing stored", so forcing a type whose value is 0 lifts the override.
    const int forced = _preferences->GetInt(DebugMonetizationTypePrefsName, 0);
    return forced != 0 ? static_cast<framework::MonetizationType>(forced) : _monetizationType;
}

void MonetizationController::SetForcedType(framework::MonetizationType type) {
    _preferences->SetInt(DebugMonetizationTypePrefsName, static_cast<int>(type));
}

void MonetizationController::MonetizationDataUpdatedHandler() {
    // Without a record or a fitting entry, the mode from the previous update stays.
    if (const auto record = _pymoDataHolder->GetMonetizationData())
        if (const auto* setting = ChooseLocalization(*record, _localizationController->CurrentRawLanguageCode()))
            _monetizationType = setting->MonetizationType;
    // Reports through MonetizationType(), not the field, so a forced mode is what analytics sees.
    if (_analyticsUserProperties)
        _analyticsUserProperties->SetPropertyValue(framework::AnalyticsUserPropertyId::MonetizationType, platform::EnumToString(MonetizationType()));
}

void MonetizationInstaller::Install(platform::Container& c) {
    c.BindInterfacesAndSelfTo<MonetizationController, framework::IMonetizationController>();
}

}  // namespace pymo
