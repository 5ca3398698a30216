/*
 * Answers a request to show the parental gate by opening the age popup through the popup manager,
 * if one was resolved.
 */
#include "framework/ui/PopupParentalControl.h"

#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void PopupParentalControl::Inject(platform::Container& container) { _popupManager = container.TryResolve<PopupManager>(); }

void PopupParentalControl::Show() {
    if (_popupManager) _popupManager->ShowPopup(PopupId::PopupParentControlAge, {}, {});
}

}  // namespace framework
