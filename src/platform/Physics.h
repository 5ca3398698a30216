#pragma once
// Casts against the box colliders of the world. Boxes lie flat in the plane of their depth, so a sphere
// cast along the depth axis hits each box whose outline comes within the radius of the cast's line.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Math.h"

namespace platform {

class Collider;
class World;

using LayerMask = std::uint32_t;

struct SphereCastHit {
    Collider* collider = nullptr;
    // Along the cast, from the origin to where the sphere first touches the box; 0 when it touches at once.
    float distance = 0;
};

class Physics {
public:
    // Every layer but the second ("Ignore Raycast"), as casts use unless told otherwise.
    static constexpr LayerMask DefaultRaycastLayers = ~(LayerMask{1} << 2);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Sweeps a sphere from `origin` towards larger depth (away from the cameras), at most `maxDistance`,
    // against the active colliders on the layers of `layerMask`; nearest first, equal distances in scene
    // order. A box behind the sphere's start is not hit.
    [[nodiscard]] static std::vector<SphereCastHit> SphereCastAll(const World& world, Vec3 origin, float radius,
                                                                  float maxDistance = Infinity,
                                                                  LayerMask layerMask = DefaultRaycastLayers);
};

}  // namespace platform
