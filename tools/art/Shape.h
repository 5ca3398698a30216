#pragma once
// Signed-distance shapes: negative inside, positive outside, in design pixels. Union, intersection and
// subtraction give distances that are exact outside and good enough near the edge, which is all the
// coverage needs.

#include <functional>
#include <vector>

#include "Geometry.h"

namespace art {

class Shape {
public:
    using Field = std::function<float(Vec2)>;

    Shape() : field_([](Vec2) { return 1e7f; }), bounds_{0, 0, 0, 0} {}
    Shape(Field field, Box bounds) : field_(std::move(field)), bounds_(bounds) {}

    [[nodiscard]] float operator()(Vec2 p) const { return field_(p); }
    // Nothing outside this box is inside the shape.
    [[nodiscard]] const Box& Bounds() const { return bounds_; }

private:
    Field field_;
    Box bounds_;
};

// Primitives.
[[nodiscard]] Shape Circle(Vec2 centre, float radius);
[[nodiscard]] Shape Ellipse(Vec2 centre, Vec2 radii);
[[nodiscard]] Shape RoundRect(Vec2 centre, Vec2 half, float radius);
// Corner radii in the order top-left, top-right, bottom-right, bottom-left.
[[nodiscard]] Shape RoundRect4(Vec2 centre, Vec2 half, float tl, float tr, float br, float bl);
[[nodiscard]] Shape Capsule(Vec2 a, Vec2 b, float radius);
[[nodiscard]] Shape Polygon(std::vector<Vec2> points);
[[nodiscard]] Shape Triangle(Vec2 a, Vec2 b, Vec2 c);
// A star with `points` tips; `rotation` 0 puts a tip straight up.
[[nodiscard]] Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0);
// A heart `width` wide, centred on `centre`.
[[nodiscard]] Shape Heart(Vec2 centre, float width);
[[nodiscard]] Shape Ring(Vec2 centre, float radius, float thickness);
// A band along a circle from angle a0 to a1 (clockwise on screen, a1 > a0), with round ends.
[[nodiscard]] Shape Arc(Vec2 centre, float radius, float thickness, float a0, float a1);
// Everything on the side of the line through `point` that `inside` points to.
[[nodiscard]] Shape HalfPlane(Vec2 point, Vec2 inside);

// Combinations.
[[nodiscard]] Shape operator|(const Shape& a, const Shape& b);  // union
[[nodiscard]] Shape operator&(const Shape& a, const Shape& b);  // intersection
[[nodiscard]] Shape operator-(const Shape& a, const Shape& b);  // a without b
[[nodiscard]] Shape SmoothUnion(const Shape& a, const Shape& b, float k);
[[nodiscard]] Shape Offset(const Shape& s, float grow);          // negative shrinks
[[nodiscard]] Shape Outline(const Shape& s, float thickness);    // the band of that width along the edge
[[nodiscard]] Shape Translate(const Shape& s, Vec2 by);
[[nodiscard]] Shape Rotate(const Shape& s, Vec2 centre, float angle);
[[nodiscard]] Shape Scale(const Shape& s, Vec2 centre, float k);
[[nodiscard]] Shape MirrorX(const Shape& s, float axisX);

}  // namespace art
