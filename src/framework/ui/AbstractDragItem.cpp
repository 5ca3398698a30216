/*
 * Turns press and release into a drag flag with StartDrag and EndDrag around it, and calls OnDrag
 * on each update in between.
 */
#include "framework/ui/AbstractDragItem.h"

#include "platform/DragItem.h"
#include "platform/GameObject.h"

namespace framework {

void AbstractDragItem::DragEnabled(bool value) {
    _isDragAvalibal = value;
    SetColliderState(value);
    if (auto* drag = _dragItem.Get()) drag->SetEnabled(value);
}

void AbstractDragItem::Awake() {
    AbstractToucheObject::Awake();
    if (auto* drag = GetGameObject().GetComponent<platform::DragItem>()) _dragItem = MakeHandle(*drag);
}

void AbstractDragItem::Update() {
    if (_isDrag) OnDrag();
}

void AbstractDragItem::Presed() {
    _isDrag = true;
    StartDrag();
}

void AbstractDragItem::Released() {
    // Cleared first, so EndDrag already sees IsDrag as false.
    _isDrag = false;
    EndDrag();
}

}  // namespace framework
