#pragma once
// Shrinks its object while an interface item is held and brings it back when the touch lets go. It follows
// the item set on it, else the nearest item on its own object or above. Switching it off puts the rest
// scale back at once.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class InterfaceItem;

class PressAnimation : public Component {
public:
    void SetItem(InterfaceItem* item);
    // Scale while pressed, as a factor of the rest scale.
    void SetPressedScale(Vec3 factor) { pressedFactor_ = factor; }
    [[nodiscard]] Vec3 PressedScale() const { return pressedFactor_; }
    // Seconds to reach either scale.
    void SetDuration(float seconds) { duration_ = seconds > 0 ? seconds : 0; }
    [[nodiscard]] bool IsPressedLook() const { return pressedLook_; }
    [[nodiscard]] Vec3 RestScale() const { return restScale_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Connect();
    void GoTo(bool pressed);

    Handle<InterfaceItem> item_;
    bool itemSet_ = false;
    SubscriptionSet subscriptions_;
    Vec3 pressedFactor_{0.9f, 0.9f, 0.9f};
    float duration_ = 0.1f;
    Vec3 restScale_ = Vec3::One();
    Vec3 from_ = Vec3::One();
    Vec3 to_ = Vec3::One();
    float elapsed_ = 0;
    bool animating_ = false;
    bool pressedLook_ = false;
};

}  // namespace platform
