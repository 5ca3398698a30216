/*
 * Turns the controller's OnEnd into this step's own completion.
 */
#include "framework/ui/logo/LogoOperation.h"

#include "framework/ui/logo/LogoController.h"

namespace framework {

LogoOperation::LogoOperation(LogoController* controller) {
    if (controller) _logoController = platform::Component::MakeHandle(*controller);
}

void LogoOperation::Execute() {
    auto* controller = _logoController.Get();
    if (!controller) {
        // With no controller, nothing would ever raise OnEnd, so the step completes here instead
        // of stalling.
        InvokeEvent();
        return;
    }
    _end = controller->OnEnd.Subscribe([this] {
        _end.Reset();
        InvokeEvent();
    });
    controller->ShowNextWindow();
}

}  // namespace framework
