/*
 * Passes a click to the scene controller's back action; Inject runs the base button's injection
 * before resolving that controller.
 */
#include "framework/BackButton.h"

#include "framework/AbstractSceneController.h"
#include "platform/Container.h"

namespace framework {

void BackButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _sceneController = &container.Resolve<AbstractSceneController>();
}

void BackButton::ButtonAction() { _sceneController->BackButtonAction(); }

}  // namespace framework
