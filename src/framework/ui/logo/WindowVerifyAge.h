#pragma once
// The user's age typed into a text field: offered while no age is stored. The field keeps the number in
// its plain decimal form (anything else clears it), the accept button works only while the field holds
// something, and accepting stores the age.

#include <string>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class COPPA;
class ITextInput;
class TextLabelInput;
class UniversalSprite;

namespace Logo::DefaultScreens {

class ButtonAcceptAge;

class WindowVerifyAge : public AbstractLogoWindow {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void Setup(platform::GameObject* window, TextLabelInput* inputField, ButtonAcceptAge* acceptButton);

    [[nodiscard]] bool NeedToShow() const override;
    void Show() override;
    void Hide() override;

    // Accepts the age shown (from the accept button).
    void Complete();
    [[nodiscard]] int AgeValue() const { return _ageValue; }

protected:
    void Awake() override;

private:
    void SetAge(int age, const std::string& text);
    void TextChangedHandler(const std::string& text);

    ITextInput* _textInput = nullptr;
    COPPA* _coppa = nullptr;
    platform::Handle<platform::GameObject> _window;
    platform::Handle<TextLabelInput> _inputField;
    platform::Handle<ButtonAcceptAge> _buttonAcceptAge;
    int _ageValue = 0;
    platform::Subscription _textChanged;
};

// The typed-age window's accept button: usable (and fully opaque) only while there is an age to accept.
class ButtonAcceptAge : public AbstractButton {
public:
    ButtonAcceptAge() = default;
    ButtonAcceptAge(WindowVerifyAge* window, UniversalSprite* sprite);

    void SetState(bool on);

protected:
    void ButtonAction() override;

private:
    platform::Handle<WindowVerifyAge> _window;
    platform::Handle<UniversalSprite> _sprite;
};

}  // namespace Logo::DefaultScreens
}  // namespace framework
