#pragma once
// The keyboard text service: one for the whole app, ticked every frame. It owns the on-screen keyboard and
// knows which text field has the keyboard focus; it reports every change of the keyboard's text through
// OnInput, and the focus moving through OnActivate (the field that takes it) and OnDeactivate (the field
// that loses it). Fields (AbstactTextInputListener) ask for the focus with StartInput and take it only when
// OnActivate names them.

#include <string>

#include "platform/Event.h"
#include "platform/LifecycleHooks.h"
#include "platform/ScreenKeyboard.h"

namespace framework {

class AbstactTextInputListener;

class ITextInput : public platform::ITickable {
public:
    using FieldEvent = platform::Event<AbstactTextInputListener*>;

    [[nodiscard]] virtual platform::Event<const std::string&>& OnInput() = 0;
    [[nodiscard]] virtual FieldEvent& OnActivate() = 0;
    [[nodiscard]] virtual FieldEvent& OnDeactivate() = 0;

    // Gives the focus to the field and opens the keyboard with the start text.
    virtual void StartInput(AbstactTextInputListener* field, const std::string& startText, platform::KeyboardType keyboardType) = 0;
    // Closes the keyboard and takes the focus away.
    virtual void StopInput() = 0;
    // Replaces the text the keyboard holds.
    virtual void SetText(const std::string& text) = 0;

    // The field that has the focus, or none.
    [[nodiscard]] virtual AbstactTextInputListener* Focused() const = 0;
};

}  // namespace framework
