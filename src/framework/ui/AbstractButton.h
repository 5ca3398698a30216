#pragma once
// Base of every button of the sprite interface: a press runs ButtonPressed; a click plays "ui_click" (when
// the touch-sound flag is on and a sound service exists) and then runs ButtonAction.

#include "framework/ui/AbstractToucheObject.h"

namespace framework {

class IUiSounds;

class AbstractButton : public AbstractToucheObject {
public:
    static constexpr const char* kClickSound = "ui_click";

    void Inject(platform::Container& container) override;
    void SetUiSounds(IUiSounds* sounds) { uiSounds_ = sounds; }

    [[nodiscard]] bool TouchSound() const { return touchSound_; }
    void SetTouchSound(bool on) { touchSound_ = on; }

    // Runs ButtonAction alone: no sound, no availability test, no ButtonPressed.
    void SimulateClick() { ButtonAction(); }

protected:
    void Presed() override { ButtonPressed(); }
    void Action() override;
    void Released() override {}

    virtual void ButtonPressed() {}
    virtual void ButtonAction() {}

private:
    IUiSounds* uiSounds_ = nullptr;
    bool touchSound_ = true;
};

}  // namespace framework
