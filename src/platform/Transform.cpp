/*
 * Converts between local and world values by recursing through the parents until an object has
 * none. At each level a point is scaled, turned about z and then moved; the inverse undoes this
 * from the outermost parent inwards. No world value is stored, so a changed parent shows at the
 * next call.
 */
#include "platform/Transform.h"

#include <numbers>

#include "platform/GameObject.h"

namespace platform {
namespace {
Vec3 Rotate(Vec3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::Parent() const {
    auto* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = Rotate(scaled, localEuler_.z) + localPosition_;
    if (auto* parent = Parent()) return parent->TransformPoint(inParent);
    return inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = world;
    if (auto* parent = Parent()) inParent = parent->InverseTransformPoint(world);
    Vec3 v = Rotate(inParent - localPosition_, -localEuler_.z);
    // A zero scale cannot be undone; dividing by 1 instead avoids infinity and NaN.
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    return {v.x / safe(localScale_.x), v.y / safe(localScale_.y), v.z / safe(localScale_.z)};
}

Vec3 Transform::Position() const {
    if (auto* parent = Parent()) return parent->TransformPoint(localPosition_);
    return localPosition_;
}

// localPosition_ is in the parent's space, so the parent's inverse is applied and not this
// transform's own.
void Transform::SetPosition(Vec3 world) {
    if (auto* parent = Parent())
        localPosition_ = parent->InverseTransformPoint(world);
    else
        localPosition_ = world;
}

// Multiplies axis by axis and ignores rotation, so it is inexact under a turned parent with uneven
// scale.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    if (auto* parent = Parent()) {
        auto p = parent->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

float Transform::WorldRotationZ() const {
    float z = localEuler_.z;
    if (auto* parent = Parent()) z += parent->WorldRotationZ();
    return z;
}

}  // namespace platform
