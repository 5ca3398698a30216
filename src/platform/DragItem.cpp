/*
 * Turns an item's press and release into a drag. Enabling connects the two handlers; a press
 * records the camera and offset and starts Follow on the manager's input updates, and a release or
 * disabling stops it.
 */
#include "platform/DragItem.h"

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/InterfaceManager.h"

namespace platform {

void DragItem::Inject(Container& container) { manager_ = container.TryResolve<InterfaceManager>(); }

void DragItem::SetItem(InterfaceItem* item) {
    item_ = item ? Component::MakeHandle(*item) : Handle<InterfaceItem>();
    // Keeps Awake from replacing this choice, even a null one, with the object's own item.
    itemSet_ = true;
    if (IsActiveAndEnabled()) Connect();
}

void DragItem::Awake() {
    if (itemSet_) return;
    if (auto* item = GetGameObject().GetComponent<InterfaceItem>()) item_ = Component::MakeHandle(*item);
}

void DragItem::Connect() {
    // Dropping the old handlers first means a reconnect never starts a drag twice for one press.
    subscriptions_.Clear();
    InterfaceItem* item = item_.Get();
    if (!item) return;
    subscriptions_ += item->OnDown.Subscribe([this] { BeginDrag(); });
    subscriptions_ += item->OnRelease.Subscribe([this] { EndDrag(true); });
}

void DragItem::OnEnable() { Connect(); }

void DragItem::OnDisable() {
    subscriptions_.Clear();
    EndDrag(false);
}

void DragItem::BeginDrag() {
    if (!manager_) return;
    Camera* camera = manager_->PressCamera();
    if (!camera) camera = manager_->CameraFor(GetGameObject());
    if (!camera) return;
    camera_ = Component::MakeHandle(*camera);
    const Vec2 touch = manager_->ScreenToWorld(*camera, manager_->PointerPixel());
    const Vec3 position = GetTransform().Position();
    // With the object at x = 5 and the touch at 3 the offset is 2, so a touch at 7 later puts the
    // object at 9.
    offset_ = {position.x - touch.x, position.y - touch.y};
    dragging_ = true;
    follow_ = manager_->OnInputUpdate.Subscribe([this] { Follow(); });
}

void DragItem::Follow() {
    Camera* camera = camera_.Get();
    if (!dragging_ || !manager_ || !camera) return;
    const Vec2 touch = manager_->ScreenToWorld(*camera, manager_->PointerPixel());
    const Vec3 position = GetTransform().Position();
    GetTransform().SetPosition({touch.x + offset_.x, touch.y + offset_.y, position.z});
}

void DragItem::EndDrag(bool followLift) {
    // Follow does nothing once dragging_ is false or the camera handle is cleared, so the last
    // move has to come before both.
    if (!dragging_) return;
    // The lift's own position counts.
    if (followLift) Follow();
    dragging_ = false;
    follow_.Reset();
    camera_.Reset();
}

}  // namespace platform
