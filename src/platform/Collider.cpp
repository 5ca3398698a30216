/*
 * Tests world points against a box that follows its object's position, turn and scale. ToBox does
 * the shared work: it moves the point into the box's unturned frame, so the two hit tests only
 * compare coordinates with half extents. When ToBox gives nothing, there is no box to hit.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Transform.h"

namespace platform {

std::optional<Collider::LocalPoint> Collider::ToBox(Vec2 world) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    const float halfW = std::fabs(size_.x * scale.x) / 2;
    const float halfH = std::fabs(size_.y * scale.y) / 2;
    // An object scaled to nothing (a card shrinking away) has nothing left to hit.
    if (halfW <= 0 || halfH <= 0) return std::nullopt;
    const Vec3 centre = t.TransformPoint({offset_.x, offset_.y, 0});
    // Turning by the negative angle undoes the box's own turn: with the box at 90 degrees, a point
    // 2 above its centre becomes (2, 0).
    const float r = -t.WorldRotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return LocalPoint{dx * std::cos(r) - dy * std::sin(r), dx * std::sin(r) + dy * std::cos(r), halfW, halfH};
}

bool Collider::ContainsWorldPoint(Vec2 world) const {
    const auto p = ToBox(world);
    return p && std::fabs(p->x) <= p->halfW && std::fabs(p->y) <= p->halfH;
}

std::optional<float> Collider::PlanarDistance(Vec2 world) const {
    const auto p = ToBox(world);
    if (!p) return std::nullopt;
    const float outX = std::max(0.0f, std::fabs(p->x) - p->halfW);
    const float outY = std::max(0.0f, std::fabs(p->y) - p->halfH);
    return std::hypot(outX, outY);
}

float Collider::WorldDepth() const { return GetTransform().TransformPoint({offset_.x, offset_.y, 0}).z; }

}  // namespace platform
