#include "platform/Collider.h"

#include <cmath>
#include <numbers>

#include "platform/Transform.h"

namespace platform {

bool Collider::ContainsWorldPoint(Vec2 world) const {
    if (!IsActiveAndEnabled()) return false;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const float halfW = std::fabs(size_.x * scale.x) / 2;
    const float halfH = std::fabs(size_.y * scale.y) / 2;
    // An object scaled to nothing (a card shrinking away) has nothing left to hit.
    if (halfW <= 0 || halfH <= 0) return false;
    const Vec3 centre = t.TransformPoint({offset_.x, offset_.y, 0});
    const float r = -t.WorldRotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    const float lx = dx * std::cos(r) - dy * std::sin(r);
    const float ly = dx * std::sin(r) + dy * std::cos(r);
    return std::fabs(lx) <= halfW && std::fabs(ly) <= halfH;
}

float Collider::WorldDepth() const { return GetTransform().TransformPoint({offset_.x, offset_.y, 0}).z; }

}  // namespace platform
