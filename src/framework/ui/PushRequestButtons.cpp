/*
 * Takes the services from the container and, on a tap, runs the confirmation first and the shared
 * closing last. A service that wasn't resolved just drops its own step.
 */
#include "framework/ui/PushRequestButtons.h"

#include "framework/PushController.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"

namespace framework {

void AbstractPushRequestButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
}

void AbstractPushRequestButton::ButtonAction() {
    if (_popupManager) _popupManager->ClosePopup();
}

void SubmitPushRequestButton::Inject(platform::Container& container) {
    // Fills the popup manager that the inherited closing step relies on.
    AbstractPushRequestButton::Inject(container);
    _pushController = container.TryResolve<PushController>();
    engineLog_ = container.TryResolve<platform::EngineLog>();
}

void SubmitPushRequestButton::Start() {
    if (engineLog_) engineLog_->Info("ASO, " + GetGameObject().Name());
}

void SubmitPushRequestButton::ButtonAction() {
    if (_pushController) _pushController->PushRequestConfirm();
    // Closing comes last and doesn't depend on the controller, so the popup goes away either way.
    AbstractPushRequestButton::ButtonAction();
}

}  // namespace framework
