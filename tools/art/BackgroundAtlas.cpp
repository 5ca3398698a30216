// "Background": the menu's landscape: a sky gradient to stretch, clouds, a smiling sun, a rainbow, hills
// that tile sideways, a tree, bushes, flowers, a butterfly and a balloon.

#include <tuple>
#include <vector>

#include "SpriteKit.h"

namespace art {
namespace {

using namespace colours;

// One ink for the cloud's and sun's faces and for the butterfly's body and feelers, so a change
// here recolours all of them.
const Rgba kFaceInk = Hex(0x3A3F5C);

// A hill is a full circle given by its centre and radius. The y axis points down, so its top lies
// at y - r: {80, 260, 180} peaks at y 80.
struct Hill {
    float x, y, r;
};

// Hills repeat every `period` pixels, so copies laid side by side join without a seam; the valleys are
// rounded off.
Shape Hills(const std::vector<Hill>& hills, float period, float groundTop, float height) {
    // The ground slab runs one period past each side and 40 pixels below the picture, so its own
    // side and bottom edges, and the rim drawn around them, fall outside the canvas. With
    // groundTop 200 and height 300 it covers y 200 to 340.
    Shape shape = RoundRect({period / 2, (groundTop + height + 40) / 2}, {period * 1.5f, (height + 40 - groundTop) / 2}, 0);
    for (const Hill& h : hills)
        for (float shift : {-period, 0.0f, period}) shape = SmoothUnion(shape, Circle({h.x + shift, h.y}, h.r), 36);
    // The side copies make the seam match. The hill at x 80 with radius 180 starts at x -100, and
    // its copy at 1080 fills the same 100 pixels at the right end of the tile.
    return shape;
}

// Finds the highest circle top or ground level at x, again with the side copies, so x 0 and x 1000
// give the same height. It leaves out the rounding that Hills adds in the valleys; there the drawn
// surface lies a little higher, so a depth measured from this value still ends up inside the hill.
float SurfaceAt(const std::vector<Hill>& hills, float period, float groundTop, float x) {
    float top = groundTop;
    for (const Hill& h : hills)
        for (float shift : {-period, 0.0f, period}) {
            const float dx = x - (h.x + shift);
            // The test against the radius keeps the root's argument positive. For the hill {80,
            // 260, 180} at x 0, dx is -80 and the surface is 260 - sqrt(32400 - 6400), about 99.
            if (std::fabs(dx) < h.r) top = std::min(top, h.y - std::sqrt(h.r * h.r - dx * dx));
        }
    return top;
}

void DrawFlowerHead(Canvas& c, Vec2 at, float r, Rgba petal) {
    Shape petals = Circle(at, r * 0.5f);
    for (int i = 0; i < 5; ++i) petals = petals | Circle(OnCircle(at, r * 0.62f, -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5), r * 0.46f);
    c.Fill(Offset(petals, r * 0.14f), Solid(Darker(petal, 0.28f)));
    c.Fill(petals, Solid(petal));
    c.Fill(Circle(at, r * 0.36f), Solid(kSun));
}

// Builds one tiling strip of hills. The width, the period passed to Hills and the period passed to
// SurfaceAt are all 1000 and have to change together, or the seam opens and the plants leave the
// surface. With kFramePadding on both sides the frame takes 1004 pixels, which just fits
// kMaxAtlasSide.
SpriteDef HillsSprite(const std::string& name, int height, const std::vector<Hill>& hills, float groundTop, Rgba top, Rgba bottom,
                      Rgba rim, bool flowers, const std::string& purpose) {
    // The drawing function outlives this call inside the returned SpriteDef, so it captures
    // copies, the hill list included. References to the parameters would dangle.
    return {name, 1000, height, {}, {0.5f, 0.0f}, purpose, [=](Canvas& c) {
                const float h = static_cast<float>(height);
                const Shape shape = Hills(hills, 1000, groundTop, h);
                // The rim is the same shape grown by 5 and laid underneath; the face painted next
                // leaves only that border visible.
                c.Fill(Offset(shape, 5), Solid(rim));
                c.Fill(shape, Linear({0, groundTop - 60}, top, {0, h}, bottom));
                // Taking away a copy moved 14 pixels down leaves a strip along the upper edge,
                // which becomes the sunlit crest.
                c.Fill(shape - Translate(shape, {0, 14}), Solid(WithAlpha(kWhite, 0.28f)));
                // Grass tufts and flowers, kept away from the sides so the tiling edge stays clean.
                unsigned seed = flowers ? 7u : 3u;
                // A small generator with a fixed starting value, local to each drawing, so the 1x
                // and 2x pictures get their plants in the same places. The unsigned product wraps
                // by definition, and 16 middle bits give 0 to 1. From seed 7 the first result is
                // 27733 / 65535, about 0.42, which puts the first tuft near x 431. An extra call
                // moves everything placed after it.
                auto next = [&seed] {
                    seed = seed * 1103515245u + 12345u;
                    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
                };
                for (int i = 0; i < 14; ++i) {
                    const float x = 50 + next() * 900;
                    // At least 22 pixels below the surface, so the blades, which reach 13 pixels
                    // up, stay on the grass. The cap at h - 8 keeps their feet inside the picture.
                    const float y = std::min(SurfaceAt(hills, 1000, groundTop, x) + 22 + next() * (h * 0.35f), h - 8);
                    const Rgba tuft = Darker(bottom, 0.18f);
                    // The three blades are joined before filling, because separate fills at 0.8
                    // opacity would darken wherever blades overlap.
                    c.Fill(Capsule({x - 6, y - 8}, {x - 2, y + 2}, 2) | Capsule({x, y - 11}, {x, y + 2}, 2) | Capsule({x + 6, y - 8}, {x + 2, y + 2}, 2),
                           Solid(tuft), 0.8f);
                }
                if (flowers) {
                    // Within this block the array hides the namespace of the same name; the colour
                    // constants are still found because they are used without a prefix.
                    const Rgba colours[4] = {kCoral, kWhite, kPink, kPurple};
                    for (int i = 0; i < 9; ++i) {
                        // Steps of 105 with up to 30 of jitter keep neighbours at least 75 apart,
                        // and the last flower stays at x 930 or less, clear of the seam.
                        const float x = 60 + static_cast<float>(i) * 105 + next() * 30;
                        // The cap matters in the valleys of the low front strip: at x 300 the
                        // surface is near 131, and 131 + 26 already passes the limit of 170 - 16 =
                        // 154.
                        const float y = std::min(SurfaceAt(hills, 1000, groundTop, x) + 26 + next() * 30, h - 16);
                        DrawFlowerHead(c, {x, y}, 9, colours[i % 4]);
                    }
                }
            }};
}

// Fits the largest cloud into the given size. For 280 by 160 the width would allow a k of about
// 157 but the height only 134 / 1.16, about 115, so the height decides.
SpriteDef CloudSprite(const std::string& name, int w, int h, bool face, const std::string& purpose) {
    return {name, w, h, {}, {0.5f, 0.5f}, purpose, [w, h, face](Canvas& c) {
                // The cloud reaches 0.81 k left, 0.86 k right, 0.66 k up and 0.5 k down; leave room for its rim and shadow.
                const float k = std::min((static_cast<float>(w) - 18) / 1.67f, (static_cast<float>(h) - 26) / 1.16f);
                // The rim grows with the cloud but never drops below 3 pixels: the 150 by 90 cloud
                // would otherwise get about 1.9.
                const float rim = std::max(3.0f, k * 0.035f);
                // The cloud reaches 0.05 k further right than left, so its centre moves left by
                // half of that to look centred.
                const Vec2 centre{static_cast<float>(w) / 2 - k * 0.025f, 6 + rim + 0.66f * k};
                const Shape cloud = CloudShape(centre, k);
                DrawCloud(c, cloud, rim);
                if (face) {
                    // The face is laid out for k 90 and scaled from there; every offset and radius
                    // below is multiplied by s.
                    const float s = k / 90;
                    const Vec2 f{centre.x + 4 * s, centre.y + 8 * s};
                    for (float side : {-1.0f, 1.0f}) {
                        // Angles grow clockwise because y points down, so pi to 2 pi is the upper
                        // half of a circle: eyes closed in a smile. The mouth uses 0 to pi, the
                        // lower half.
                        c.Fill(Arc({f.x + side * 17 * s, f.y + 3 * s}, 7 * s, 4 * s, kPi + 0.3f, 2 * kPi - 0.3f), Solid(kFaceInk));
                        c.Fill(Ellipse({f.x + side * 30 * s, f.y + 13 * s}, {8 * s, 5 * s}), Solid(kPink), 0.6f);
                    }
                    c.Fill(Arc({f.x, f.y + 8 * s}, 9 * s, 4 * s, 0.5f, kPi - 0.5f), Solid(kFaceInk));
                }
            }};
}

// Rays go first, because their inner ends at 1.02 radius have to disappear under the disc's 5
// pixel rim. Tips reach 1.56 radius plus a 4 pixel outline; for radius 72 that is about 116, which
// just fits the 240 pixel sprite around (120, 118).
void DrawSun(Canvas& c, Vec2 centre, float radius, int rays, bool face) {
    for (int i = 0; i < rays; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / static_cast<float>(rays);
        // Half the angle of one ray. With 12 rays this is 8.25 degrees, so each ray fills 16.5 of
        // its 30 degrees and leaves a gap. The colours alternate, so an odd count would put two
        // equal rays side by side.
        const float spread = kPi / static_cast<float>(rays) * 0.55f;
        const Shape ray = Offset(Triangle(OnCircle(centre, radius * 1.02f, a - spread), OnCircle(centre, radius * 1.5f, a),
                                          OnCircle(centre, radius * 1.02f, a + spread)),
                                 radius * 0.06f);
        c.Fill(Offset(ray, 4), Solid(kSunDeep));
        c.Fill(ray, Solid(i % 2 == 0 ? kSun : kOrange));
    }
    const Shape disc = Circle(centre, radius);
    DropShadow(c, Offset(disc, 5), 4, 4, 0.2f);
    c.Fill(Offset(disc, 5), Solid(kSunDeep));
    c.Fill(disc, Radial({centre.x - radius * 0.3f, centre.y - radius * 0.35f}, radius * 1.5f, kSunLight, kSun));
    if (!face) return;
    // Face measures are for a radius of 60; at 72 they grow by 1.2.
    const float s = radius / 60;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{centre.x + side * 20 * s, centre.y - 8 * s};
        c.Fill(Ellipse(eye, {6 * s, 8.5f * s}), Solid(kFaceInk));
        c.Fill(Circle({eye.x - 2 * s, eye.y - 3 * s}, 2.3f * s), Solid(kWhite));
        c.Fill(Ellipse({centre.x + side * 34 * s, centre.y + 12 * s}, {9 * s, 6 * s}), Solid(kCoral), 0.45f);
    }
    c.Fill(Arc({centre.x, centre.y + 6 * s}, 18 * s, 5 * s, 0.45f, kPi - 0.45f), Solid(kFaceInk));
}

SpriteDef SunSprite() {
    return {"Sun", 240, 240, {}, {0.5f, 0.5f}, "Smiling sun for the sky", [](Canvas& c) { DrawSun(c, {120, 118}, 72, 12, true); }};
}

SpriteDef Rainbow() {
    return {"Rainbow", 520, 270, {}, {0.5f, 0.0f}, "Rainbow standing on two clouds", [](Canvas& c) {
                const Vec2 centre{260, 262};
                const Rgba bands[6] = {kCoral, kOrange, kSun, kGrass, kSky, kPurple};
                const Shape above = HalfPlane(centre, {0, -1});
                // All bands as one ring from radius 84 to 240, used for the white border. The
                // border is cut at the centre line a second time because growing the ring also
                // pushes it below that line.
                const Shape all = Ring(centre, 240 - 6 * 13, 6 * 26) & above;
                c.Fill(Offset(all, 5) & above, Solid(WithAlpha(kWhite, 0.9f)));
                // Bands step inwards by 26 but are 27 wide; the extra pixel overlaps the neighbour
                // so that no border colour shows between two soft edges.
                for (int i = 0; i < 6; ++i) c.Fill(Ring(centre, 240 - 13 - static_cast<float>(i) * 26, 27) & above, Solid(bands[i]));
                c.Fill(Ring(centre, 240 - 13, 8) & above, Solid(WithAlpha(kWhite, 0.3f)));
                // The clouds come last, over the outer part of each foot.
                for (float x : {62.0f, 458.0f}) DrawCloud(c, CloudShape({x, 226}, 60), 3);
            }};
}

// Painted from back to front: the trunk and its branch, then the crown that hides their upper
// ends, then the apples.
SpriteDef Tree() {
    return {"Tree", 180, 260, {}, {0.5f, 0.0f}, "Round apple tree standing on the hills", [](Canvas& c) {
                const Shape trunk = RoundRect({90, 208}, {15, 50}, 8) | Capsule({90, 190}, {120, 160}, 7);
                c.Fill(Offset(trunk, 4), Solid(Hex(0x6B4424)));
                c.Fill(trunk, Linear({75, 0}, Hex(0xB7844F), {105, 0}, Hex(0x8E5F34)));
                const Shape crown = SmoothUnion(Circle({90, 82}, 60), Circle({49, 118}, 40) | Circle({131, 118}, 40) | Circle({90, 140}, 46), 14);
                DropShadow(c, Offset(crown, 5), 5, 4, 0.25f);
                c.Fill(Offset(crown, 5), Solid(kGrassDeep));
                c.Fill(crown, Linear({0, 20}, Hex(0x9BE46C), {0, 186}, Hex(0x4FB23A)));
                // A crown shrunk by 10 and moved up and left, cut to the real crown, lights the
                // upper left and leaves the lower right in shade.
                c.Fill(crown & Translate(Offset(crown, -10), {-10, -34}), Solid(WithAlpha(kWhite, 0.22f)));
                for (auto [x, y] : {std::pair{58.0f, 112.0f}, std::pair{118.0f, 92.0f}, std::pair{100.0f, 150.0f}, std::pair{76.0f, 66.0f}}) {
                    c.Fill(Circle({x, y}, 10), Solid(kCoralDeep));
                    c.Fill(Circle({x, y}, 8), Radial({x - 3, y - 3}, 10, Hex(0xFF9A8C), kCoral));
                    c.Fill(Capsule({x, y - 9}, {x + 3, y - 14}, 1.5f), Solid(Hex(0x6B4424)));
                }
            }};
}

SpriteDef Bush() {
    return {"Bush", 180, 96, {}, {0.5f, 0.0f}, "Bush in front of the hills", [](Canvas& c) {
                // The bush ends flat at y 96, the bottom of the picture, so the outline under its
                // flat base falls outside and it sits on the ground without a dark line.
                const Shape bush = SmoothUnion(Circle({54, 62}, 34) | Circle({126, 62}, 32), Circle({90, 46}, 40) | RoundRect({90, 84}, {80, 12}, 10), 10) &
                                   HalfPlane({0, 96}, {0, -1});
                c.Fill(Offset(bush, 4), Solid(kGrassDeep));
                c.Fill(bush, Linear({0, 8}, Hex(0x8FDF63), {0, 96}, Hex(0x4FAF3A)));
                c.Fill(bush & Translate(Offset(bush, -8), {-6, -20}), Solid(WithAlpha(kWhite, 0.2f)));
                DrawFlowerHead(c, {64, 50}, 8, kWhite);
                DrawFlowerHead(c, {118, 40}, 8, kPink);
            }};
}

SpriteDef Flower(const std::string& name, Rgba petal, const std::string& purpose) {
    return {name, 64, 96, {}, {0.5f, 0.0f}, purpose, [petal](Canvas& c) {
                const Shape stem = Capsule({32, 40}, {32, 94}, 3.5f);
                const Shape leaf = Rotate(Ellipse({44, 70}, {12, 5.5f}), {44, 70}, -0.5f);
                // Stem and leaf are outlined as one shape, so no dark line crosses the place where
                // they meet. The head is drawn afterwards and covers the stem's top.
                c.Fill(Offset(stem | leaf, 2.5f), Solid(kGrassDeep));
                c.Fill(stem | leaf, Solid(kGrass));
                DrawFlowerHead(c, {32, 30}, 22, petal);
            }};
}

SpriteDef Butterfly() {
    return {"Butterfly", 90, 72, {}, {0.5f, 0.5f}, "Butterfly fluttering over the menu", [](Canvas& c) {
                for (float side : {-1.0f, 1.0f}) {
                    // Multiplying both the offset and the turn by side makes the two wings mirror
                    // images. Each ellipse turns about its own centre, so its position stays put.
                    const Shape upper = Rotate(Ellipse({45 + side * 20, 28}, {19, 15}), {45 + side * 20, 28}, side * 0.5f);
                    const Shape lower = Rotate(Ellipse({45 + side * 15, 50}, {13, 11}), {45 + side * 15, 50}, -side * 0.4f);
                    c.Fill(Offset(upper | lower, 3), Solid(Hex(0x7A4FC9)));
                    c.Fill(upper, Linear({0, 12}, Hex(0xFFB3D1), {0, 44}, Hex(0xE86AA6)));
                    c.Fill(lower, Solid(Hex(0xC9A6FF)));
                    c.Fill(Circle({45 + side * 22, 27}, 5), Solid(WithAlpha(kWhite, 0.85f)));
                    // The right feeler's angles mirror the left one's: 3 pi - 5.0 is about 4.4 and
                    // 3 pi - 4.2 about 5.2. The ends swap because the start must stay the smaller
                    // angle.
                    c.Fill(Arc({45 + side * 10, 12}, 9, 2.5f, side < 0 ? 4.2f : 4.4f, side < 0 ? 5.0f : 5.2f), Solid(kFaceInk));
                }
                c.Fill(Capsule({45, 20}, {45, 58}, 5), Solid(kFaceInk));
            }};
}

SpriteDef Balloon() {
    return {"Balloon", 90, 160, {}, {0.5f, 0.5f}, "Red balloon floating in the sky", [](Canvas& c) {
                // The three pieces share their end points, and their round ends close the bends.
                // The string is painted first so that the knot covers its top.
                Shape string = Capsule({45, 102}, {40, 122}, 1.5f) | Capsule({40, 122}, {49, 140}, 1.5f) | Capsule({49, 140}, {44, 156}, 1.5f);
                c.Fill(string, Solid(Hex(0x8A93A6)));
                const Shape body = Ellipse({45, 52}, {36, 44});
                const Shape knot = Offset(Triangle({39, 101}, {51, 101}, {45, 93}), 2);
                c.Fill(Offset(body | knot, 4), Solid(kCoralDeep));
                c.Fill(body | knot, Radial({32, 34}, 70, Hex(0xFF9D90), kCoral));
                c.Fill(Rotate(Ellipse({30, 32}, {8, 14}), {30, 32}, 0.5f), Solid(WithAlpha(kWhite, 0.6f)));
            }};
}

}  // namespace

