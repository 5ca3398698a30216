/*
 * Keeps three things in step through SetAge: the stored number, the text in the field and the
 * accept button's state. Show subscribes to the field's changes, each change is parsed and written
 * back in normal form, and the accept button calls Complete, which stores the number and ends the
 * window. Inject has to come before NeedToShow and Complete, as both use the age store without a
 * check.
 */
#include "framework/ui/logo/WindowVerifyAge.h"

#include <charconv>
#include <cstdint>

#include "framework/COPPA.h"
#include "framework/ITextInput.h"
#include "framework/ui/TextLabelInput.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework::Logo::DefaultScreens {

namespace {
// A 32-bit decimal integer and nothing else.
std::optional<std::int32_t> ParseAge(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: from_chars reports an error for empty or out-of-range text, but for
    // "12a" it succeeds with 12 and merely stops at the "a".
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}
}  // namespace

void WindowVerifyAge::Inject(platform::Container& container) {
    AbstractLogoWindow::Inject(container);
    _textInput = container.TryResolve<ITextInput>();
    _coppa = &container.Resolve<COPPA>();
}

void WindowVerifyAge::Setup(platform::GameObject* window, TextLabelInput* inputField, ButtonAcceptAge* acceptButton) {
    _window = window ? window->GetHandle() : platform::Handle<platform::GameObject>{};
    _inputField = inputField ? MakeHandle(*inputField) : platform::Handle<TextLabelInput>{};
    _buttonAcceptAge = acceptButton ? MakeHandle(*acceptButton) : platform::Handle<ButtonAcceptAge>{};
}

void WindowVerifyAge::Awake() {
    if (auto* window = _window.Get()) window->SetActive(false);
    if (auto* button = _buttonAcceptAge.Get()) button->SetState(false);
    SetAge(0, "");
}

bool WindowVerifyAge::NeedToShow() const { return !IsPremium() && !_coppa->AgeExists(); }

void WindowVerifyAge::SetAge(int age, const std::string& text) {
    _ageValue = age;
    // Goes by the text and not the number, because age 0 stands both for a typed "0", which may be
    // accepted, and for an empty field, which may not.
    if (auto* button = _buttonAcceptAge.Get()) button->SetState(!text.empty());
    if (auto* field = _inputField.Get()) field->Text(text);
    if (_textInput) _textInput->SetText(text);
}

void WindowVerifyAge::Show() {
    if (auto* window = _window.Get()) window->SetActive(true);
    if (auto* field = _inputField.Get()) {
        _textChanged = field->OnTextChanged.Subscribe([this](const std::string& text) { TextChangedHandler(text); });
        field->Activate();
    }
}

void WindowVerifyAge::TextChangedHandler(const std::string& text) {
    // Writing the number back normalises the text: "007" becomes 7 and is shown as "7".
    if (const auto age = ParseAge(text))
        SetAge(*age, std::to_string(*age));
    else
        SetAge(0, "");
}

void WindowVerifyAge::Complete() {
    // Unsubscribes first, so that a text change during StopInput can't alter the age about to be
    // stored. End comes last, once the age is in place, because it may hand over to the next
    // window.
    _textChanged.Reset();
    if (_textInput) _textInput->StopInput();
    _coppa->SetAge(_ageValue);
    End();
}

void WindowVerifyAge::Hide() {
    if (auto* window = _window.Get()) window->SetActive(false);
}

ButtonAcceptAge::ButtonAcceptAge(WindowVerifyAge* window, UniversalSprite* sprite) {
    if (window) _window = platform::Component::MakeHandle(*window);
    if (sprite) _sprite = platform::Component::MakeHandle(*sprite);
}

void ButtonAcceptAge::SetState(bool on) {
    // The collider is what blocks presses; the half opacity below only shows it.
    SetColliderState(on);
    if (auto* sprite = _sprite.Get()) (void)sprite->SetAlpha(on ? 1.0f : 0.5f, 0);
}

void ButtonAcceptAge::ButtonAction() {
    if (auto* window = _window.Get()) window->Complete();
}

}  // namespace framework::Logo::DefaultScreens
