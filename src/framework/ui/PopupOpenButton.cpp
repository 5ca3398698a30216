/*
 * A click asks the popup manager to show the popup chosen by `_popupId`; with no manager resolved
 * it does nothing.
 */
#include "framework/ui/PopupOpenButton.h"

#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void PopupOpenButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
}

void PopupOpenButton::ButtonAction() {
    if (_popupManager) _popupManager->ShowPopup(_popupId, {}, {});
}

}  // namespace framework
