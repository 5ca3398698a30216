/*
 * Switches the app's language on a click and shows whether this button's language is current. The
 * click does not repaint the button itself: the display follows the controller's change event,
 * which is heard only while the button is enabled. Inject must run before OnEnable, which uses the
 * controller without a null test.
 */
#include "framework/ui/LocalizationChangerButton.h"

#include "framework/ILocalizationController.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/HandleList.h"

namespace framework {

void LocalizationChangerButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _localizationController = &container.Resolve<ILocalizationController>();
}

void LocalizationChangerButton::SetStateSprite(UniversalSprite* sprite) {
    _stateSprite = sprite ? platform::Component::MakeHandle(*sprite) : platform::Handle<UniversalSprite>{};
}

void LocalizationChangerButton::SetStateObjects(const std::vector<platform::GameObject*>& active,
                                                const std::vector<platform::GameObject*>& inactive) {
    _activeStateObjects = platform::HandlesOf(active);
    _inativeStateObjects = platform::HandlesOf(inactive);
}

void LocalizationChangerButton::OnEnable() {
    AbstractButton::OnEnable();
    _languageChange = _localizationController->OnLocalizationChange().Subscribe([this](const std::string& code) { OnLocalizationChanged(code); });
    // Changes made while the button was disabled were not heard, so the state is read afresh.
    OnLocalizationChanged(_localizationController->CurrentLanguageCode());
}

void LocalizationChangerButton::OnDisable() {
    AbstractButton::OnDisable();
    // The callback holds a bare `this`, so the subscription must not outlast the enabled state.
    _languageChange.Reset();
}

void LocalizationChangerButton::OnLocalizationChanged(const std::string& languageCode) {
    // Codes are compared exactly, including case. The two object lists get opposite states, so an
    // object belongs in one of them at most.
    const bool active = languageCode == _localizationCode;
    if (auto* sprite = _stateSprite.Get()) sprite->SetColor(active ? _activeColor : _inactiveColor);
    platform::SetActiveAll(_activeStateObjects, active);
    platform::SetActiveAll(_inativeStateObjects, !active);
}

void LocalizationChangerButton::ButtonAction() {
    if (_localizationCode != _localizationController->CurrentLanguageCode()) _localizationController->LocalizationChange(_localizationCode, true);
}

}  // namespace framework
