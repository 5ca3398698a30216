#pragma once
#include "platform/Math.h"

namespace platform {

class GameObject;

// Local position, scale and rotation (degrees about each axis; only z turns a 2D picture), with the world
// values derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    [[nodiscard]] Vec3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }

    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Vec3 LossyScale() const;
    [[nodiscard]] float WorldRotationZ() const;

    // A point given in this transform's local space, in world space.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] GameObject& Owner() const { return *owner_; }
    [[nodiscard]] Transform* Parent() const;

private:
    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    Vec3 localEuler_{};
};

}  // namespace platform
