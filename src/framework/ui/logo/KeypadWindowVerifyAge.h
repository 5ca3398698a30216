#pragma once
// The user's age entered on the age keypad: offered while no age is stored; the accept key works only
// while the keypad holds a digit, and accepting stores the age ("0" is an age too).

#include "framework/ui/logo/AbstractLogoWindow.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class GameObject;
}

namespace framework {

class COPPA;

namespace Logo::DefaultScreens::Age {

class AgeAcceptButton;
class AgeInputView;

class WindowVerifyAge : public AbstractLogoWindow {
public:
    void Inject(platform::Container& container) override;
    // Scene data.
    void Setup(platform::GameObject* window, AgeInputView* view, AgeAcceptButton* acceptButton);

    [[nodiscard]] bool NeedToShow() const override;
    void Show() override;
    void Hide() override;

    // Accepts the age on the keypad (from the accept key; spelled so).
    void Compete();

private:
    COPPA* _coppa = nullptr;
    platform::Handle<platform::GameObject> _window;
    platform::Handle<AgeInputView> _ageInputView;
    platform::Handle<AgeAcceptButton> _ageAcceptButton;
    platform::Subscription _valueChanged;
};

}  // namespace Logo::DefaultScreens::Age
}  // namespace framework
