#pragma once
// Index-based radio buttons: at most one of the listed buttons is on; the value is its index.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace framework {

class RadioButton;

class RadioGroup : public platform::Component {
public:
    platform::Event<> OnValueChanged;

    // Scene data: the buttons in index order and the index picked at start.
    void SetRadioButtons(std::vector<platform::Handle<RadioButton>> buttons) { _radioButtons = std::move(buttons); }
    void SetStartValue(int value) { _value = value; }

    [[nodiscard]] int Value() const { return _value; }

    // Switches the button that is on off; a valid index then switches its button on and becomes the value.
    // Another index leaves every button off and the value as it was.
    void PickValue(int index);
    // None picks nothing; a button of another group is ignored. Either of the first two announces itself.
    void PickRadioButton(RadioButton* button);

    [[nodiscard]] RadioButton* GetCurrentButton() const;
    template <class T>
    [[nodiscard]] T* GetCurrentButton() const {
        return dynamic_cast<T*>(GetCurrentButton());
    }

protected:
    void Awake() override;

private:
    int _value = 0;
    std::vector<platform::Handle<RadioButton>> _radioButtons;
    platform::Handle<RadioButton> _activeRadioButton;
};

}  // namespace framework
