#pragma once
// A Catmull-Rom curve through points in 3D, open at both ends, walked at an even speed: a progress of 0.5
// is half its length from the start, measured with `resolution` steps per segment.

#include <vector>

#include "platform/Math.h"

namespace platform {

class CatmullRomPath {
public:
    // Fewer than two points make a path that stays at its only point (or at 0).
    explicit CatmullRomPath(std::vector<Vec3> points, int resolution = 10);

    // The point a share `progress` (0..1) of the length along.
    [[nodiscard]] Vec3 At(float progress) const;
    [[nodiscard]] float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // On segment `segment` (from point `segment` to the next) at its parameter `t` (0..1).
    [[nodiscard]] Vec3 OnSegment(int segment, float t) const;

private:
    std::vector<Vec3> points_;
    int resolution_;
    std::vector<float> lengths_;  // along the curve at every step, from 0
};

}  // namespace platform
