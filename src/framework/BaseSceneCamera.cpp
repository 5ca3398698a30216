/*
 * Reaches the engine camera through a handle on each call and copes with that handle giving null.
 */
#include "framework/BaseSceneCamera.h"

#include "platform/GameObject.h"

namespace framework {

platform::Transform* BaseSceneCamera::Transform() const {
    auto* camera = _camera.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

void BaseSceneCamera::SetZoom(float zoom) {
    // Zero, a negative number or NaN becomes 1, and the result is kept even when no camera takes
    // it.
    _zoom = zoom > 0 ? zoom : 1.0f;
    if (auto* camera = _camera.Get()) camera->SetZoom(_zoom);
}

}  // namespace framework
