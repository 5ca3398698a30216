/*
 * Builds shapes as closures that map a point to a signed distance, paired with a box that encloses
 * the inside. Primitives work from captured numbers, while the combining and moving functions
 * capture copies of their operands and call them, so a finished shape is a tree of nested calls
 * run again for every point asked. A move takes the query point backwards into the operand's space
 * but takes the box forwards. Whoever changes a distance formula must keep its box large enough to
 * match. Coordinates have y growing downwards.
 */
#include "Shape.h"

#include <utility>

namespace art {
namespace {

// Zero counts as positive, so the result is never 0 and can't wipe out a distance it is multiplied
// with.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

// Needs at least one point, since front() of an empty vector is undefined.
Box BoundsOf(const std::vector<Vec2>& points) {
    Box b{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vec2& p : points) b = b.Joined({p.x, p.y, p.x, p.y});
    return b;
}

}  // namespace

Shape Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return Length(p - c) - r; }, Box::Around(c, {r, r}));
}

Shape Ellipse(Vec2 c, Vec2 r) {
    return Shape(
        [c, r](Vec2 p) {
            const Vec2 q = p - c;
            // k0 is 1 on the edge, and dividing by k1 turns the excess into pixels. It is exact on
            // the axes and approximate elsewhere: radii 4 and 2 with q = (6, 0) give k0 = 1.5, k1
            // = 0.375 and a distance of 2.
            const float k0 = Length({q.x / r.x, q.y / r.y});
            const float k1 = Length({q.x / (r.x * r.x), q.y / (r.y * r.y)});
            // At the centre both lengths are 0 and the formula would be 0/0; the nearest edge
            // there is one smaller radius away.
            if (k1 < 1e-6f) return -std::min(r.x, r.y);
            return k0 * (k0 - 1.0f) / k1;
        },
        Box::Around(c, r));
}

Shape RoundRect(Vec2 c, Vec2 half, float radius) { return RoundRect4(c, half, radius, radius, radius, radius); }

Shape RoundRect4(Vec2 c, Vec2 half, float tl, float tr, float br, float bl) {
    // A corner radius can't exceed the shorter half side, or its arc would run past the middle:
    // half sizes 55 and 44 with radius 60 give 44.
    const float limit = std::min(half.x, half.y);
    tl = std::min(tl, limit), tr = std::min(tr, limit), br = std::min(br, limit), bl = std::min(bl, limit);
    return Shape(
        [=](Vec2 p) {
            const Vec2 d = p - c;
            const float r = d.x < 0 ? (d.y < 0 ? tl : bl) : (d.y < 0 ? tr : br);
            // q is measured from the centre of the nearest corner's arc. If both parts are
            // positive the arc decides, otherwise a straight side does: half 10 by 5, radius 2 and
            // d = (13, 0) give q = (5, -3) and a distance of 3.
            const Vec2 q = Abs(d) - half + Vec2{r, r};
            return std::min(std::max(q.x, q.y), 0.0f) + Length(Max(q, 0.0f)) - r;
        },
        Box::Around(c, half));
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return Shape(
        [a, b, radius](Vec2 p) {
            const Vec2 pa = p - a, ba = b - a;
            const float len2 = Dot(ba, ba);
            // The projection of p on the segment, held to its ends, which makes the caps round.
            // When a equals b there is no direction to project on, and h = 0 leaves a circle.
            const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
            return Length(pa - ba * h) - radius;
        },
        Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Expanded(radius));
}

Shape Polygon(std::vector<Vec2> v) {
    // Taken before the capture below moves v away. Neighbouring points, the last and first
    // included, must differ, because an edge's squared length is a divisor.
    const Box bounds = BoundsOf(v);
    return Shape(
        [v = std::move(v)](Vec2 p) {
            float d = Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            const std::size_t n = v.size();
            // j trails i and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
                d = std::min(d, Dot(b, b));
                // Tests whether the edge crosses the horizontal ray from p. One end compares with
                // >= and the other with <, so a vertex shared by two edges isn't counted twice. An
                // odd number of crossings leaves s negative, whichever way the points wind.
                const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
        },
        bounds);
}

Shape Triangle(Vec2 a, Vec2 b, Vec2 c) { return Polygon({a, b, c}); }

Shape Star(Vec2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts a quarter turn back, which is up, and alternates tips and notches: 5 points give
        // 10 vertices 36 degrees apart. At least one point is needed, or the polygon is empty.
        const float angle = rotation - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        v.push_back(OnCircle(c, i % 2 == 0 ? outer : inner, angle));
    }
    return Polygon(std::move(v));
}

Shape Heart(Vec2 c, float width) {
    // The unit heart has its tip at the origin and its lobes upwards (y up), 1.207 wide and 1.104 tall.
    const float k = width / 1.2071f;
    // Half the unit height below c, as y grows downwards, so the heart and not its tip is centred
    // on c.
    const float tipY = c.y + 0.552f * k;
    return Shape(
        [c, k, tipY](Vec2 p) {
            // Folds the left half onto the right and flips y, so the branches below handle one
            // lobe.
            Vec2 q{std::fabs(p.x - c.x) / k, (tipY - p.y) / k};
            float d;
            // Above the line x + y = 1 the lobe's circle is nearest. Below it, the nearest is
            // either the notch at (0, 1) or the straight side along x = y, which ends at the tip.
            if (q.y + q.x > 1.0f) {
                d = Length(q - Vec2{0.25f, 0.75f}) - 0.35355f;
            } else {
                const Vec2 a = q - Vec2{0.0f, 1.0f};
                const Vec2 b = q - Vec2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
                d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * SignOf(q.x - q.y);
            }
            return d * k;
        },
        Box::Around(c, {0.61f * k, 0.56f * k}));
}

