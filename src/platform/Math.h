/*
 * Small float vectors with componentwise arithmetic, and the scalar helpers for blending and
 * comparing them.
 */
#pragma once
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3, Vec3) = default;
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// t is not clamped: 1.5 goes past b by half the distance.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A NaN fails both comparisons and comes back as NaN, so it must be caught before the call.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The tolerance is absolute, whatever the size of a and b.
inline bool NearlyEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

}  // namespace platform
