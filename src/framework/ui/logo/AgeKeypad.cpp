/*
 * Digit keys and the reset key change the text held by the view, which updates its label and
 * raises an event on each change. The reset button listens to that event while enabled and is on
 * only when there is text; the accept button passes its press to the age window. Parts refer to
 * each other through handles checked at each use, so a button without its partner does nothing.
 */
#include "framework/ui/logo/AgeKeypad.h"

#include <charconv>

#include "framework/ui/logo/KeypadWindowVerifyAge.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

namespace framework::Logo::DefaultScreens::Age {

AgeInputView::AgeInputView(platform::TextLabel* valueLabel) {
    if (valueLabel) _valueLabel = platform::Component::MakeHandle(*valueLabel);
}

void AgeInputView::PickNumber(int digit) {
    if (_value.size() >= 2) return;
    // The digit must be 0 to 9: a larger number would add several characters at once and pass the
    // limit checked above.
    std::string value = _value + std::to_string(digit);
    // A leading zero gives way to the next digit: "0" then "7" gives "7", and "0" then "0" stays
    // "0".
    if (value.size() == 2 && value.front() == '0') value.erase(0, 1);
    SetValue(value);
}

void AgeInputView::SetValue(const std::string& text) {
    // Stored before the event, because listeners read the view again to learn whether it is empty.
    _value = text;
    if (auto* label = _valueLabel.Get()) label->SetText(text);
    OnValueChanged.Raise();
}

int AgeInputView::Value() const {
    int value = 0;
    const auto [at, error] = std::from_chars(_value.data(), _value.data() + _value.size(), value);
    // The whole text must be a number: "12" gives 12, while an empty text fails to parse and "1a"
    // stops early, so both give 0.
    return error == std::errc() && at == _value.data() + _value.size() ? value : 0;
}

void AgeStateButton::SetLooks(platform::GameObject* active, platform::GameObject* inactive) {
    _active = active ? active->GetHandle() : platform::Handle<platform::GameObject>{};
    _inactive = inactive ? inactive->GetHandle() : platform::Handle<platform::GameObject>{};
}

void AgeStateButton::SetState(bool on) {
    if (auto* look = _active.Get()) look->SetActive(on);
    if (auto* look = _inactive.Get()) look->SetActive(!on);
    // The collider follows the look, so the inactive look takes no touches.
    SetColliderState(on);
}

AgeInputButton::AgeInputButton(AgeInputView* view, int number) : _number(number) {
    if (view) _ageInputView = platform::Component::MakeHandle(*view);
}

void AgeInputButton::ButtonAction() {
    if (auto* view = _ageInputView.Get()) view->PickNumber(_number);
}

AgeResetButton::AgeResetButton(AgeInputView* view) {
    if (view) _ageInputView = platform::Component::MakeHandle(*view);
}

void AgeResetButton::OnEnable() {
    AgeStateButton::OnEnable();
    if (auto* view = _ageInputView.Get())
        _valueChanged = view->OnValueChanged.Subscribe([this, view] { SetState(!view->IsEmpty()); });
}

void AgeResetButton::OnDisable() {
    AgeStateButton::OnDisable();
    // The callback holds this button, so the subscription must not outlast its enabled time.
    _valueChanged.Reset();
}

void AgeResetButton::ButtonAction() {
    // Clearing raises the view's event, which in turn switches this button off through its own
    // subscription.
    if (auto* view = _ageInputView.Get()) view->Reset();
}

AgeAcceptButton::AgeAcceptButton(WindowVerifyAge* window) {
    if (window) _windowVerifyAge = platform::Component::MakeHandle(*window);
}

void AgeAcceptButton::ButtonAction() {
    if (auto* window = _windowVerifyAge.Get()) window->Compete();
}

}  // namespace framework::Logo::DefaultScreens::Age
