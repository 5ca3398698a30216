/*
 * Forwards a component's look-ups and state changes to its owning object, which must be set first.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace platform {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    // An unchanged flag stops here, so the owner hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->WakeComponent(*this);
}

void Component::Destroy() {
    if (!destroyed_) GetWorld().QueueDestroy(*this);
}

}  // namespace platform
