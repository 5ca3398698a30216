/*
 * Looks up a popup's record by id and builds the popup from the template that record names. Inject
 * has to come first, since it supplies the container and the manager; Initialize then registers
 * the factory with the manager, and Dispose takes it out again. Failed lookups and builds end in a
 * warning and an empty result, which the caller has to check.
 */
#include "framework/ui/PopupFactory.h"

#include <fmt/format.h>

#include "framework/TransformExtensions.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupsConfigLoader.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace framework {

PopupFactory::PopupFactory(std::vector<PopupData> data) : _data(std::move(data)) {}

PopupFactory::PopupFactory(const FileManager& files) : _data(PopupsConfigLoader::LoadConfig(files)) {}

void PopupFactory::Inject(platform::Container& container) {
    _container = &container;
    // The manager is required here, while the log is optional: Warn falls back to the world's
    // error log without it.
    _popupManager = &container.Resolve<PopupManager>();
    _log = container.TryResolve<platform::EngineLog>();
}

void PopupFactory::Initialize() {
    if (_popupManager) _popupManager->RegisterFactory(this);
}

void PopupFactory::Dispose() {
    // Popups must not be made from a context that is gone.
    if (_popupManager) _popupManager->UnregisterFactory(this);
}

void PopupFactory::Warn(const std::string& line) const {
    if (_log)
        _log->Warning(line);
    else if (_container)
        _container->GetWorld().LogError(line);
}

std::optional<PopupData> PopupFactory::GetPopupData(PopupId popupId) const {
    // The search runs in table order, so of two records with the same id the first wins.
    for (const auto& record : _data)
        if (record.PopupId == popupId) return record;
    Warn(fmt::format("Popup with id: {} not found in dictionary", platform::EnumToString(popupId)));
    return std::nullopt;
}

AbstractPopupScreen* PopupFactory::Create(const PopupData& data, PopupArgs args) {
    if (!_container || !_popupManager) return nullptr;
    auto& world = _container->GetWorld();
    auto object = world.BuildPrefab(data.ResourcesPath);
    auto* screen = object ? object->GetComponent<AbstractPopupScreen>() : nullptr;
    if (!screen) {
        // The copy was never made live: dropping it runs no hook.
        Warn(fmt::format("Popup with id: {} AbstractPopupScreen component not found with path: {}", platform::EnumToString(data.PopupId),
                         data.ResourcesPath));
        return nullptr;
    }
    // The arguments go in before injection, so they are already on the popup when its injection
    // runs. They are moved only once the popup component is found.
    screen->SetArgs(std::move(args));
    TransformExtensions::SetLayerRecursively(*object, PopupCamera::kPopupLayer);
    _container->InjectGameObject(*object);
    // It waits inactive until the manager shows it (the popup it covers may still be sliding out).
    object->SetActive(false);
    object->SetParent(&_popupManager->GetGameObject());
    return screen;
}

}  // namespace framework
