/*
 * Computes a world position from an anchor point, a pixel offset and the camera's visible
 * rectangle, and moves the object there. The setters and Update all go through Place, which leaves
 * the object where it is when there is no camera. OnSetCamera is raised after placing, so
 * listeners find the object already moved.
 */
#include "framework/ui/CameraAnchor.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace framework {

void CameraAnchor::SetAnchorCamera(platform::Camera* camera) {
    camera_ = camera ? Component::MakeHandle(*camera) : platform::Handle<platform::Camera>();
    Place();
    OnSetCamera.Raise();
}

void CameraAnchor::SetAnchorPoint(AnchorPoint point) {
    anchorPoint_ = point;
    Place();
}

void CameraAnchor::SetAnchorOffsetPixels(platform::Vec2 offset) {
    offset_ = offset;
    Place();
}

platform::Rect CameraAnchor::CameraExtents() const {
    auto* camera = camera_.Get();
    if (!camera) return {};
    return camera->ScreenExtents(GetWorld().GetScreen());
}

std::optional<platform::Vec2> CameraAnchor::AnchorWorldPoint() const {
    if (!camera_) return std::nullopt;
    const platform::Rect view = CameraExtents();
    // The arithmetic relies on the enum's numbering: MiddleRight is 5, so column 5 % 3 = 2 gives x
    // plus the full width and row 5 / 3 = 1 gives y plus half the height.
    const int index = static_cast<int>(anchorPoint_);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // lower, middle, upper
    const float x = view.x + view.width * 0.5f * static_cast<float>(column);
    const float y = view.y + view.height * 0.5f * static_cast<float>(row);
    return platform::Vec2{x + offset_.x / platform::Camera::kPixelsPerUnit, y + offset_.y / platform::Camera::kPixelsPerUnit};
}

void CameraAnchor::Place() {
    auto point = AnchorWorldPoint();
    if (!point) return;
    auto& transform = GetTransform();
    const platform::Vec3 current = transform.Position();
    transform.SetPosition({point->x, point->y, current.z});
}

}  // namespace framework
