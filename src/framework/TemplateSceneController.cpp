/*
 * Adds an optional engine log to the base scene controller and notes each back action there;
 * without a log the action does nothing.
 */
#include "framework/TemplateSceneController.h"

#include "platform/Container.h"
#include "platform/EngineLog.h"

namespace framework {

void TemplateSceneController::Inject(platform::Container& container) {
    AbstractSceneController::Inject(container);
    _engineLog = container.TryResolve<platform::EngineLog>();
}

void TemplateSceneController::BackButtonAction() {
    if (_engineLog) _engineLog->Info("Back button click");
}

}  // namespace framework
