#pragma once
// An item of the sprite interface: the interface manager turns touches on the collider of the same object
// into its events. For one tap: "down"; at a lift over the item "up", "click", "release". A touch that
// slides off raises "up" at once and only "release" at lift. A disabled item gets no touches (its collider
// still swallows them).

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {

class InterfaceManager;

class InterfaceItem : public Component {
public:
    Event<> OnDown;
    Event<> OnUp;
    Event<> OnClick;
    Event<> OnRelease;

    // "down", "up", "click", "release" at once, with no touch (the back key clicks items this way).
    void SimulateClick();

    // While set, a touch on any collider below this object presses this item too (a scrollable area's
    // background hears presses on its cards this way).
    void SetRegisterPressFromChildren(bool on) { registerPressFromChildren_ = on; }
    [[nodiscard]] bool RegistersPressFromChildren() const { return registerPressFromChildren_; }

    // Held by a touch right now.
    [[nodiscard]] bool IsPressed() const { return pressed_; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    friend class InterfaceManager;
    bool registerPressFromChildren_ = false;
    bool pressed_ = false;
};

}  // namespace platform
