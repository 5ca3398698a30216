/*
 * Collects a control's touch components in Awake and relays the interface item's events to the
 * subclass. Awake must run before OnEnable, which subscribes through the handle stored there and
 * does nothing without it. The relays read the availability flag as they fire, so SetAvailability
 * needs no new subscription.
 */
#include "framework/ui/AbstractToucheObject.h"

#include "platform/Collider.h"
#include "platform/DragItem.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"

namespace framework {

platform::Collider* AbstractToucheObject::Collider() {
    if (!colliderLooked_) {
        // Set before the lookup, so an object without a collider is not searched again; one added
        // after the first call is not noticed.
        colliderLooked_ = true;
        if (auto* collider = GetGameObject().GetComponent<platform::Collider>()) collider_ = MakeHandle(*collider);
    }
    return collider_.Get();
}

void AbstractToucheObject::SetColliderState(bool state) {
    if (auto* collider = Collider()) collider->SetEnabled(state);
}

void AbstractToucheObject::SetAvailability(bool state) {
    availability_ = state;
    for (auto& item : tweenItems_)
        if (auto* p = item.Get()) p->SetEnabled(state);
    for (auto& item : dragItems_)
        if (auto* p = item.Get()) p->SetEnabled(state);
}

void AbstractToucheObject::Awake() {
    std::vector<platform::PressAnimation*> tweens;
    GetGameObject().GetComponentsInChildren(tweens);
    tweenItems_.clear();
    for (auto* t : tweens) tweenItems_.push_back(MakeHandle(*t));
    std::vector<platform::DragItem*> drags;
    GetGameObject().GetComponentsInChildren(drags);
    dragItems_.clear();
    for (auto* d : drags) dragItems_.push_back(MakeHandle(*d));
    if (auto* item = GetGameObject().GetComponent<platform::InterfaceItem>()) uiItem_ = MakeHandle(*item);
}

void AbstractToucheObject::OnEnable() {
    // Clearing first keeps a repeated enable from subscribing twice, which would run Action twice
    // for one click.
    itemEvents_.Clear();
    platform::InterfaceItem* item = uiItem_.Get();
    if (!item) return;
    itemEvents_ += item->OnDown.Subscribe([this] {
        if (availability_) Presed();
    });
    itemEvents_ += item->OnClick.Subscribe([this] {
        if (availability_) Action();
    });
    itemEvents_ += item->OnRelease.Subscribe([this] {
        if (availability_) Released();
    });
}

void AbstractToucheObject::OnDisable() { itemEvents_.Clear(); }

}  // namespace framework
