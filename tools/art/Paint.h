#pragma once
// Colours (straight alpha, 0..1) and paints: what colour a fill has at a point.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Geometry.h"

namespace art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

[[nodiscard]] inline Rgba Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
[[nodiscard]] inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
[[nodiscard]] inline Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
[[nodiscard]] inline Rgba Lighter(Rgba c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
[[nodiscard]] inline Rgba Darker(Rgba c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

using Paint = std::function<Rgba(Vec2)>;

[[nodiscard]] Paint Solid(Rgba colour);
// From c0 at p0 to c1 at p1, flat beyond both ends.
[[nodiscard]] Paint Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1);
// Stops are positions 0..1 along p0 -> p1, in increasing order.
[[nodiscard]] Paint LinearStops(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops);
// From c0 at the centre to c1 at `radius`.
[[nodiscard]] Paint Radial(Vec2 centre, float radius, Rgba c0, Rgba c1);

}  // namespace art
