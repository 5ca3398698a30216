/*
 * Leads a smile's click either to the store or to a feedback page. The small button classes hold a
 * handle to the popup and forward their clicks to it. Both online actions run as nested callbacks:
 * the connection check first, the parental gate second, the rating or mail last. Since the popup
 * may be gone when a callback runs, the callbacks carry a handle and test it before they touch
 * members. A missing connection service counts as online, both for these actions and for the
 * watcher that updates the backgrounds and the hit area.
 */
#include "framework/ui/PopupRate.h"

#include "framework/FeedbackController.h"
#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "framework/ISystemDialogService.h"
#include "framework/RateController.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/TextLabelInput.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/TweenShortcuts.h"

namespace framework {

// Every service is optional: a failed lookup leaves a null pointer, which the methods test before
// use. The gate is a plain member, so it gets the container passed on by hand.
void PopupRate::Inject(platform::Container& container) {
    PopupScreenWindow::Inject(container);
    _localizationController = container.TryResolve<ILocalizationController>();
    _rateController = container.TryResolve<RateController>();
    _feedbackController = container.TryResolve<FeedbackController>();
    _internetConnection = container.TryResolve<IInternetConnection>();
    _systemDialogService = container.TryResolve<ISystemDialogService>();
    preferences_ = container.TryResolve<platform::IPreferenceStore>();
    gate_.Inject(container);
}

void PopupRate::AddPage1Object(platform::GameObject& object) { _page1.push_back(object.GetHandle()); }
void PopupRate::AddPage2Object(platform::GameObject& object) { _page2.push_back(object.GetHandle()); }
void PopupRate::SetFeedbackText(TextLabelInput* field) { _feedbackText = field ? MakeHandle(*field) : platform::Handle<TextLabelInput>(); }

void PopupRate::OnShow(Callback callback) {
    // The rating page when the popup opens; uncovered again (after the no-internet popup) it stays on the
    // page it was on, with what was typed.
    if (!opened_) {
        opened_ = true;
        for (auto& o : _page2)
            if (auto* object = o.Get()) object->SetActive(false);
        for (auto& o : _page1)
            if (auto* object = o.Get()) object->SetActive(true);
    }
    PopupScreenWindow::OnShow(std::move(callback));
}

// Page tweens are kept apart from the window's slide, so they need their own kill here beside the
// base's.
void PopupRate::StopAnimations() {
    PopupScreenWindow::StopAnimations();
    for (auto& tween : pageTweens_) tween.Kill();
    pageTweens_.clear();
}

// Runs for any smile, before the outcome is known, so an offline check or an unpassed gate still
// leaves the prompt marked. Closing without a smile does not write it.
void PopupRate::MarkRequested() {
    if (preferences_) preferences_->SetInt(std::string(kRateRequestedPrefs), 1);
}

void PopupRate::ShowNoInternet() {
    if (auto* manager = GetPopupManager()) manager->ShowPopup(PopupId::PopupNoInternet);
}

void PopupRate::ClosePopup() {
    // By its id: the gate's popup may still be closing over this one.
    if (auto* manager = GetPopupManager()) manager->ClosePopupById(PopupId::PopupRate);
}

void PopupRate::Rate(int power) {
    MarkRequested();
    // The limit itself counts as low: power 3 turns to the feedback page, power 4 goes on to the
    // store.
    if (power > kHighestLowPower) {
        auto handle = MakeHandle(*this);
        auto online = [this, handle] {
            if (!handle) return;
            // One gate for the whole flow: rating inside the passed transition does not ask again.
            gate_.Pass([this, handle] {
                // Tested again because the popup may have gone away between the connection's
                // answer and the gate's.
                if (!handle) return;
                ClosePopup();
                if (_rateController) _rateController->RateNow({}, {});
            });
        };
        if (_internetConnection)
            _internetConnection->CheckConnection(online, [this, handle] { if (handle) ShowNoInternet(); }, LostInternetMessage::none);
        else
            online();
        // The high branch ends here, so the page stays on the smiles while the check and the gate
        // are pending.
        return;
    }
    // The page turns once. The smiles stay active while they shrink, so a second low click can
    // still arrive; without this test it would set the feedback page back to scale 0 and grow it
    // again.
    if (onFeedbackPage_) return;
    onFeedbackPage_ = true;
    auto* tweens = Tweens();
    for (auto& o : _page2) {
        auto* object = o.Get();
        if (!object) continue;
        object->SetActive(true);
        // With a tween engine the object starts at scale 0 and grows to 1 over 0.3 seconds;
        // without one it is only activated and keeps its own scale.
        if (tweens) {
            object->GetTransform().SetLocalScale({0, 0, 1});
            pageTweens_.push_back(platform::Scale(*tweens, *object, 1.0f, kPageTurnSeconds));
        }
    }
    // The rating page is shrunk to nothing, not deactivated, in step with the other page growing.
    for (auto& o : _page1) {
        auto* object = o.Get();
        if (!object) continue;
        if (tweens)
            pageTweens_.push_back(platform::Scale(*tweens, *object, 0.0f, kPageTurnSeconds));
        else
            object->GetTransform().SetLocalScale({0, 0, 1});
    }
}

void PopupRate::CloseButtonClick() {
    if (!_systemDialogService) {
        ClosePopup();
        return;
    }
    // Without a localization service the dialog still opens, with empty texts.
    auto text = [this](const char* key) { return _localizationController ? _localizationController->GetText(key) : std::string(); };
    // The dialog's answer can come after the popup is gone. "No" has no action, so the popup just
    // stays; a false result from Show means no dialog appeared, and the popup closes at once.
    auto handle = MakeHandle(*this);
    // Without the question the popup closes as it does where there are no native dialogs.
    if (!_systemDialogService->Show(MobileSystemDialog(text("Common.Allert.Attention"), text("Popup.Rate.Closing"),
                                                       {MobileSystemDialogButton(text("Common.No")),
                                                        MobileSystemDialogButton(text("Common.Yes"), [this, handle] {
                                                            if (handle) ClosePopup();
                                                        })})))
        ClosePopup();
}

void PopupRate::SendFeedbackButtonClick() {
    auto handle = MakeHandle(*this);
    auto online = [this, handle] {
        if (!handle) return;
        // The text and the controller are taken before the gate opens, so the mail holds what was
        // in the field at that moment and can be sent even if the popup is gone once the gate is
        // passed. Only the closing needs the popup alive.
        const std::string userText = _feedbackText ? _feedbackText->Text() : std::string();
        auto* feedback = _feedbackController;
        gate_.Pass([this, handle, feedback, userText] {
            if (feedback) feedback->SendFeedback(userText);
            if (handle) ClosePopup();
        });
    };
    if (_internetConnection)
        _internetConnection->CheckConnection(online, [this, handle] { if (handle) ShowNoInternet(); }, LostInternetMessage::none);
    else
        online();
}

void PopupRateSmile::SetPopup(PopupRate* popup, int power) {
    _popupController = popup ? MakeHandle(*popup) : platform::Handle<PopupRate>();
    _power = power;
}

void PopupRateSmile::ButtonAction() {
    // A popup that no longer exists makes the click do nothing.
    if (auto* popup = _popupController.Get()) popup->Rate(_power);
}

void PopupRateButton::SetPopup(PopupRate* popup, Kind kind) {
    popup_ = popup ? MakeHandle(*popup) : platform::Handle<PopupRate>();
    kind_ = kind;
}

void PopupRateButton::ButtonAction() {
    auto* popup = popup_.Get();
    if (!popup) return;
    if (kind_ == Kind::Close)
        popup->CloseButtonClick();
    else
        popup->SendFeedbackButtonClick();
}

void PopupRateInternetWatcher::Inject(platform::Container& container) { _internetConnection = container.TryResolve<IInternetConnection>(); }

void PopupRateInternetWatcher::SetParts(platform::GameObject* bgActive, platform::GameObject* bgInActive, platform::Collider* collider) {
    _bgActive = bgActive ? bgActive->GetHandle() : platform::Handle<platform::GameObject>();
    _bgInActive = bgInActive ? bgInActive->GetHandle() : platform::Handle<platform::GameObject>();
    _collider = collider ? MakeHandle(*collider) : platform::Handle<platform::Collider>();
}

void PopupRateInternetWatcher::Update() {
    // The state is polled, so a lost or regained connection shows on the next frame without any
    // event. Each of the three parts may be missing on its own.
    const bool online = !_internetConnection || _internetConnection->IsInternetExists();
    if (auto* on = _bgActive.Get()) on->SetActive(online);
    if (auto* off = _bgInActive.Get()) off->SetActive(!online);
    if (auto* collider = _collider.Get()) collider->SetEnabled(online);
}

}  // namespace framework
