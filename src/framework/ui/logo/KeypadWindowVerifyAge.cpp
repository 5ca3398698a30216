/*
 * Asks for an age when the build is not Premium and none is stored. Showing the window subscribes
 * to the keypad so that the accept button is on only while there is text; accepting stores the
 * number and ends the window, which hides it and drops the subscription. Injection must come
 * before the need check and before accepting, as both use the age store unchecked.
 */
#include "framework/ui/logo/KeypadWindowVerifyAge.h"

#include "framework/COPPA.h"
#include "framework/ui/logo/AgeKeypad.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework::Logo::DefaultScreens::Age {

void WindowVerifyAge::Inject(platform::Container& container) {
    AbstractLogoWindow::Inject(container);
    _coppa = &container.Resolve<COPPA>();
}

void WindowVerifyAge::Setup(platform::GameObject* window, AgeInputView* view, AgeAcceptButton* acceptButton) {
    _window = window ? window->GetHandle() : platform::Handle<platform::GameObject>{};
    _ageInputView = view ? MakeHandle(*view) : platform::Handle<AgeInputView>{};
    _ageAcceptButton = acceptButton ? MakeHandle(*acceptButton) : platform::Handle<AgeAcceptButton>{};
}

// Premium is tested first, so such a build does not consult the age store here.
bool WindowVerifyAge::NeedToShow() const { return !IsPremium() && !_coppa->AgeExists(); }

void WindowVerifyAge::Show() {
    if (auto* view = _ageInputView.Get())
        _valueChanged = view->OnValueChanged.Subscribe([this, view] {
            if (auto* accept = _ageAcceptButton.Get()) accept->SetState(!view->IsEmpty());
        });
    if (auto* window = _window.Get()) window->SetActive(true);
}

void WindowVerifyAge::Hide() {
    // Ending the window comes through here too, so the keypad no longer drives the accept button
    // once it is hidden.
    _valueChanged.Reset();
    if (auto* window = _window.Get()) window->SetActive(false);
}

void WindowVerifyAge::Compete() {
    // Stored before the window ends, so listeners of its end event already find the age; without a
    // keypad view the value is 0.
    _coppa->SetAge(_ageInputView.Get() ? _ageInputView.Get()->Value() : 0);
    End();
}

}  // namespace framework::Logo::DefaultScreens::Age
