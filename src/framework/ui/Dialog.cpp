/*
 * Shows a popup as a question and keeps its answer. ShowModal resets the result and CloseModal
 * stores one; if the popup goes away or fails to show first, Unanswered turns None into Cancel.
 */
#include "framework/ui/Dialog.h"

#include "framework/ui/PopupManager.h"
#include "platform/Container.h"

namespace framework {

void Dialog::Inject(platform::Container& container) {
    _popupManager = &container.Resolve<PopupManager>();
    auto unanswered = [this](PopupId popup) { Unanswered(popup); };
    subscriptions_ += _popupManager->OnPopupClose.Subscribe(unanswered);
    subscriptions_ += _popupManager->OnPopupShowFailed.Subscribe(unanswered);
    subscriptions_ += _popupManager->OnPopupDiscarded.Subscribe(unanswered);
}

void Dialog::ShowModal(PopupId popup) {
    ModalResult = framework::ModalResult::None;
    LastWindow = popup;
    // Set before ShowPopup, so a failure raised during that call is already matched to this popup.
    waiting_ = true;
    if (_popupManager) _popupManager->ShowPopup(popup, {}, {});
}

void Dialog::CloseModal(framework::ModalResult result) {
    // Stored before ClosePopup, so a close event finds the answer and does not replace it with
    // Cancel.
    ModalResult = result;
    if (_popupManager) _popupManager->ClosePopup({});
    OnDialogClose.Raise(result);
}

void Dialog::Unanswered(PopupId popup) {
    if (!waiting_ || popup != LastWindow) return;
    waiting_ = false;
    if (ModalResult == framework::ModalResult::None) ModalResult = framework::ModalResult::Cancel;
}

}  // namespace framework
