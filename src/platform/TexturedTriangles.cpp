/*
 * Rasterises textured triangles in integers, in two phases. The entry function checks the
 * surfaces, colours, texture points and indices, and has SetUp turn the vertices into clipped
 * boxes and edge sums. Only when no triangle was refused does Draw walk the rows and write pixels,
 * so a false result leaves the target untouched. Screen positions are held in half pixels, which
 * gives pixel centres whole coordinates.
 */
#include "platform/TexturedTriangles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

using Int64 = std::int64_t;

constexpr Int64 kIntMin = std::numeric_limits<int>::min();
constexpr Int64 kIntMax = std::numeric_limits<int>::max();
// Screen positions beyond this are left to the renderer (its conversions to int would overflow).
constexpr float kMaxPosition = 1 << 20;

// Sums are made in 64 bits and then tested here, so one that would leave int is noticed instead of
// wrapping.
bool FitsInt(Int64 v) { return v >= kIntMin && v <= kIntMax; }

// Division truncates towards zero, so with a remainder and operands of opposite sign the quotient
// is one too high: -7 / 2 gives -3 and this returns -4. b must not be zero.
Int64 FloorDiv(Int64 a, Int64 b) {
    const Int64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// Rounds up by flooring the negated value: for 7 and 2, FloorDiv(-7, 2) is -4, so the result is 4.
Int64 CeilDiv(Int64 a, Int64 b) { return -FloorDiv(-a, b); }

// Holds a screen position in half pixels or a texture position in whole texels, depending on the
// use.
struct Point {
    Int64 x = 0, y = 0;
};

// (b - a) x (c - a), as the renderer sums it in int; none when a product or the sum leaves int.
std::optional<Int64> Cross(Point a, Point b, Int64 cx, Int64 cy) {
    // The products come before the range tests, which is fine in 64 bits: positions below 2^20
    // pixels, doubled, differ by less than 2^22, so a product stays under 2^44.
    const Int64 p = (b.x - a.x) * (cy - a.y), q = (b.y - a.y) * (cx - a.x);
    if (!FitsInt(b.x - a.x) || !FitsInt(cy - a.y) || !FitsInt(b.y - a.y) || !FitsInt(cx - a.x)) return std::nullopt;
    if (!FitsInt(p) || !FitsInt(q) || !FitsInt(p - q)) return std::nullopt;
    return p - q;
}

// Decides whether a pixel centre lying exactly on the edge belongs to this triangle. With y
// growing downwards, a clockwise triangle's top edge runs right and its left edges run up; the
// other winding reverses both.
bool IsTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// One triangle ready to draw: its clipped bounding box and the barycentric sums the renderer steps.
struct Setup {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // Kept positive for either winding. It equals the sum of the three edge values at any point,
    // which makes it the divisor that turns them into weights.
    Int64 area = 0;
    // row holds the edge values at the centre of the box's top left pixel; stepX and stepY are
    // their changes for one pixel right or down. A pixel is inside when value plus bias is at
    // least 0 for all three edges.
    std::array<Int64, 3> row{}, stepX{}, stepY{}, bias{};
    // Texel coordinates: w0 * s0 + w1 * s1 + s2 * area, over area.
    Int64 s0x = 0, s1x = 0, s2xArea = 0, s0y = 0, s1y = 0, s2yArea = 0;
};

// kNothing skips a single triangle, while kRefuse gives up the whole call.
enum class Outcome { kDraw, kNothing, kRefuse };

// The renderer's setup of one triangle (vertex to fixed point, texel points pulled in from the far edges,
// winding, top-left bias), with every sum it makes in int checked to stay in int.
Outcome SetUp(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, const SDL_Surface& target, const SDL_Surface& picture,
              Setup& out) {
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    Point d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        const float x = v[i]->position.x, y = v[i]->position.y;
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too; converting it to int below would be undefined.
        if (!(x > -kMaxPosition && x < kMaxPosition && y > -kMaxPosition && y < kMaxPosition)) return Outcome::kRefuse;
        // The cast drops the fraction and doubling puts pixel corners on even numbers: 10.7
        // becomes 20, and the centre of pixel 10 is 21.
        d[i] = {Int64{static_cast<int>(x * 1.0f)} * 2, Int64{static_cast<int>(y * 1.0f)} * 2};
        s[i] = {static_cast<int>(v[i]->tex_coord.x * static_cast<float>(picture.w)), static_cast<int>(v[i]->tex_coord.y * static_cast<float>(picture.h))};
    }
    const auto signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (!signedArea) return Outcome::kRefuse;
    // The corners lie on one line, which can also happen to a thin triangle once its corners are
    // truncated.
    if (*signedArea == 0) return Outcome::kNothing;

    const Int64 minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const Int64 minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    // The far texel edge is one past the last texel: the points on it step back onto the last one.
    {
        // The bounds are those of this triangle, not of the picture, and are taken before any
        // point moves: texels 0 to 32 become 0 to 31.
        const Int64 sMaxX = std::max({s[0].x, s[1].x, s[2].x}), sMinX = std::min({s[0].x, s[1].x, s[2].x});
        const Int64 sMaxY = std::max({s[0].y, s[1].y, s[2].y}), sMinY = std::min({s[0].y, s[1].y, s[2].y});
        for (Point& p : s) {
            if (sMaxX > sMinX && p.x == sMaxX) --p.x;
            if (sMaxY > sMinY && p.y == sMaxY) --p.y;
        }
        // Points that all share the far edge were not pulled in and are refused here. Draw depends
        // on this test: a weighted mean of three points inside the picture is inside it too, so it
        // reads texels without checking.
        for (const Point& p : s)
            if (p.x < 0 || p.y < 0 || p.x >= picture.w || p.y >= picture.h) return Outcome::kRefuse;
    }

    // The box in whole pixels, cut to the picture and its clip rectangle.
    Int64 bx = minX >> 1, by = minY >> 1, bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    if (bw <= 0 || bh <= 0) return Outcome::kNothing;
    SDL_Rect clip{};
    SDL_GetClipRect(const_cast<SDL_Surface*>(&target), &clip);
    // right and bottom are exclusive. Draw writes without bounds checks, so this cut is what keeps
    // it within the target.
    const Int64 left = std::max({bx, Int64{0}, Int64{clip.x}});
    const Int64 right = std::min({bx + bw, Int64{target.w}, Int64{clip.x} + clip.w});
    const Int64 top = std::max({by, Int64{0}, Int64{clip.y}});
    const Int64 bottom = std::min({by + bh, Int64{target.h}, Int64{clip.y} + clip.h});
    if (right <= left || bottom <= top) return Outcome::kNothing;

    const bool clockwise = *signedArea > 0;
    // For the other winding the area and the edge sums change sign together, so inside means
    // non-negative either way and Draw needs one test.
    const Int64 area = clockwise ? *signedArea : -*signedArea;
    const Int64 sign = clockwise ? 1 : -1;
    // Edge i is the one opposite vertex i: (1, 2), (2, 0), (0, 1).
    constexpr int kFrom[3] = {1, 2, 0}, kTo[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const Point a = d[kFrom[i]], b = d[kTo[i]];
        // One pixel is two half-pixel units, hence the factor 2.
        out.stepX[i] = sign * (a.y - b.y) * 2;
        out.stepY[i] = sign * (b.x - a.x) * 2;
        const auto start = Cross(a, b, left * 2 + 1, top * 2 + 1);
        if (!start) return Outcome::kRefuse;
        out.row[i] = sign * *start;
        // An edge value of 0 means the centre is on the edge: bias 0 keeps it and -1 drops it, so
        // neighbours with a common edge don't both blend that pixel.
        out.bias[i] = IsTopLeft(a, b, clockwise) ? 0 : -1;
        if (!FitsInt(out.stepX[i]) || !FitsInt(out.stepY[i])) return Outcome::kRefuse;
        // The renderer keeps these in int over the whole box: the largest are at its corners.
        const Int64 w = right - left - 1, h = bottom - top - 1;
        for (Int64 corner : {out.row[i], out.row[i] + w * out.stepX[i], out.row[i] + h * out.stepY[i], out.row[i] + w * out.stepX[i] + h * out.stepY[i]})
            if (!FitsInt(corner)) return Outcome::kRefuse;
    }
    out.x0 = static_cast<int>(left);
    out.y0 = static_cast<int>(top);
    out.w = static_cast<int>(right - left);
    out.h = static_cast<int>(bottom - top);
    out.area = area;
    // The third weight is area - w0 - w1, so the sum of the three weighted points becomes w0 * (s0
    // - s2) + w1 * (s1 - s2) + s2 * area, and only two weights have to be followed.
    out.s0x = s[0].x - s[2].x;
    out.s1x = s[1].x - s[2].x;
    out.s0y = s[0].y - s[2].y;
    out.s1y = s[1].y - s[2].y;
    out.s2xArea = s[2].x * area;
    out.s2yArea = s[2].y * area;
    if (!FitsInt(out.s2xArea) || !FitsInt(out.s2yArea)) return Outcome::kRefuse;
    return Outcome::kDraw;
}

