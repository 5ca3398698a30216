#pragma once
// Base of every touchable control: maps the interface item on its own object onto Presed (down), Action
// (click) and Released (release), each run only while the availability flag is on (tested at each event).
// Subclasses that override Awake, OnEnable or OnDisable must call the base.

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {
class Collider;
class DragItem;
class InterfaceItem;
class PressAnimation;
}  // namespace platform

namespace framework {

class AbstractToucheObject : public platform::Component {
public:
    // The collider of the object, looked up on first use and kept.
    [[nodiscard]] platform::Collider* Collider();
    // Switches the hit area on or off: how a control locks itself against touches while it stays visible.
    void SetColliderState(bool state);
    // Also switches the press animations and drag items found at creation, so an unavailable control
    // neither reacts, nor animates, nor drags.
    void SetAvailability(bool state);
    [[nodiscard]] bool Availability() const { return availability_; }
    [[nodiscard]] platform::InterfaceItem* UiItem() const { return uiItem_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Presed() = 0;
    virtual void Action() = 0;
    virtual void Released() = 0;

private:
    platform::Handle<platform::InterfaceItem> uiItem_;
    std::vector<platform::Handle<platform::PressAnimation>> tweenItems_;
    std::vector<platform::Handle<platform::DragItem>> dragItems_;
    bool availability_ = true;
    platform::Handle<platform::Collider> collider_;
    bool colliderLooked_ = false;
    platform::SubscriptionSet itemEvents_;
};

}  // namespace framework
