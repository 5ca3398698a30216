#include "framework/ui/LocalizationChangerButton.h"

#include "framework/ILocalizationController.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

namespace {
std::vector<platform::Handle<platform::GameObject>> Handles(const std::vector<platform::GameObject*>& objects) {
    std::vector<platform::Handle<platform::GameObject>> out;
    for (auto* object : objects)
        if (object) out.push_back(object->GetHandle());
    return out;
}
}  // namespace

void LocalizationChangerButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _localizationController = &container.Resolve<ILocalizationController>();
}

void LocalizationChangerButton::SetStateSprite(UniversalSprite* sprite) {
    _stateSprite = sprite ? platform::Component::MakeHandle(*sprite) : platform::Handle<UniversalSprite>{};
}

void LocalizationChangerButton::SetStateObjects(const std::vector<platform::GameObject*>& active,
                                                const std::vector<platform::GameObject*>& inactive) {
    _activeStateObjects = Handles(active);
    _inativeStateObjects = Handles(inactive);
}

void LocalizationChangerButton::OnEnable() {
    AbstractButton::OnEnable();
    _languageChange = _localizationController->OnLocalizationChange().Subscribe([this](const std::string& code) { OnLocalizationChanged(code); });
    OnLocalizationChanged(_localizationController->CurrentLanguageCode());
}

void LocalizationChangerButton::OnDisable() {
    AbstractButton::OnDisable();
    _languageChange.Reset();
}

void LocalizationChangerButton::OnLocalizationChanged(const std::string& languageCode) {
    const bool active = languageCode == _localizationCode;
    if (auto* sprite = _stateSprite.Get()) sprite->SetColor(active ? _activeColor : _inactiveColor);
    for (const auto& object : _activeStateObjects)
        if (auto* o = object.Get()) o->SetActive(active);
    for (const auto& object : _inativeStateObjects)
        if (auto* o = object.Get()) o->SetActive(!active);
}

void LocalizationChangerButton::ButtonAction() {
    if (_localizationCode != _localizationController->CurrentLanguageCode()) _localizationController->LocalizationChange(_localizationCode, true);
}

}  // namespace framework