// Whether the renderer would take the triangles `previous` and `current` for a rectangle it copies instead.
bool FormRectangle(std::span<const SDL_Vertex> vertices, const int* previous, const int* current) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (previous[j] == current[0] || previous[j] == current[1] || previous[j] == current[2]) ++shared;
    // Sharing is judged by index: two vertices at the same place under different indices do not
    // count.
    if (shared != 2) return false;
    auto x = [&](int k) { return vertices[static_cast<std::size_t>(k)].position.x; };
    auto y = [&](int k) { return vertices[static_cast<std::size_t>(k)].position.y; };
    const int k0 = current[0], k1 = current[1], k2 = current[2];
    // a becomes the corner with the least x and y and b the one with the greatest, where such
    // corners exist. For (0, 0), (10, 0), (10, 5) they are the first and the third, leaving the
    // second as c.
    int a, b;
    if (x(k0) <= x(k1) && y(k0) <= y(k1))
        a = (x(k0) <= x(k2) && y(k0) <= y(k2)) ? k0 : k2;
    else
        a = (x(k1) <= x(k2) && y(k1) <= y(k2)) ? k1 : k2;
    if (x(k0) >= x(k1) && y(k0) >= y(k1))
        b = (x(k0) >= x(k2) && y(k0) >= y(k2)) ? k0 : k2;
    else
        b = (x(k1) >= x(k2) && y(k1) >= y(k2)) ? k1 : k2;
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (previous[0] != a && previous[0] != b) ? previous[0] : (previous[1] != a && previous[1] != b) ? previous[1] : previous[2];
    // The corner must take x from one end of the diagonal and y from the other: with a at (0, 0)
    // and b at (10, 5), both (10, 0) and (0, 5) pass.
    auto rightAngle = [&](int corner) { return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner)); };
    return rightAngle(c) && rightAngle(c2);
}

