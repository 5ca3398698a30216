#pragma once
// A button of a radio group that selects by id rather than by index: a tap announces the button; the
// group decides which look each button shows.

#include "framework/ui/AbstractButton.h"
#include "platform/Event.h"

namespace framework::ui {

template <class T>
class AbstractRadioButton : public AbstractButton {
public:
    platform::Event<AbstractRadioButton&> OnClick;

    [[nodiscard]] const T& Id() const { return _id; }
    void SetId(T id) { _id = std::move(id); }  // scene data

    // Shows the on or the off look.
    virtual void SetState(bool state) = 0;

protected:
    void ButtonAction() override { OnClick.Raise(*this); }

private:
    T _id{};
};

}  // namespace framework::ui
