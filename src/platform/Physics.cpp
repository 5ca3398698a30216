/*
 * Finds the colliders a sphere touches while moving along z. It gathers the active colliders from
 * the lasting objects and then the active scene, drops those outside the mask, the radius or the
 * distance, and sorts the rest by distance.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"

namespace platform {

namespace {

// The range is checked first, because shifting a 32-bit mask by a negative count or by 32 and more
// is undefined.
bool InMask(LayerMask mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

// An inactive or destroyed object hides its whole subtree. Parents come before their children, an
// order the stable sort later keeps for equal distances.
void CollectColliders(const GameObject& object, std::vector<Collider*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (auto* collider : object.GetComponents<Collider>())
        if (collider->IsActiveAndEnabled()) out.push_back(collider);
    for (auto& child : object.Children()) CollectColliders(*child, out);
}

}  // namespace

std::vector<SphereCastHit> Physics::SphereCastAll(const World& world, Vec3 origin, float radius, float maxDistance,
                                                  LayerMask layerMask) {
    std::vector<Collider*> colliders;
    for (auto& root : world.LastingObjects()) CollectColliders(*root, colliders);
    if (Scene* scene = world.ActiveScene())
        for (auto& root : scene->Roots()) CollectColliders(*root, colliders);

    std::vector<SphereCastHit> hits;
    for (Collider* collider : colliders) {
        if (!InMask(layerMask, collider->GetGameObject().Layer())) continue;
        const auto apart = collider->PlanarDistance({origin.x, origin.y});
        if (!apart || *apart > radius) continue;
        // The sphere meets the box's plane this far before its centre reaches it.
        const float reach = std::sqrt(radius * radius - *apart * *apart);
        // With radius 5 and a box 3 off the line, reach is 4: a box 10 ahead is hit at 6, one 2
        // ahead at 0, and one 5 behind is skipped.
        const float ahead = collider->WorldDepth() - origin.z;
        if (ahead < -reach) continue;
        const float distance = std::max(0.0f, ahead - reach);
        if (distance > maxDistance) continue;
        hits.push_back({collider, distance});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const SphereCastHit& a, const SphereCastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace platform