// The flags tell whether the multiplication would change anything, so Draw can skip it for white
// or full alpha.
struct Tint {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
    bool colour = false, alpha = false;
};

void Draw(const Setup& t, SDL_Surface& target, const SDL_Surface& picture, const Tint& tint) {
    auto* const dstBase = static_cast<std::uint8_t*>(target.pixels);
    const auto* const srcBase = static_cast<const std::uint8_t*>(picture.pixels);
    const Int64 area = t.area;
    // Per pixel along a row the texel sums change by a constant: a whole part and a remainder below area.
    const Int64 stepNx = t.stepX[0] * t.s0x + t.stepX[1] * t.s1x, stepNy = t.stepX[0] * t.s0y + t.stepX[1] * t.s1y;
    // Flooring keeps the remainder from 0 to area - 1 for negative steps as well: -7 over 5 gives
    // -2 and 3. A single carry test after each addition is then enough.
    const Int64 qx = FloorDiv(stepNx, area), rx = stepNx - qx * area;
    const Int64 qy = FloorDiv(stepNy, area), ry = stepNy - qy * area;
    std::array<Int64, 3> row = t.row;
    for (int y = 0; y < t.h; ++y) {
        // The span of the row inside all three edges: w + bias >= 0, w linear in x.
        Int64 lo = 0, hi = t.w - 1;
        for (int i = 0; i < 3 && lo <= hi; ++i) {
            // Solves c + x * step >= 0 for x. A rising edge moves the start, a falling one the
            // end, and a flat one keeps or drops the whole row: c = -5 with step 2 gives lo = 3.
            const Int64 c = row[i] + t.bias[i], step = t.stepX[i];
            if (step > 0)
                lo = std::max(lo, CeilDiv(-c, step));
            else if (step < 0)
                hi = std::min(hi, FloorDiv(c, -step));
            else if (c < 0)
                hi = -1;
        }
        if (lo <= hi) {
            const Int64 w0 = row[0] + lo * t.stepX[0], w1 = row[1] + lo * t.stepX[1];
            const Int64 nx = w0 * t.s0x + w1 * t.s1x + t.s2xArea, ny = w0 * t.s0y + w1 * t.s1y + t.s2yArea;
            // Inside the triangle these sums are not negative, so plain division already floors
            // and the remainders start in range.
            Int64 sx = nx / area, remX = nx % area, sy = ny / area, remY = ny % area;
            auto* dst = reinterpret_cast<std::uint32_t*>(dstBase + static_cast<std::ptrdiff_t>(t.y0 + y) * target.pitch) + t.x0;
            for (Int64 x = lo; x <= hi; ++x) {
                const std::uint32_t texel =
                    reinterpret_cast<const std::uint32_t*>(srcBase + static_cast<std::ptrdiff_t>(sy) * picture.pitch)[sx];
                std::uint32_t a = texel >> 24;
                if (tint.alpha) a = a * tint.a / 255;
                if (a != 0) {
                    std::uint32_t r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
                    if (tint.colour) {
                        r = r * tint.r / 255;
                        g = g * tint.g / 255;
                        b = b * tint.b / 255;
                    }
                    std::uint32_t& pixel = dst[x];
                    if (a == 255) {
                        pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
                    } else {
                        // Each division truncates on its own, and merging them would change
                        // pixels: red 200 at alpha 128 over 100 gives 100 + 49 = 149, while one
                        // division of the whole sum gives 150.
                        r = r * a / 255;
                        g = g * a / 255;
                        b = b * a / 255;
                        const std::uint32_t keep = 255 - a, old = pixel;
                        const std::uint32_t outA = a + keep * (old >> 24) / 255, outR = r + keep * ((old >> 16) & 0xFF) / 255;
                        const std::uint32_t outG = g + keep * ((old >> 8) & 0xFF) / 255, outB = b + keep * (old & 0xFF) / 255;
                        pixel = (outA << 24) | (outR << 16) | (outG << 8) | outB;
                    }
                }
                sx += qx;
                remX += rx;
                if (remX >= area) {
                    remX -= area;
                    ++sx;
                }
                sy += qy;
                remY += ry;
                if (remY >= area) {
                    remY -= area;
                    ++sy;
                }
            }
        }
        // Moves the edge values down one row, also when this row had no span.
        for (int i = 0; i < 3; ++i) row[i] += t.stepY[i];
    }
}

}  // namespace

