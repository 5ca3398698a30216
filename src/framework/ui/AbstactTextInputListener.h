#pragma once
// A text field of the sprite interface: a tap asks the keyboard text service for the focus; the field is
// activated only once the service names it (OnActivate), so a request the service did not grant leaves the
// field ready for the next tap, and only the focused field receives the keyboard's text. Every text, typed
// or set by code, passes FilterText; the field shows it (SetText, with the placeholder while it is empty)
// and announces each change once through OnTextChanged.

#include <optional>
#include <string>

#include "framework/ui/AbstractButton.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ScreenKeyboard.h"

namespace platform {
class GameObject;
}

namespace framework {

class ITextInput;

class AbstactTextInputListener : public AbstractButton {
public:
    platform::Event<const std::string&> OnTextChanged;
    platform::Event<> OnFocusEnable;
    platform::Event<> OnFocusDisable;

    void Inject(platform::Container& container) override;

    // Scene data.
    platform::KeyboardType _touchScreenKeyboardType = platform::KeyboardType::Default;
    void SetEmptyDisplayText(platform::GameObject* placeholder);

    // The field's text ("" until first set).
    [[nodiscard]] std::string Text() const { return _text.value_or(std::string()); }
    // Filters the text, shows it on the keyboard while the field has the focus, and when it changed stores,
    // shows and announces it.
    void Text(const std::string& value);

    // Asks for the focus (a tap does this); nothing when the field already has it.
    void Activate();
    // Drops the focus in the field's own view.
    void Deactivate();
    [[nodiscard]] bool IsActivated() const { return _activated; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ButtonAction() override { Activate(); }

    [[nodiscard]] virtual std::string FilterText(const std::string& text) { return text; }
    // Displays the text.
    virtual void SetText(const std::string& text) = 0;

private:
    void ServiceActivated(AbstactTextInputListener* field);
    void ShowPlaceholder();

    ITextInput* _textInput = nullptr;
    platform::Handle<platform::GameObject> _emptyDisplayText;
    bool _activated = false;
    std::optional<std::string> _text;
    platform::Subscription inputHandler_;
    platform::SubscriptionSet serviceEvents_;
};

}  // namespace framework