// Only describes the sprites; nothing is painted until a sprite's drawing function is called with
// a canvas. A new sprite needs a name of its own.
AtlasDef BackgroundAtlas() {
    AtlasDef atlas{"Background", "The menu's landscape. The hills repeat every 1000 pixels: lay copies side by side (10 units apart); the "
                                 "sky gradient stretches to the screen.",
                   {}};
    auto& s = atlas.sprites;
    // The colour changes only from top to bottom, so 16 pixels of width are enough for any
    // stretch.
    s.push_back({"SkyGradient", 16, 256, {}, {0.5f, 0.5f}, "Sky, deep blue at the top to pale at the horizon; stretch it over the screen",
                 [](Canvas& c) { c.Flood(LinearStops({0, 0}, {0, 256}, {{0.0f, Hex(0x2E9BEA)}, {0.55f, Hex(0x7ECDF8)}, {1.0f, Hex(0xD6F2FF)}})); }});
    s.push_back(CloudSprite("Cloud1", 280, 160, true, "Big cloud with a happy face"));
    s.push_back(CloudSprite("Cloud2", 220, 128, false, "Middle cloud"));
    s.push_back(CloudSprite("Cloud3", 150, 90, false, "Small cloud"));
    s.push_back(SunSprite());
    s.push_back(Rainbow());
    s.push_back(HillsSprite("HillsBack", 300, {{80, 260, 180}, {380, 330, 250}, {680, 250, 160}, {880, 300, 200}}, 200, Hex(0xB4EC8C),
                            Hex(0x7CCF56), Hex(0x5DB544), false, "Far hills, light green; tile sideways"));
    // With groundTop 165 in a height of 170 the slab shows hardly at all. The circles overlap
    // along the whole tile at that level, so they alone form the skyline; moving or shrinking one
    // can open a flat gap.
    s.push_back(HillsSprite("HillsFront", 170, {{130, 300, 240}, {480, 330, 250}, {820, 290, 210}}, 165, Hex(0x8EDF60), Hex(0x4FB23A),
                            Hex(0x32902A), true, "Near hills with flowers, grass green; tile sideways"));
    s.push_back(Tree());
    s.push_back(Bush());
    s.push_back(Flower("Flower1", kCoral, "Coral flower on a stem"));
    s.push_back(Flower("Flower2", kWhite, "White daisy on a stem"));
    s.push_back(Butterfly());
    s.push_back(Balloon());
    return atlas;
}

}  // namespace art
