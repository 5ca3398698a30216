/*
 * Plays a whole tap's events in order, leaving the pressed flag alone.
 */
#include "platform/InterfaceItem.h"

namespace platform {

void InterfaceItem::SimulateClick() {
    OnDown.Raise();
    OnUp.Raise();
    OnClick.Raise();
    OnRelease.Raise();
}

}  // namespace platform
