/*
 * Swaps a prefab copy at each refresh: the old one is destroyed, the localization controller gives
 * the path for the key, and the container instantiates it under this object.
 */
#include "framework/ui/LocalizationTemplateObject.h"

#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void LocalizationTemplateObject::Inject(platform::Container& container) {
    AbstractLocalizedObjects::Inject(container);
    _diContainer = &container;
}

// The language code passed in is not used; the controller is asked by key alone.
void LocalizationTemplateObject::Refresh(const std::string&) {
    if (auto* previous = _currentInstance.Get()) previous->Destroy();
    // Cleared ahead of the early returns, so CurrentInstance gives null whenever no new copy is
    // made.
    _currentInstance = {};
    if (!_diContainer || !_localizationController) return;
    const auto path = _localizationController->GetLocalizedTemplate(_key);
    if (!path) return;
    auto* instance = _diContainer->InstantiatePrefab(*path, &GetGameObject());
    if (!instance) return;
    instance->GetTransform().SetLocalPosition({0, 0, 0});
    instance->GetTransform().SetLocalScale({1, 1, 1});
    _currentInstance = instance->GetHandle();
}

}  // namespace framework
