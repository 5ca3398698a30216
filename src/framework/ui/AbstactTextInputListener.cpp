/*
 * Keeps one text field in step with the shared text service. Activate only sends a request; the
 * service's activation event reaches every enabled field that has the service, switching the named
 * one on and the others off. While on, the field feeds the service's input into Text, the one path
 * that changes the stored text.
 */
#include "framework/ui/AbstactTextInputListener.h"

#include "framework/ITextInput.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void AbstactTextInputListener::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    _textInput = container.TryResolve<ITextInput>();
}

void AbstactTextInputListener::SetEmptyDisplayText(platform::GameObject* placeholder) {
    _emptyDisplayText = placeholder ? placeholder->GetHandle() : platform::Handle<platform::GameObject>();
}

void AbstactTextInputListener::Awake() {
    AbstractButton::Awake();
    ShowPlaceholder();
}

void AbstactTextInputListener::OnEnable() {
    AbstractButton::OnEnable();
    if (!_textInput) return;
    serviceEvents_ += _textInput->OnActivate().Subscribe([this](AbstactTextInputListener* field) { ServiceActivated(field); });
    serviceEvents_ += _textInput->OnDeactivate().Subscribe([this](AbstactTextInputListener* field) {
        if (field == this) Deactivate();
    });
}

void AbstactTextInputListener::OnDisable() {
    serviceEvents_.Clear();
    // The service's events are unsubscribed by now, so the field has to end its own focus here.
    Deactivate();
    // The keyboard of a field that went away closes with it.
    if (_textInput && _textInput->Focused() == this) _textInput->StopInput();
    AbstractButton::OnDisable();
}

void AbstactTextInputListener::Activate() {
    if (_activated || !_textInput) return;
    _textInput->StartInput(this, Text(), _touchScreenKeyboardType);
}

void AbstactTextInputListener::ServiceActivated(AbstactTextInputListener* field) {
    if (field != this) {
        Deactivate();
        return;
    }
    // A repeated activation of the same field must not raise OnFocusEnable twice.
    if (_activated) return;
    _activated = true;
    inputHandler_ = _textInput->OnInput().Subscribe([this](const std::string& text) { Text(text); });
    OnFocusEnable.Raise();
}

void AbstactTextInputListener::Deactivate() {
    if (!_activated) return;
    _activated = false;
    inputHandler_.Reset();
    OnFocusDisable.Raise();
}

void AbstactTextInputListener::Text(const std::string& value) {
    const std::string filtered = FilterText(value);
    // Sent before the equality test: if a filter cuts "12a" to the stored "12", nothing changes
    // here, yet the keyboard must still lose the "a".
    if (_activated && _textInput) _textInput->SetText(filtered);
    // _text holds nothing until the first call, so even a first "" is shown and announced.
    if (_text && *_text == filtered) return;
    _text = filtered;
    ShowPlaceholder();
    SetText(filtered);
    OnTextChanged.Raise(filtered);
}

void AbstactTextInputListener::ShowPlaceholder() {
    if (auto* placeholder = _emptyDisplayText.Get()) placeholder->SetActive(Text().empty());
}

}  // namespace framework
