#pragma once
// Points and boxes in design pixels: the 1x pixel grid of a sprite, origin at its top-left corner, y down.

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline Vec2 operator*(float k, Vec2 a) { return {a.x * k, a.y * k}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Abs(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline Vec2 Max(Vec2 a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }
inline Vec2 Rotated(Vec2 a, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// The point at `angle` on a circle; angles turn clockwise on screen because y points down.
inline Vec2 OnCircle(Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// An axis-aligned box; the shapes keep one so a fill only visits the pixels it can touch.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Box Everything() {
        constexpr float big = 1e7f;
        return {-big, -big, big, big};
    }
    static Box Around(Vec2 c, Vec2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }
    [[nodiscard]] Box Expanded(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    [[nodiscard]] Box Moved(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    [[nodiscard]] Box Joined(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    [[nodiscard]] Box Cut(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

}  // namespace art
