/*
 * Ties Refresh to the localization service while the component is enabled; without that service,
 * nothing here calls it.
 */
#include "framework/ui/AbstractLocalizedObjects.h"

#include "framework/ILocalizationController.h"
#include "platform/Container.h"

namespace framework {

void AbstractLocalizedObjects::Inject(platform::Container& container) {
    _localizationController = container.TryResolve<ILocalizationController>();
}

void AbstractLocalizedObjects::OnEnable() {
    if (!_localizationController) return;
    _languageChange = _localizationController->OnLocalizationChange().Subscribe([this](const std::string& code) { Refresh(code); });
    // Subscribing comes first, so a language change made during this Refresh is still heard.
    Refresh(_localizationController->CurrentLanguageCode());
}

void AbstractLocalizedObjects::OnDisable() { _languageChange.Reset(); }

}  // namespace framework
