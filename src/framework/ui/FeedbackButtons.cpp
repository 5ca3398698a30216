/*
 * Buttons that send feedback or ask for a rating once the parental gate and the internet check let
 * them through. Each step takes a callback and may finish after the click has returned, so
 * callbacks that use the button first test a handle to it. BaseFeedbackButon runs gate, check,
 * mail; ButtonSend runs check, gate, mail, reload; RateButton leaves the steps to the rate
 * controller. Services bound with TryResolve may be null and are tested before use.
 */
#include "framework/ui/FeedbackButtons.h"

#include "framework/FeedbackController.h"
#include "framework/IInternetConnection.h"
#include "framework/LevelChanger.h"
#include "framework/RateController.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/TextLabel.h"

namespace framework {

void BaseFeedbackButon::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _internetConnection = container.TryResolve<IInternetConnection>();
    _feedbackController = container.TryResolve<FeedbackController>();
    gate_.Inject(container);
}

void BaseFeedbackButon::ButtonAction() {
    // The button may be destroyed while the gate waits for its answer; the handle then tests false
    // and nothing is sent.
    gate_.Pass([this, handle = MakeHandle(*this)] {
        if (handle) CheckInternet();
    });
}

void BaseFeedbackButon::CheckInternet() {
    if (!_internetConnection) return;
    _internetConnection->CheckConnection([this, handle = MakeHandle(*this)] { if (handle) Send(); }, {}, LostInternetMessage::transition);
}

void BaseFeedbackButon::Send() {
    if (_feedbackController) _feedbackController->SendFeedback({});
}

void CustomPopupFeedbackButton::Inject(platform::Container& container) {
    BaseFeedbackButon::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
}

// Replaces only the middle step, so the base class's gate still comes first and Send still ends
// the chain. The second callback shows this button's own popup, and LostInternetMessage::none
// keeps the standard dialog from appearing as well.
void CustomPopupFeedbackButton::CheckInternet() {
    if (!_internetConnection) return;
    auto handle = MakeHandle(*this);
    _internetConnection->CheckConnection([this, handle] { if (handle) Send(); },
                                         [this, handle] {
                                             if (handle && _popupManager) _popupManager->ShowPopup(_customLostInternetPopupId);
                                         },
                                         LostInternetMessage::none);
}

void ButtonSend::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _popupManager = container.TryResolve<PopupManager>();
    _internetConnection = container.TryResolve<IInternetConnection>();
    _feedbackController = container.TryResolve<FeedbackController>();
    _levelChanger = container.TryResolve<LevelChanger>();
    gate_.Inject(container);
}

void ButtonSend::Close() {
    if (_popupManager && _popupManager->IsAnyPopupsOpened()) _popupManager->ClosePopup();
}

void ButtonSend::ButtonAction() {
    if (!_internetConnection) return;
    _internetConnection->CheckConnection(
        [this, handle = MakeHandle(*this)] {
            if (!handle) return;
            // The text is copied before the gate opens, so what is sent is the message as it stood
            // when the check passed. Without a label the message is empty.
            const std::string message = _tmpMessage ? _tmpMessage->Text() : std::string();
            // Local copies let the gate's callback do without the button: mail and reload still go
            // ahead if it is gone by then.
            auto* feedback = _feedbackController;
            auto* levels = _levelChanger;
            gate_.Pass([feedback, levels, message] {
                if (feedback) feedback->SendFeedback(message);
                if (levels) levels->StartLoadLevel(levels->CurrentLevel(), false);
            });
        },
        {}, LostInternetMessage::transition);
}

void RateButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _rateController = container.TryResolve<RateController>();
}

void RateButton::ButtonAction() {
    if (!_rateController) return;
    auto handle = MakeHandle(*this);
    _rateController->RateNow([this, handle] { if (handle) ParentalControlSuccess(); }, [this, handle] { if (handle) InternetSuccess(); });
}

}  // namespace framework