Shape Ring(Vec2 c, float radius, float thickness) {
    return Shape([c, radius, thickness](Vec2 p) { return std::fabs(Length(p - c) - radius) - thickness / 2; },
                 Box::Around(c, {radius + thickness / 2, radius + thickness / 2}));
}

Shape Arc(Vec2 c, float radius, float thickness, float a0, float a1) {
    const float span = a1 - a0;
    const Vec2 e0 = OnCircle(c, radius, a0), e1 = OnCircle(c, radius, a1);
    const float ext = radius + thickness / 2;
    return Shape(
        [=](Vec2 p) {
            const Vec2 q = p - c;
            float rel = std::atan2(q.y, q.x) - a0;
            // Brings the angle into 0 to 2 pi, counted from a0, so an arc across atan2's jump at
            // pi still works: a0 = 3/4 pi and a point at -3/4 pi give -3/2 pi, then pi/2.
            rel = std::fmod(rel, 2 * kPi);
            if (rel < 0) rel += 2 * kPi;
            if (rel <= span) return std::fabs(Length(q) - radius) - thickness / 2;
            return std::min(Length(p - e0), Length(p - e1)) - thickness / 2;
        },
        Box::Around(c, {ext, ext}));
}

Shape HalfPlane(Vec2 point, Vec2 inside) {
    // The length is a divisor, so `inside` must not be zero; a unit normal keeps the result in
    // pixels.
    const float len = Length(inside);
    const Vec2 n{inside.x / len, inside.y / len};
    return Shape([point, n](Vec2 p) { return -Dot(p - point, n); }, Box::Everything());
}

Shape operator|(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::min(a(p), b(p)); }, a.Bounds().Joined(b.Bounds()));
}

Shape operator&(const Shape& a, const Shape& b) {
    return Shape([a, b](Vec2 p) { return std::max(a(p), b(p)); }, a.Bounds().Cut(b.Bounds()));
}

Shape operator-(const Shape& a, const Shape& b) {
    // Negating b swaps its inside and outside. Cutting away can't enlarge a, so a's box still
    // holds.
    return Shape([a, b](Vec2 p) { return std::max(a(p), -b(p)); }, a.Bounds());
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return Shape(
        [a, b, k](Vec2 p) {
            const float da = a(p), db = b(p);
            // Blends where the distances differ by less than k, and is the plain minimum beyond
            // that. Two distances of 3 with k = 4 give h = 0.5 and 2, a bulge of k/4. k must be
            // above zero.
            const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
            return db + (da - db) * h - k * h * (1 - h);
        },
        a.Bounds().Joined(b.Bounds()).Expanded(k));
}

Shape Offset(const Shape& s, float grow) {
    // A negative grow keeps the old box, which is larger than needed but still encloses the shape.
    return Shape([s, grow](Vec2 p) { return s(p) - grow; }, s.Bounds().Expanded(std::max(grow, 0.0f)));
}

Shape Outline(const Shape& s, float thickness) {
    return Shape([s, thickness](Vec2 p) { return std::fabs(s(p)) - thickness / 2; }, s.Bounds().Expanded(thickness / 2));
}

Shape Translate(const Shape& s, Vec2 by) {
    return Shape([s, by](Vec2 p) { return s(p - by); }, s.Bounds().Moved(by));
}

Shape Rotate(const Shape& s, Vec2 c, float angle) {
    const Box b = s.Bounds();
    // Starts inside out, so the first corner joined sets it. The result encloses the turned box,
    // not the shape itself, so it can be loose.
    Box out{1e7f, 1e7f, -1e7f, -1e7f};
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x1, b.y1}, Vec2{b.x0, b.y1}}) {
        const Vec2 r = c + Rotated(corner - c, angle);
        out = out.Joined({r.x, r.y, r.x, r.y});
    }
    return Shape([s, c, angle](Vec2 p) { return s(c + Rotated(p - c, -angle)); }, out);
}

Shape Scale(const Shape& s, Vec2 c, float k) {
    const Box b = s.Bounds();
    const Vec2 lo = c + (Vec2{b.x0, b.y0} - c) * k, hi = c + (Vec2{b.x1, b.y1} - c) * k;
    // Multiplying by k turns the operand's distance back into pixels. k must be positive: zero
    // divides, and a negative one would swap inside and outside.
    return Shape([s, c, k](Vec2 p) { return s(c + (p - c) * (1.0f / k)) * k; },
                 Box{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

Shape MirrorX(const Shape& s, float axisX) {
    const Box b = s.Bounds();
    // The box's sides trade places: 2 to 6 mirrored at 10 becomes 14 to 18.
    return Shape([s, axisX](Vec2 p) { return s({2 * axisX - p.x, p.y}); }, Box{2 * axisX - b.x1, b.y0, 2 * axisX - b.x0, b.y1});
}

}  // namespace art
