#pragma once
// A button of the cross-promotion canvas: a click runs the action the canvas wired to it. An
// uninteractable button keeps its look but takes no touches.

#include <functional>

#include "framework/ui/AbstractButton.h"

namespace pymo::crosspromo {

class CrosspromoActionButton : public framework::AbstractButton {
public:
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    void SetInteractable(bool interactable) { SetAvailability(interactable); }
    [[nodiscard]] bool Interactable() const { return Availability(); }

protected:
    void ButtonAction() override {
        if (_action) _action();
    }

private:
    std::function<void()> _action;
};

}  // namespace pymo::crosspromo
