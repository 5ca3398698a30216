#pragma once
// Base of the touch objects that a finger drags: the toolkit drag item on the same object moves it while
// held; a press starts the drag and the release ends it. Subclasses that override Awake or Update must call
// the base.

#include "framework/ui/AbstractToucheObject.h"
#include "platform/Handle.h"

namespace platform {
class DragItem;
}

namespace framework {

class AbstractDragItem : public AbstractToucheObject {
public:
    [[nodiscard]] virtual bool DragEnabled() const { return _isDragAvalibal; }
    // Also switches the collider and the toolkit drag item, so a locked item neither takes touches nor moves.
    virtual void DragEnabled(bool value);
    [[nodiscard]] bool IsDrag() const { return _isDrag; }

protected:
    void Awake() override;
    void Update() override;

    void Presed() override;
    void Action() override {}
    void Released() override;

    // Each frame while dragging.
    virtual void OnDrag() {}
    virtual void StartDrag() = 0;
    virtual void EndDrag() = 0;

    [[nodiscard]] platform::DragItem* ToolkitDragItem() const { return _dragItem.Get(); }

private:
    platform::Handle<platform::DragItem> _dragItem;
    bool _isDrag = false;
    bool _isDragAvalibal = true;
};

}  // namespace framework
