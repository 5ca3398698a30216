/*
 * Keeps a list of blocking owners and passes the resulting on/off state to the interface manager.
 */
#include "framework/ui/InputBlockManager.h"

#include <algorithm>

#include "platform/InterfaceManager.h"

namespace framework {

bool InputBlockManager::IsBlockedBy(const void* owner) const {
    return std::find(blockers_.begin(), blockers_.end(), owner) != blockers_.end();
}

void InputBlockManager::SetInputState(const void* owner, bool state) {
    auto it = std::find(blockers_.begin(), blockers_.end(), owner);
    if (!state) {
        // An owner is listed once, so a single lift ends its block however often it asked.
        if (it != blockers_.end()) return;
        blockers_.push_back(owner);
    } else {
        if (it == blockers_.end()) return;
        blockers_.erase(it);
    }
    interfaceManager_->SetInputEnabled(IsInputEnabled());
}

}  // namespace framework
