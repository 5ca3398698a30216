/*
 * Builds the paints that fills use: small functions that take a point and return its colour. Each
 * captures its arguments by value, so a paint can outlive the call that made it. The two linear
 * gradients share Along, which turns a point into a position from 0 to 1.
 */
#include "Paint.h"

namespace art {
namespace {

float Along(Vec2 p0, Vec2 p1, Vec2 p) {
    const Vec2 d = p1 - p0;
    const float len2 = Dot(d, d);
    // Coinciding end points give 0 instead of a division by zero, so Linear then paints c0
    // everywhere.
    return len2 > 0 ? Clamp01(Dot(p - p0, d) / len2) : 0.0f;
}

}  // namespace

Paint Solid(Rgba colour) {
    return [colour](Vec2) { return colour; };
}

Paint Linear(Vec2 p0, Rgba c0, Vec2 p1, Rgba c1) {
    return [=](Vec2 p) { return Mix(c0, c1, Along(p0, p1, p)); };
}

Paint LinearStops(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops) {
    // At least one stop is needed, since front() and back() are read unchecked.
    return [p0, p1, stops = std::move(stops)](Vec2 p) {
        const float t = Along(p0, p1, p);
        if (t <= stops.front().first) return stops.front().second;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].first) {
                const float span = stops[i].first - stops[i - 1].first;
                // Two stops at one position make a hard edge.
                return Mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
            }
        }
        return stops.back().second;
    };
}

Paint Radial(Vec2 centre, float radius, Rgba c0, Rgba c1) {
    // The radius must not be zero, as it divides.
    return [=](Vec2 p) { return Mix(c0, c1, Clamp01(Length(p - centre) / radius)); };
}

}  // namespace art
