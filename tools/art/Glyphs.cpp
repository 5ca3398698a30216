/*
 * Builds icon silhouettes from simple shapes joined with |, cut with - and intersected with &, and
 * also names and lists the glyphs. MakeGlyph wraps the caller's centre and size in a Box01, then
 * places parts in units of half the side, so an icon scales with the size asked for. P turns such
 * a pair into a design-pixel point and L turns a length, so positions and lengths reach the shape
 * functions in pixels. Each helper in the unnamed namespace draws a part that two or more glyphs
 * share. No state is kept between calls.
 */
#include "Glyphs.h"

namespace art {
namespace {

// Maps the glyph's own square, -1..1 on both axes (y down), onto the box.
struct Box01 {
    // The centre in design pixels; s below is the full side, which is why P and L halve it.
    Vec2 c;
    float s;
    // P is for positions and L for lengths; swapping them would add or lose the centre. With
    // centre (50, 50) and side 100, P(0.5, 0) is (75, 50) while L(0.5) is 25.
    [[nodiscard]] Vec2 P(float x, float y) const { return {c.x + x * s / 2, c.y + y * s / 2}; }
    [[nodiscard]] float L(float v) const { return v * s / 2; }
};

// The slots are cut from the body alone before lid and handle are joined, so the result is one
// silhouette that DeleteAll can scale as a whole.
Shape Trash(const Box01& g) {
    const Shape lid = Capsule(g.P(-0.72f, -0.54f), g.P(0.72f, -0.54f), g.L(0.11f));
    const Shape handle = Capsule(g.P(-0.2f, -0.74f), g.P(0.2f, -0.74f), g.L(0.1f));
    Shape body = Offset(Polygon({g.P(-0.56f, -0.32f), g.P(0.56f, -0.32f), g.P(0.46f, 0.8f), g.P(-0.46f, 0.8f)}), g.L(0.08f));
    // The lower end of a slot is pulled in by 0.86, so the outer two lean with the tapering sides:
    // 0.24 at the top becomes about 0.21 at the bottom.
    for (float x : {-0.24f, 0.0f, 0.24f}) body = body - Capsule(g.P(x, -0.1f), g.P(x * 0.86f, 0.56f), g.L(0.065f));
    return lid | handle | body;
}

// The right edge ends near x = 0.03 (-0.04 plus the 0.07 of rounding), which leaves the right half
// free for the waves of SoundOn or the cross of SoundOff.
Shape Speaker(const Box01& g) {
    return Offset(Polygon({g.P(-0.82f, -0.25f), g.P(-0.45f, -0.25f), g.P(-0.04f, -0.64f), g.P(-0.04f, 0.64f), g.P(-0.45f, 0.25f),
                           g.P(-0.82f, 0.25f)}),
                  g.L(0.07f));
}

// Mixes units: centre is already in design pixels, while half and radius are glyph units that go
// through L here. The arms reach half + radius from the centre along each axis, so Close spans
// 0.54 + 0.2 = 0.74. The vector product of the same name in Geometry.h takes other arguments.
Shape Cross(const Box01& g, Vec2 centre, float half, float radius) {
    const Vec2 a{centre.x - g.L(half), centre.y - g.L(half)}, b{centre.x + g.L(half), centre.y + g.L(half)};
    return Capsule(a, b, g.L(radius)) | Capsule({b.x, a.y}, {a.x, b.y}, g.L(radius));
}

// All three numbers are glyph units. The shaft runs to tip - 0.42, past the head's base at tip -
// 0.46, so the two overlap and no seam shows. Rounding carries the drawn ends a little beyond top
// and tip.
Shape ArrowDown(const Box01& g, float x, float top, float tip) {
    const Shape shaft = Capsule(g.P(x, top), g.P(x, tip - 0.42f), g.L(0.16f));
    const Shape head = Offset(Triangle(g.P(x - 0.42f, tip - 0.46f), g.P(x + 0.42f, tip - 0.46f), g.P(x, tip)), g.L(0.09f));
    return shaft | head;
}

// Points left. Both strokes share the elbow at (-0.3, 0), and the round ends make that corner
// smooth; ChevronRight is the mirror image.
Shape Chevron(const Box01& g) {
    return Capsule(g.P(0.2f, -0.56f), g.P(-0.3f, 0.0f), g.L(0.19f)) | Capsule(g.P(-0.3f, 0.0f), g.P(0.2f, 0.56f), g.L(0.19f));
}

// The rounded triangle ends near x = 0.39 and the bar starts at 0.6 - 0.13 = 0.47, so a narrow gap
// of about 0.08 keeps them apart. Widening either part closes it.
Shape Next(const Box01& g) {
    return Offset(Triangle(g.P(-0.68f, -0.56f), g.P(0.26f, 0.0f), g.P(-0.68f, 0.56f)), g.L(0.13f)) |
           RoundRect(g.P(0.6f, 0.0f), {g.L(0.13f), g.L(0.68f)}, g.L(0.11f));
}

// The top edge lies at 0.32 - 0.48 = -0.16. Lock and Unlock rely on that height: a shackle leg
// that ends below it is joined to the body, one that ends above it hangs free.
Shape LockBody(const Box01& g) {
    const Shape body = RoundRect(g.P(0, 0.32f), {g.L(0.66f), g.L(0.48f)}, g.L(0.16f));
    const Shape keyhole = Circle(g.P(0, 0.22f), g.L(0.13f)) | Offset(Triangle(g.P(0, 0.22f), g.P(-0.08f, 0.52f), g.P(0.08f, 0.52f)), g.L(0.03f));
    return body - keyhole;
}

}  // namespace

// The centre and size are in design pixels, and size is the full side. The switch has no default
// label, so a compiler that checks enum switches can point out a glyph without a case. In the
// expressions below - binds tighter than &, and & tighter than |.
Shape MakeGlyph(Glyph glyph, Vec2 centre, float size) {
    const Box01 g{centre, size};
    switch (glyph) {
    case Glyph::Play:
        // The corners average to x = -0.03, so the triangle's weight sits almost on the centre
        // even though its tip reaches further right than its base reaches left.
        return Offset(Triangle(g.P(-0.4f, -0.62f), g.P(0.7f, 0.0f), g.P(-0.4f, 0.62f)), g.L(0.14f));
    case Glyph::Pause:
        return RoundRect(g.P(-0.36f, 0), {g.L(0.21f), g.L(0.72f)}, g.L(0.13f)) | RoundRect(g.P(0.36f, 0), {g.L(0.21f), g.L(0.72f)}, g.L(0.13f));
    case Glyph::Next:
        return Next(g);
    case Glyph::Previous:
        // The mirror axis is a pixel position, hence centre.x and not 0.
        return MirrorX(Next(g), centre.x);
    case Glyph::Back:
        return Capsule(g.P(-0.62f, 0), g.P(0.66f, 0), g.L(0.17f)) | Capsule(g.P(-0.62f, 0), g.P(-0.1f, -0.54f), g.L(0.17f)) |
               Capsule(g.P(-0.62f, 0), g.P(-0.1f, 0.54f), g.L(0.17f));
    case Glyph::Home: {
        const Shape roof = Offset(Triangle(g.P(-0.8f, -0.06f), g.P(0, -0.8f), g.P(0.8f, -0.06f)), g.L(0.1f));
        const Shape chimney = RoundRect(g.P(0.48f, -0.56f), {g.L(0.11f), g.L(0.2f)}, g.L(0.04f));
        const Shape body = RoundRect(g.P(0, 0.36f), {g.L(0.56f), g.L(0.46f)}, g.L(0.1f));
        // The door's lower edge, 0.6 + 0.3 = 0.9, lies below the body's at 0.82, so the cut opens
        // through the bottom instead of leaving a sill.
        const Shape door = RoundRect4(g.P(0, 0.6f), {g.L(0.17f), g.L(0.3f)}, g.L(0.15f), g.L(0.15f), 0, 0);
        return (roof | chimney | body) - door;
    }
    case Glyph::Close:
        return Cross(g, centre, 0.54f, 0.2f);
    case Glyph::Check:
        return Capsule(g.P(-0.62f, 0.02f), g.P(-0.16f, 0.48f), g.L(0.19f)) | Capsule(g.P(-0.16f, 0.48f), g.P(0.64f, -0.46f), g.L(0.19f));
    case Glyph::Plus:
        return Capsule(g.P(-0.6f, 0), g.P(0.6f, 0), g.L(0.2f)) | Capsule(g.P(0, -0.6f), g.P(0, 0.6f), g.L(0.2f));
    case Glyph::Download: {
        const float t = g.L(0.13f);
        // The three strokes share their corner points, so the round ends join into a U. Its floor
        // starts at 0.74 - 0.13 = 0.61, just under the arrow, whose rounded tip ends near 0.55.
        const Shape tray = Capsule(g.P(-0.76f, 0.36f), g.P(-0.76f, 0.74f), t) | Capsule(g.P(-0.76f, 0.74f), g.P(0.76f, 0.74f), t) |
                           Capsule(g.P(0.76f, 0.74f), g.P(0.76f, 0.36f), t);
        return ArrowDown(g, 0, -0.82f, 0.46f) | tray;
    }
    case Glyph::Downloaded: {
        const Shape folder = RoundRect(g.P(0, 0.14f), {g.L(0.86f), g.L(0.6f)}, g.L(0.14f)) |
                             RoundRect(g.P(-0.44f, -0.5f), {g.L(0.42f), g.L(0.16f)}, g.L(0.1f));
        // Scaling about the centre brings the tip from 0.8 to 0.46, and the shift of 0.16 below
        // puts it at about 0.62. The whole arrow thus stays inside the folder, which spans -0.46
        // to 0.74, and is cut as a closed hole.
        const Shape arrow = Scale(ArrowDown(g, 0, -0.8f, 0.8f), centre, 0.58f);
        return folder - Translate(arrow, {0, g.L(0.16f)});
    }
    case Glyph::Stop:
        return RoundRect(centre, {g.L(0.58f), g.L(0.58f)}, g.L(0.2f));
    case Glyph::Delete:
        return Trash(g);
    case Glyph::DeleteAll: {
        // The pivots are off centre, so scaling also moves each can: the back one goes right and
        // up by about (0.10, -0.06), the front one left and down by about (-0.05, 0.03).
        const Shape back = Scale(Trash(g), g.P(0.3f, -0.18f), 0.68f);
        const Shape front = Scale(Trash(g), g.P(-0.24f, 0.16f), 0.8f);
        // The grown front can is cut out first to leave a clear gap around it. Growing by 0.11
        // also closes the front can's slots, which are about 0.05 to each side after scaling, so
        // the back can does not show through them.
        return (back - Offset(front, g.L(0.11f))) | front;
    }
    case Glyph::Heart:
        return Heart(g.P(0, 0.04f), g.L(1.84f));
    case Glyph::HeartOutline: {
        const float t = g.L(0.22f);
        // Shrinking by half the line width first makes the line's outer edge meet the edge of the
        // filled Heart, so both glyphs have the same size. At size 100 the line is 11 pixels wide
        // and the heart shrinks by 5.5.
        return Outline(Offset(Heart(g.P(0, 0.04f), g.L(1.84f)), -t / 2), t);
    }
    case Glyph::Search:
        // The handle starts about 0.51 from the ring's centre, inside the band around radius 0.46,
        // so the two join without a gap.
        return Ring(g.P(-0.16f, -0.16f), g.L(0.46f), g.L(0.21f)) | Capsule(g.P(0.2f, 0.2f), g.P(0.64f, 0.64f), g.L(0.18f));
    case Glyph::Keyboard: {
        Shape body = RoundRect(g.P(0, 0.02f), {g.L(0.92f), g.L(0.62f)}, g.L(0.16f));
        // Ten keys, each 0.2 wide at a pitch of 0.3, which leaves 0.1 of body between neighbours
        // in a row.
        for (float y : {-0.3f, 0.0f})
            for (float x : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) body = body - RoundRect(g.P(x, y), {g.L(0.1f), g.L(0.09f)}, g.L(0.04f));
        return body - RoundRect(g.P(0, 0.32f), {g.L(0.42f), g.L(0.09f)}, g.L(0.06f));
    }
    case Glyph::Backspace: {
        const Shape key = Offset(Polygon({g.P(-0.86f, 0), g.P(-0.32f, -0.58f), g.P(0.84f, -0.58f), g.P(0.84f, 0.58f), g.P(-0.32f, 0.58f)}),
                                 g.L(0.09f));
        return key - Cross(g, g.P(0.24f, 0), 0.24f, 0.08f);
    }
    case Glyph::Enter:
        return Capsule(g.P(0.62f, -0.62f), g.P(0.62f, 0.16f), g.L(0.15f)) | Capsule(g.P(0.62f, 0.16f), g.P(-0.3f, 0.16f), g.L(0.15f)) |
               Offset(Triangle(g.P(-0.78f, 0.16f), g.P(-0.3f, -0.28f), g.P(-0.3f, 0.6f)), g.L(0.07f));
    case Glyph::Shift:
        return Offset(Polygon({g.P(0, -0.8f), g.P(0.76f, 0.04f), g.P(0.34f, 0.04f), g.P(0.34f, 0.72f), g.P(-0.34f, 0.72f), g.P(-0.34f, 0.04f),
                               g.P(-0.76f, 0.04f)}),
                      g.L(0.07f));
    case Glyph::Replay: {
        const float r = g.L(0.56f);
        // The band runs clockwise from about -58 to 253 degrees, leaving an opening of 0.85
        // radians, about 49 degrees, near the top for the arrowhead.
        const float a0 = -kPi / 2 + 0.55f, a1 = 3 * kPi / 2 - 0.3f;
        const Shape band = Arc(centre, r, g.L(0.22f), a0, a1);
        const Vec2 end = OnCircle(centre, r, a1);
        // Unit vectors at the band's end: the tangent points onward in the clockwise direction,
        // the normal points away from the centre. The head is built from them, so it still follows
        // the band when a1 changes.
        const Vec2 tangent{-std::sin(a1), std::cos(a1)}, normal{std::cos(a1), std::sin(a1)};
        const Shape head = Offset(Triangle(end + tangent * g.L(0.36f), end + normal * g.L(0.3f), end - normal * g.L(0.3f)), g.L(0.06f));
        return band | head;
    }
    case Glyph::Settings: {
        Shape gear = Circle(centre, g.L(0.6f));
        for (int k = 0; k < 8; ++k)
            gear = gear | Rotate(RoundRect(g.P(0, -0.72f), {g.L(0.16f), g.L(0.2f)}, g.L(0.06f)), centre, static_cast<float>(k) * kPi / 4);
        return gear - Circle(centre, g.L(0.24f));
    }
    case Glyph::Games: {
        Shape pad = SmoothUnion(RoundRect(g.P(0, -0.04f), {g.L(0.9f), g.L(0.4f)}, g.L(0.34f)),
                                Circle(g.P(-0.54f, 0.3f), g.L(0.34f)) | Circle(g.P(0.54f, 0.3f), g.L(0.34f)), g.L(0.16f));
        // The inner parentheses are needed: without them the second bar of the cross would be
        // added to the pad instead of cut from it.
        pad = pad - (RoundRect(g.P(-0.5f, -0.02f), {g.L(0.25f), g.L(0.08f)}, g.L(0.03f)) |
                     RoundRect(g.P(-0.5f, -0.02f), {g.L(0.08f), g.L(0.25f)}, g.L(0.03f)));
        return pad - (Circle(g.P(0.42f, -0.12f), g.L(0.1f)) | Circle(g.P(0.64f, 0.08f), g.L(0.1f)));
    }
    case Glyph::Video: {
        const Shape screen = RoundRect(g.P(0, 0.14f), {g.L(0.86f), g.L(0.6f)}, g.L(0.2f));
        // The antenna's foot at y = -0.46 is exactly the top edge of the screen, 0.14 - 0.6, so
        // moving the screen means moving this too.
        const Shape antenna = Capsule(g.P(0, -0.46f), g.P(-0.36f, -0.84f), g.L(0.08f)) | Capsule(g.P(0, -0.46f), g.P(0.36f, -0.84f), g.L(0.08f));
        const Shape play = Offset(Triangle(g.P(-0.18f, -0.14f), g.P(0.3f, 0.14f), g.P(-0.18f, 0.42f)), g.L(0.06f));
        return (screen - play) | antenna;
    }
    case Glyph::Store: {
        const Shape bag = Offset(Polygon({g.P(-0.64f, -0.26f), g.P(0.64f, -0.26f), g.P(0.72f, 0.78f), g.P(-0.72f, 0.78f)}), g.L(0.1f));
        // From pi to 2 pi is the upper half of a circle because y points down. The ends at y =
        // -0.32 lie just inside the bag, whose rounded top is at about -0.36.
        const Shape handle = Arc(g.P(0, -0.32f), g.L(0.34f), g.L(0.13f), kPi, 2 * kPi);
        return (bag - Star(g.P(0, 0.28f), g.L(0.32f), g.L(0.14f), 5)) | handle;
    }
    case Glyph::MoreApps: {
        Shape grid;
        bool first = true;
        for (float y : {-0.42f, 0.42f})
            for (float x : {-0.42f, 0.42f}) {
                const Shape tile = RoundRect(g.P(x, y), {g.L(0.32f), g.L(0.32f)}, g.L(0.12f));
                // The first tile replaces the default Shape, so the result never depends on how an
                // unset Shape behaves in a union.
                grid = first ? tile : (grid | tile);
                first = false;
            }
        return grid;
    }
    case Glyph::Lock:
        // The legs' radius of 0.085 is half the arc's width of 0.17, so they continue it evenly.
        // Both run down to y = 0, inside the body.
        return LockBody(g) | Arc(g.P(0, -0.22f), g.L(0.38f), g.L(0.17f), kPi, 2 * kPi) |
               Capsule(g.P(-0.38f, -0.22f), g.P(-0.38f, 0), g.L(0.085f)) | Capsule(g.P(0.38f, -0.22f), g.P(0.38f, 0), g.L(0.085f));
    case Glyph::Unlock:
        // The shackle sits 0.26 higher than in Lock. The left leg still reaches the body, but the
        // right one ends near -0.26 with its round cap, clear of the body's top at -0.16.
        return LockBody(g) | Arc(g.P(0.0f, -0.48f), g.L(0.38f), g.L(0.17f), kPi, 2 * kPi) |
               Capsule(g.P(-0.38f, -0.48f), g.P(-0.38f, 0), g.L(0.085f)) | Capsule(g.P(0.38f, -0.48f), g.P(0.38f, -0.34f), g.L(0.085f));
    case Glyph::Bell: {
        // The skirt starts at y = -0.2 with the circle's full width, so the sides continue from
        // its widest point and the smooth union only has to soften the join.
        const Shape dome = SmoothUnion(Circle(g.P(0, -0.2f), g.L(0.5f)),
                                       Polygon({g.P(-0.5f, -0.2f), g.P(0.5f, -0.2f), g.P(0.7f, 0.5f), g.P(-0.7f, 0.5f)}), g.L(0.1f));
        return dome | Capsule(g.P(-0.78f, 0.52f), g.P(0.78f, 0.52f), g.L(0.12f)) | Circle(g.P(0, 0.76f), g.L(0.16f)) |
               Circle(g.P(0, -0.76f), g.L(0.12f));
    }
    case Glyph::Mail:
        return RoundRect(centre, {g.L(0.86f), g.L(0.6f)}, g.L(0.14f)) -
               (Capsule(g.P(-0.7f, -0.42f), g.P(0, 0.1f), g.L(0.08f)) | Capsule(g.P(0, 0.1f), g.P(0.7f, -0.42f), g.L(0.08f)));
    case Glyph::Star:
        return Offset(Star(g.P(0, 0.06f), g.L(0.82f), g.L(0.38f), 5), g.L(0.1f));
    case Glyph::New:
        return Offset(Star(centre, g.L(0.86f), g.L(0.26f), 4), g.L(0.06f)) |
               Offset(Star(g.P(0.62f, -0.6f), g.L(0.3f), g.L(0.1f), 4), g.L(0.03f));
    case Glyph::NoInternet: {
        const Vec2 o = g.P(0, 0.62f);
        // The arcs span 225 to 315 degrees, a quarter turn centred on straight up. Their centre is
        // low, at y = 0.62, so even the radius of 1.12 stays within the square.
        const float t = g.L(0.2f), a0 = 5 * kPi / 4, a1 = 7 * kPi / 4;
        const Shape waves = Arc(o, g.L(0.38f), t, a0, a1) | Arc(o, g.L(0.76f), t, a0, a1) | Arc(o, g.L(1.12f), t, a0, a1) |
                            Circle(o, g.L(0.15f));
        const Shape slash = Capsule(g.P(-0.8f, -0.72f), g.P(0.8f, 0.82f), g.L(0.1f));
        // The slash is cut out with a margin of 0.09 and then drawn in the gap, which keeps it
        // readable in a single colour.
        return (waves - Offset(slash, g.L(0.09f))) | slash;
    }
    case Glyph::SoundOn:
        return Speaker(g) | Arc(g.P(-0.04f, 0), g.L(0.36f), g.L(0.15f), -kPi / 4, kPi / 4) |
               Arc(g.P(-0.04f, 0), g.L(0.68f), g.L(0.15f), -kPi / 3, kPi / 3);
    case Glyph::SoundOff:
        return Speaker(g) | Cross(g, g.P(0.52f, 0), 0.22f, 0.12f);
    case Glyph::Music: {
        const Shape heads = Rotate(Ellipse(g.P(-0.42f, 0.52f), {g.L(0.27f), g.L(0.2f)}), g.P(-0.42f, 0.52f), -0.35f) |
                            Rotate(Ellipse(g.P(0.5f, 0.38f), {g.L(0.27f), g.L(0.2f)}), g.P(0.5f, 0.38f), -0.35f);
        // Each stem stands 0.23 to the right of its note head's centre, just inside the head's
        // edge, so a head and its stem must be moved together.
        const Shape stems = Capsule(g.P(-0.19f, 0.46f), g.P(-0.19f, -0.54f), g.L(0.08f)) | Capsule(g.P(0.73f, 0.32f), g.P(0.73f, -0.68f), g.L(0.08f));
        const Shape beam = Offset(Polygon({g.P(-0.19f, -0.56f), g.P(0.73f, -0.72f), g.P(0.73f, -0.44f), g.P(-0.19f, -0.28f)}), g.L(0.04f));
        return heads | stems | beam;
    }
    case Glyph::Globe:
        return Ring(centre, g.L(0.74f), g.L(0.17f)) | Outline(Ellipse(centre, {g.L(0.32f), g.L(0.74f)}), g.L(0.13f)) |
               Capsule(g.P(-0.74f, 0), g.P(0.74f, 0), g.L(0.065f)) |
               (Capsule(g.P(-0.8f, -0.4f), g.P(0.8f, -0.4f), g.L(0.06f)) & Circle(centre, g.L(0.7f))) |
               (Capsule(g.P(-0.8f, 0.4f), g.P(0.8f, 0.4f), g.L(0.06f)) & Circle(centre, g.L(0.7f)));
    case Glyph::Clock:
        return Ring(centre, g.L(0.74f), g.L(0.17f)) | Capsule(centre, g.P(0, -0.44f), g.L(0.09f)) | Capsule(centre, g.P(0.32f, 0.14f), g.L(0.09f));
    case Glyph::Gift: {
        const Shape box = RoundRect(g.P(0, 0.34f), {g.L(0.64f), g.L(0.44f)}, g.L(0.1f)) | RoundRect(g.P(0, -0.2f), {g.L(0.78f), g.L(0.16f)}, g.L(0.08f));
        // Both strips are longer than the box so that they cut right through it; the flat one
        // separates lid and box. The bows are joined after the cut, or the upright strip would
        // notch them.
        const Shape ribbonGap = RoundRect(g.P(0, 0.2f), {g.L(0.07f), g.L(0.9f)}, 0) | RoundRect(g.P(0, -0.02f), {g.L(0.9f), g.L(0.035f)}, 0);
        const Shape bows = Outline(Rotate(Ellipse(g.P(-0.26f, -0.56f), {g.L(0.24f), g.L(0.13f)}), g.P(-0.26f, -0.56f), 0.45f), g.L(0.12f)) |
                           Outline(Rotate(Ellipse(g.P(0.26f, -0.56f), {g.L(0.24f), g.L(0.13f)}), g.P(0.26f, -0.56f), -0.45f), g.L(0.12f));
        return (box - ribbonGap) | bows;
    }
    case Glyph::ChevronLeft:
        return Chevron(g);
    case Glyph::ChevronRight:
        return MirrorX(Chevron(g), centre.x);
    }
    // Reached only by a value that is not one of the enumerators; the caller then gets a default
    // Shape.
    return Shape();
}

// The text has to stay in step with the enum by hand. A value outside the enum gives "Unknown" and
// does not fail.
std::string GlyphName(Glyph glyph) {
    switch (glyph) {
    case Glyph::Play: return "Play";
    case Glyph::Pause: return "Pause";
    case Glyph::Next: return "Next";
    case Glyph::Previous: return "Previous";
    case Glyph::Back: return "Back";
    case Glyph::Home: return "Home";
    case Glyph::Close: return "Close";
    case Glyph::Check: return "Check";
    case Glyph::Plus: return "Plus";
    case Glyph::Download: return "Download";
    case Glyph::Downloaded: return "Downloaded";
    case Glyph::Stop: return "Stop";
    case Glyph::Delete: return "Delete";
    case Glyph::DeleteAll: return "DeleteAll";
    case Glyph::Heart: return "Heart";
    case Glyph::HeartOutline: return "HeartOutline";
    case Glyph::Search: return "Search";
    case Glyph::Keyboard: return "Keyboard";
    case Glyph::Backspace: return "Backspace";
    case Glyph::Enter: return "Enter";
    case Glyph::Shift: return "Shift";
    case Glyph::Replay: return "Replay";
    case Glyph::Settings: return "Settings";
    case Glyph::Games: return "Games";
    case Glyph::Video: return "Video";
    case Glyph::Store: return "Store";
    case Glyph::MoreApps: return "MoreApps";
    case Glyph::Lock: return "Lock";
    case Glyph::Unlock: return "Unlock";
    case Glyph::Bell: return "Bell";
    case Glyph::Mail: return "Mail";
    case Glyph::Star: return "Star";
    case Glyph::New: return "New";
    case Glyph::NoInternet: return "NoInternet";
    case Glyph::SoundOn: return "SoundOn";
    case Glyph::SoundOff: return "SoundOff";
    case Glyph::Music: return "Music";
    case Glyph::Globe: return "Globe";
    case Glyph::Clock: return "Clock";
    case Glyph::Gift: return "Gift";
    case Glyph::ChevronLeft: return "ChevronLeft";
    case Glyph::ChevronRight: return "ChevronRight";
    }
    return "Unknown";
}

// Relies on the enumerators counting up from 0 without gaps and on ChevronRight being the last,
// which gives 42 entries now. A glyph added after ChevronRight would be left out until this bound
// is changed.
std::vector<Glyph> AllGlyphs() {
    std::vector<Glyph> all;
    for (int i = 0; i <= static_cast<int>(Glyph::ChevronRight); ++i) all.push_back(static_cast<Glyph>(i));
    return all;
}

}  // namespace art
