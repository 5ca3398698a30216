/*
 * Looks up the popup manager at injection and asks it to close the top popup; without a manager,
 * pressing does nothing.
 */
#include "framework/ui/PopupCloseButton.h"

#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void PopupCloseButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
}

void PopupCloseButton::ButtonAction() {
    if (_popupManager) _popupManager->ClosePopup({});
}

}  // namespace framework
