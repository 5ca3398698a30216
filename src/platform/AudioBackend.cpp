/*
 * Subscribes Pump to the world's BeforeUpdate event; pump_ holds the subscription until Detach.
 */
#include "platform/AudioBackend.h"

#include "platform/World.h"

namespace platform {

void IAudioBackend::AttachTo(World& world) {
    pump_ = world.BeforeUpdate.Subscribe([this] { Pump(); });
}

}  // namespace platform
