#include "platform/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
Vec3 Mix(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    // The uniform Catmull-Rom blend of the segment b..c with a and d as its outer control points.
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float p0, float p1, float p2, float p3) {
        return 0.5f * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z)};
}
float Distance(Vec3 a, Vec3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution) : points_(std::move(points)), resolution_(std::max(1, resolution)) {
    const int segments = static_cast<int>(points_.size()) - 1;
    if (segments < 1) return;
    lengths_.push_back(0.0f);
    Vec3 previous = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int step = 1; step <= resolution_; ++step) {
            const Vec3 p = OnSegment(s, static_cast<float>(step) / static_cast<float>(resolution_));
            lengths_.push_back(lengths_.back() + Distance(previous, p));
            previous = p;
        }
}

Vec3 CatmullRomPath::OnSegment(int segment, float t) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vec3 b = points_[static_cast<std::size_t>(segment)], c = points_[static_cast<std::size_t>(segment + 1)];
    // The points themselves, exactly, at the ends of a segment.
    if (t <= 0.0f) return b;
    if (t >= 1.0f) return c;
    // Open ends: the missing outer points mirror the neighbouring ones.
    const Vec3 a = segment > 0 ? points_[static_cast<std::size_t>(segment - 1)] : Vec3{2 * b.x - c.x, 2 * b.y - c.y, 2 * b.z - c.z};
    const Vec3 d = segment + 2 <= last ? points_[static_cast<std::size_t>(segment + 2)] : Vec3{2 * c.x - b.x, 2 * c.y - b.y, 2 * c.z - b.z};
    return Mix(a, b, c, d, t);
}

Vec3 CatmullRomPath::At(float progress) const {
    if (points_.empty()) return {};
    if (lengths_.size() < 2 || Length() <= 0.0f) return progress >= 1.0f ? points_.back() : points_.front();
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float wanted = progress * Length();
    // The step whose stretch holds the wanted length, then the parameter in proportion within it.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const auto step = static_cast<int>(std::clamp<std::ptrdiff_t>(it - lengths_.begin(), 1, static_cast<std::ptrdiff_t>(lengths_.size()) - 1));
    const float from = lengths_[static_cast<std::size_t>(step - 1)], to = lengths_[static_cast<std::size_t>(step)];
    const float within = to > from ? (wanted - from) / (to - from) : 1.0f;
    const int segment = (step - 1) / resolution_;
    const float t = (static_cast<float>((step - 1) % resolution_) + within) / static_cast<float>(resolution_);
    return OnSegment(segment, t);
}

}  // namespace platform
