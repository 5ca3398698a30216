#pragma once
// The set of owners that hold interface input off. Input is on exactly while nobody blocks it; only a
// change to the set touches the interface manager's global switch.

#include <vector>

namespace platform {
class InterfaceManager;
}

namespace framework {

class InputBlockManager {
public:
    explicit InputBlockManager(platform::InterfaceManager& interfaceManager) : interfaceManager_(&interfaceManager) {}

    [[nodiscard]] bool IsInputEnabled() const { return blockers_.empty(); }
    // state false: `owner` blocks input; state true: it lifts its block. Owners are compared by identity.
    void SetInputState(const void* owner, bool state);
    [[nodiscard]] bool IsBlockedBy(const void* owner) const;

private:
    platform::InterfaceManager* interfaceManager_;
    std::vector<const void*> blockers_;
};

}  // namespace framework
