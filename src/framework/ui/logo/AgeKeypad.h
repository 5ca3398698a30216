#pragma once
// The age keypad: a view that keeps at most two digits (without a leading zero) and its buttons: a digit
// key, the reset key and the accept key, the last two with an active and an inactive look.

#include <string>

#include "framework/ui/AbstractButton.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace framework::Logo::DefaultScreens::Age {

class WindowVerifyAge;

class AgeInputView : public platform::Component {
public:
    explicit AgeInputView(platform::TextLabel* valueLabel = nullptr);

    platform::Event<> OnValueChanged;

    // Appends a digit while the value holds fewer than two characters; "0" then "7" gives "7".
    void PickNumber(int digit);
    void SetValue(const std::string& text);
    void Reset() { SetValue(""); }

    [[nodiscard]] bool IsEmpty() const { return _value.empty(); }
    // The value as a number, 0 when it does not parse.
    [[nodiscard]] int Value() const;
    [[nodiscard]] const std::string& Text() const { return _value; }

private:
    std::string _value;
    platform::Handle<platform::TextLabel> _valueLabel;
};

// Shows one look or the other and takes touches only while on.
class AgeStateButton : public AbstractButton {
public:
    void SetLooks(platform::GameObject* active, platform::GameObject* inactive);
    void SetState(bool on);

private:
    platform::Handle<platform::GameObject> _active;
    platform::Handle<platform::GameObject> _inactive;
};

class AgeInputButton : public AbstractButton {
public:
    AgeInputButton(AgeInputView* view, int number);

protected:
    void ButtonAction() override;

private:
    platform::Handle<AgeInputView> _ageInputView;
    int _number = 0;
};

class AgeResetButton : public AgeStateButton {
public:
    explicit AgeResetButton(AgeInputView* view);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ButtonAction() override;

private:
    platform::Handle<AgeInputView> _ageInputView;
    platform::Subscription _valueChanged;
};

class AgeAcceptButton : public AgeStateButton {
public:
    explicit AgeAcceptButton(WindowVerifyAge* window);

protected:
    void ButtonAction() override;

private:
    platform::Handle<WindowVerifyAge> _windowVerifyAge;
};

// A keypad part with no behaviour.
class AgeNumbersScrollController : public platform::Component {};

}  // namespace framework::Logo::DefaultScreens::Age
