/*
 * Registers up to two interface items under ids that BackButtonController declares, then binds
 * that controller with NonLazy.
 */
#include "framework/BackButtonInstaller.h"

#include "framework/BackButtonController.h"
#include "platform/Container.h"
#include "platform/InterfaceItem.h"

namespace framework {

void BackButtonInstaller::InstallBindings(platform::Container& container) const {
    // Both items are bound as the same type, so the id tells them apart; a null one leaves its id
    // unbound.
    if (_backButton)
        container.Bind<platform::InterfaceItem>().FromInstance(*_backButton).WithId(std::string(BackButtonController::BackButtonId));
    if (_closeAppButton)
        container.Bind<platform::InterfaceItem>().FromInstance(*_closeAppButton).WithId(std::string(BackButtonController::CloseAppButtonId));
    container.BindInterfacesAndSelfTo<BackButtonController>().NonLazy();
}

}  // namespace framework
