/*
 * Stores the button's preset answer and closes the popup, skipping a step whose service wasn't
 * resolved.
 */
#include "framework/ui/SetDialogResult.h"

#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void SetDialogResult::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _dialog = container.TryResolve<Dialog>();
    _popupManager = container.TryResolve<PopupManager>();
}

void SetDialogResult::ButtonAction() {
    // Written before closing, so whatever runs during the close can read it.
    if (_dialog) _dialog->SetResult(_dialogResult);
    if (_popupManager) _popupManager->ClosePopup({});
}

}  // namespace framework
