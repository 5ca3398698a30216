/*
 * Changes single coordinates of transforms, spaces out children, sets layers through a hierarchy
 * and builds curved movement tweens. The setters read the whole position, replace the named part
 * and write it back; those with Local in their name work relative to the parent, the others in
 * world space. Both AlignChilds functions share AlignChildren, which takes its objects from
 * GetChildsList, and MoveBySpline animates along the points that GetPathToPosition picks at
 * random.
 */
#include "framework/TransformExtensions.h"

#include "framework/SceneCameras.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Random.h"
#include "platform/TweenShortcuts.h"

namespace framework::TransformExtensions {

using platform::Transform;
using platform::Vec2;
using platform::Vec3;

void SetX(Transform& t, float x) {
    auto p = t.Position();
    t.SetPosition({x, p.y, p.z});
}
void SetY(Transform& t, float y) {
    auto p = t.Position();
    t.SetPosition({p.x, y, p.z});
}
void SetZ(Transform& t, float z) {
    auto p = t.Position();
    t.SetPosition({p.x, p.y, z});
}
void SetXY(Transform& t, float x, float y) {
    auto p = t.Position();
    t.SetPosition({x, y, p.z});
}
void SetXY(Transform& t, Vec2 p) { SetXY(t, p.x, p.y); }
void SetLocalX(Transform& t, float x) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}
void SetLocalY(Transform& t, float y) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
void SetLocalZ(Transform& t, float z) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}
void SetLocalXY(Transform& t, float x, float y) {
    auto p = t.LocalPosition();
    t.SetLocalPosition({x, y, p.z});
}
void SetLocalXY(Transform& t, Vec2 p) { SetLocalXY(t, p.x, p.y); }

void SetTopZ(Transform& t, const platform::Camera& camera) { SetZ(t, camera.GetTransform().Position().z + 1); }

// Lists direct children only, leaving out those destroyed but still attached. The pointers do not
// own the objects, so use them at once rather than storing them.
std::vector<platform::GameObject*> GetChildsList(const platform::GameObject& object, bool onlyActive) {
    std::vector<platform::GameObject*> out;
    for (auto& child : object.Children())
        if (!child->IsDestroyed() && (!onlyActive || child->ActiveSelf())) out.push_back(child.get());
    return out;
}

namespace {
void AlignChildren(platform::GameObject& object, float offset, bool onlyActive, bool byX) {
    auto children = GetChildsList(object, onlyActive);
    const float n = static_cast<float>(children.size());
    // Half the total span to the negative side: four children 2 apart start at (1 - 4) * 2 / 2 =
    // -3 and sit at -3, -1, 1 and 3. A single child lands on 0.
    float position = (1 - n) * offset / 2;
    for (auto* child : children) {
        if (byX)
            SetLocalX(child->GetTransform(), position);
        else
            SetLocalY(child->GetTransform(), position);
        position += offset;
    }
}
}  // namespace

void AlignChildsByX(platform::GameObject& object, float offset, bool onlyActive) { AlignChildren(object, offset, onlyActive, true); }
void AlignChildsByY(platform::GameObject& object, float offset, bool onlyActive) { AlignChildren(object, offset, onlyActive, false); }

// The object itself counts, so a root has depth 1.
int GetDepthLevel(const platform::GameObject& object) {
    int depth = 0;
    for (const platform::GameObject* o = &object; o; o = o->Parent()) ++depth;
    return depth;
}

platform::GameObject* InstantiateAsChild(platform::GameObject& object, platform::Container& container, std::string_view templatePath) {
    auto* copy = container.InstantiatePrefab(templatePath, &object);
    if (!copy) return nullptr;
    // Overrides the scale and position the template came with; its rotation is left alone.
    copy->GetTransform().SetLocalScale(Vec3::One());
    copy->GetTransform().SetLocalPosition({});
    return copy;
}

// The start point is not in the result. From (0, 0) to (4, 2) with s = 0.5, the midpoint (2, 1)
// moves to (2, 1.5) for a positive r and (2, 0.5) otherwise. The shift is a share of dy, so a path
// between equal heights stays straight.
std::vector<Vec3> GetPathToPosition(const Transform& t, Vec3 target, platform::Random& random) {
    // Only the sign of r matters. Each call makes two draws in this order, which a repeatable
    // random sequence depends on.
    const float r = random.Range(-1.0f, 1.0f);
    const float s = random.Range(0.5f, 1.0f);
    const Vec3 start = t.Position();
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float sign = r > 0 ? 1.0f : -1.0f;
    return {Vec3{start.x + dx / 2, start.y + dy / 2 + sign * (dy / 2) * s, target.z}, target};
}

void SetLayerRecursively(platform::GameObject& object, int layer) {
    object.SetLayer(layer);
    // Unlike GetChildsList, this filters nothing, so inactive children get the layer too.
    for (auto& child : object.Children()) SetLayerRecursively(*child, layer);
}

bool SetLayerRecursively(platform::GameObject& object, std::string_view layerName) {
    const auto layer = platform::Layers::FromName(layerName);
    // The name is looked up before any object is touched, so a failure cannot leave the hierarchy
    // half changed.
    if (!layer) return false;
    SetLayerRecursively(object, *layer);
    return true;
}

bool SetTopZ(Transform& t, platform::Container& sceneContainer) {
    auto* cameras = sceneContainer.TryResolve<SceneCameras>();
    const platform::Camera* camera = cameras ? cameras->MainCamera().Camera() : nullptr;
    if (!camera) return false;
    SetTopZ(t, *camera);
    return true;
}

platform::Tween MoveBySpline(Transform& t, platform::TweenEngine& engine, platform::Random& random, Vec3 endPoint, double seconds) {
    // The midpoint takes its z from the target, so giving the target the transform's own z keeps
    // the whole path at one depth.
    const Vec3 end{endPoint.x, endPoint.y, t.Position().z};
    return platform::MovePath(engine, t, GetPathToPosition(t, end, random), seconds, 10);
}

}  // namespace framework::TransformExtensions