bool DrawTexturedTriangles(SDL_Surface& target, const SDL_Surface& picture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (!target.format || !picture.format || target.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Draw uses the pixel pointers without locking, so a surface that needs a lock is refused.
    if (SDL_MUSTLOCK(&target) || SDL_MUSTLOCK(&picture) || !target.pixels || !picture.pixels) return false;
    if (vertices.size() < 3 || indices.empty() || indices.size() % 3 != 0) return false;
    const SDL_Color colour = vertices[0].color;
    for (const SDL_Vertex& v : vertices) {
        if (v.color.r != colour.r || v.color.g != colour.g || v.color.b != colour.b || v.color.a != colour.a) return false;
        if (v.tex_coord.x < 0.0f || v.tex_coord.y < 0.0f || v.tex_coord.x > 1.0f || v.tex_coord.y > 1.0f) return false;
    }
    for (int k : indices)
        if (k < 0 || static_cast<std::size_t>(k) >= vertices.size()) return false;

    // Collected first, because a later triangle may still be refused.
    std::vector<Setup> triangles;
    triangles.reserve(indices.size() / 3);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // Tested before SetUp, so a pair is refused even if one of the two would cover nothing.
        if (i > 0 && FormRectangle(vertices, &indices[i - 3], &indices[i])) return false;
        Setup setup;
        switch (SetUp(vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                      vertices[static_cast<std::size_t>(indices[i + 2])], target, picture, setup)) {
            case Outcome::kRefuse:
                return false;
            case Outcome::kNothing:
                break;
            case Outcome::kDraw:
                triangles.push_back(setup);
                break;
        }
    }
    Tint tint;
    tint.r = colour.r;
    tint.g = colour.g;
    tint.b = colour.b;
    tint.a = colour.a;
    tint.colour = colour.r != 255 || colour.g != 255 || colour.b != 255;
    tint.alpha = colour.a != 255;
    // Index order matters where triangles overlap: later ones blend over earlier ones.
    for (const Setup& t : triangles) Draw(t, target, picture, tint);
    return true;
}

}  // namespace platform
