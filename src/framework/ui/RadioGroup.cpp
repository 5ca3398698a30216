/*
 * Keeps the active button and its index in step. A tap reaches PickRadioButton, which finds the
 * index, lets PickValue switch the buttons and then raises the event. PickValue itself raises
 * nothing, so the starting pick in Awake is silent.
 */
#include "framework/ui/RadioGroup.h"

#include <algorithm>

#include "framework/ui/RadioButton.h"

namespace framework {

void RadioGroup::Awake() {
    for (auto& button : _radioButtons)
        if (auto* b = button.Get()) b->RegisterGroup(*this);
    PickValue(_value);
}

void RadioGroup::PickValue(int index) {
    if (auto* active = _activeRadioButton.Get()) active->Deactivate();
    // Cleared before the checks, so an early return leaves no current button.
    _activeRadioButton.Reset();
    if (index < 0 || static_cast<std::size_t>(index) >= _radioButtons.size()) return;
    RadioButton* button = _radioButtons[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    button->Activate();
    _activeRadioButton = MakeHandle(*button);
    _value = index;
}

void RadioGroup::PickRadioButton(RadioButton* button) {
    if (!button) {
        PickValue(-1);
        OnValueChanged.Raise();
        return;
    }
    // The pointer is non-null here, so an empty handle can't match.
    auto it = std::find_if(_radioButtons.begin(), _radioButtons.end(), [&](const auto& h) { return h.Get() == button; });
    if (it == _radioButtons.end()) return;
    PickValue(static_cast<int>(it - _radioButtons.begin()));
    OnValueChanged.Raise();
}

RadioButton* RadioGroup::GetCurrentButton() const { return _activeRadioButton.Get(); }

}  // namespace framework
