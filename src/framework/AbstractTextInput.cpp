/*
 * Moves the keyboard focus between fields, telling the old field's listeners before the new one's.
 */
#include "framework/AbstractTextInput.h"

#include "framework/ui/AbstactTextInputListener.h"

namespace framework {

void AbstractTextInput::StartInput(AbstactTextInputListener* field, const std::string& startText, platform::KeyboardType) {
    if (auto* current = _currentTextInputListener.Get()) {
        // Cleared before the event, so a handler that calls Focused() gets null and not the field
        // losing the focus.
        _currentTextInputListener.Reset();
        onDeactivate_.Raise(current);
    }
    if (!field) return;
    _currentTextInputListener = platform::Component::MakeHandle(*field);
    _text = startText;
    onActivate_.Raise(field);
}

void AbstractTextInput::StopInput() {
    auto* current = _currentTextInputListener.Get();
    _currentTextInputListener.Reset();
    if (current) onDeactivate_.Raise(current);
}

}  // namespace framework
