#pragma once
// Moves its object with the finger while its interface item is held, keeping the distance between the
// object and the touch point, so the object does not jump. Switching it off ends a running drag.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class Camera;
class InterfaceItem;
class InterfaceManager;

class DragItem : public Component {
public:
    void Inject(Container& container) override;
    void SetInterfaceManager(InterfaceManager* manager) { manager_ = manager; }
    // The item that starts a drag; by default the one on this object.
    void SetItem(InterfaceItem* item);
    [[nodiscard]] bool IsDragging() const { return dragging_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Connect();
    void BeginDrag();
    void Follow();
    void EndDrag(bool followLift);

    InterfaceManager* manager_ = nullptr;
    Handle<InterfaceItem> item_;
    bool itemSet_ = false;
    SubscriptionSet subscriptions_;
    Subscription follow_;
    Handle<Camera> camera_;
    Vec2 offset_{};
    bool dragging_ = false;
};

}  // namespace platform
