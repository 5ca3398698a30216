/*
 * Mirrors an on-screen keyboard into the focused text field by polling, since the device is only
 * ever asked for its state here. StartInput opens the device, Tick copies changed text and watches
 * for closing, and StopInput closes it from code.
 */
#include "framework/MobileTextInput.h"

#include "platform/Container.h"

namespace framework {

void MobileTextInput::Inject(platform::Container& container) {
    if (!device_) device_ = container.TryResolve<platform::IScreenKeyboard>();
}

bool MobileTextInput::KeyboardState() const { return _keyboard && device_ && device_->IsActive(); }

void MobileTextInput::StartInput(AbstactTextInputListener* field, const std::string& startText, platform::KeyboardType keyboardType) {
    if (!device_ || !device_->IsSupported()) return;
    // The base class gets the request even with a null field; only the keyboard is skipped then.
    AbstractTextInput::StartInput(field, startText, keyboardType);
    if (!field) return;
    platform::KeyboardOptions options;
    options.type = keyboardType;
    device_->Open(startText, options);
    _keyboard = true;
}

void MobileTextInput::StopInput() {
    if (!KeyboardState()) return;
    device_->SetActive(false);
    AbstractTextInput::StopInput();
}

void MobileTextInput::SetText(const std::string& text) {
    _text = text;
    if (KeyboardState()) device_->SetText(text);
}

void MobileTextInput::Tick() {
    if (!Focused()) return;
    if (KeyboardState() && device_->Text() != _text) {
        _text = device_->Text();
        OnInput().Raise(_text);
    }
    // Only a change from open to closed ends the input, so a field whose keyboard state stays the
    // same keeps its focus.
    const bool state = KeyboardState();
    if (state == _cachedKeyboardState) return;
    _cachedKeyboardState = state;
    if (state) return;
    AbstractTextInput::StopInput();
}

}  // namespace framework
