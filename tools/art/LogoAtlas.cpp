// "Logo": the app's mark for the logo scene: a smiling sun whose smile is a strip of film, its rays apart
// so they can turn, and the frames of the "Circle" sprite animation.

#include "SpriteKit.h"

namespace art {
namespace {

using namespace colours;

const Rgba kFaceInk = Hex(0x3A3F5C);
const Rgba kFilm = Hex(0x2E3350);

// Paints twelve rays 30 degrees apart, starting at the top, with long and short ones taking turns.
// Their bases lie on radius 118, the same as the disc in DrawFace, so a face painted on top hides
// them. The longest reach about 176 + 9 + 5 = 190 pixels from the centre, which leaves some room
// for the shadow in a 400-pixel sprite.
void DrawRays(Canvas& c, Vec2 centre) {
    for (int i = 0; i < 12; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 6;
        // Radians to each side of the ray's middle. A ray takes 0.4 of the 0.52 between
        // neighbours, and the growth by Offset then lets the rims touch at the base.
        const float spread = 0.2f;
        const float outer = i % 2 == 0 ? 176.0f : 158.0f;
        const Shape ray = Offset(Triangle(OnCircle(centre, 118, a - spread), OnCircle(centre, outer, a), OnCircle(centre, 118, a + spread)), 9);
        DropShadow(c, Offset(ray, 5), 4, 3.5f, 0.22f);
        c.Fill(Offset(ray, 5), Solid(Hex(0xE8830A)));
        // The gradient runs along the ray's own direction, so every ray is shaded from base to tip
        // whatever its angle.
        c.Fill(ray, Linear(OnCircle(centre, 120, a), i % 2 == 0 ? kSun : Hex(0xFFB92E), OnCircle(centre, outer, a),
                           i % 2 == 0 ? Hex(0xFFE680) : kOrange));
    }
}

// Paints from back to front, so the order of the fills matters: shadow, rim, disc, shading, then
// the features. All positions are relative to o, which lets LogoSun and LogoFace share it on
// canvases of different sizes.
void DrawFace(Canvas& c, Vec2 o) {
    const Shape disc = Circle(o, 118);
    DropShadow(c, Offset(disc, 8), 6, 5, 0.3f);
    c.Fill(Offset(disc, 8), Solid(Hex(0xE8830A)));
    c.Fill(disc, Radial({o.x - 34, o.y - 40}, 170, Hex(0xFFF6B0), Hex(0xFFC21C)));
    // The disc minus a copy moved up by 10 leaves a crescent along the lower edge, at most 10
    // pixels thick, as shade.
    c.Fill(disc - Translate(disc, {0, -10}), Solid(Hex(0xF4A312)), 0.6f);
    // The smaller circle sticks out above the face, so the intersection trims it and the shine
    // ends at the disc's edge.
    c.Fill(disc & Translate(Offset(disc, -16), {-14, -70}), Solid(WithAlpha(kWhite, 0.35f)));
    // Cheeks and eyes.
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(Ellipse({o.x + side * 82, o.y + 16}, {17, 11}), Solid(kCoral), 0.5f);
        const Vec2 eye{o.x + side * 38, o.y - 30};
        c.Fill(Ellipse(eye, {12, 16}), Solid(kFaceInk));
        // The glints are not multiplied by side, so both eyes are lit from the upper left instead
        // of mirroring each other.
        c.Fill(Circle({eye.x - 4, eye.y - 6}, 4.5f), Solid(kWhite));
        c.Fill(Circle({eye.x + 4, eye.y + 5}, 2), Solid(WithAlpha(kWhite, 0.8f)));
    }
    // The smile: a curved strip of film with sprocket holes and little frames.
    const Vec2 m{o.x, o.y - 18};
    // Angles grow clockwise on screen, so going from 0.42 to pi - 0.42 passes through the bottom
    // of the circle and the arc curves like a smile, stopping about 24 degrees short of level at
    // each end.
    const float radius = 66, a0 = 0.42f, a1 = kPi - 0.42f;
    const Shape strip = Arc(m, radius, 34, a0, a1);
    c.Fill(Translate(strip, {0, 4}), Solid(kInk), 0.25f, 3);
    c.Fill(strip, Solid(kFilm));
    for (int i = 0; i <= 10; ++i) {
        // Spreads eleven pairs of holes evenly, with the first and last 0.08 radians inside the
        // strip's ends. The step is about 0.21 radians.
        const float a = a0 + 0.08f + (a1 - a0 - 0.16f) * static_cast<float>(i) / 10.0f;
        // The strip reaches 17 to each side of its middle line; holes at 12 with a half-size of
        // 2.6 stay inside its edge and clear of the coloured frames, which reach 5.5.
        for (float r : {radius - 12.0f, radius + 12.0f}) {
            const Vec2 at = OnCircle(m, r, a);
            c.Fill(Rotate(RoundRect(at, {2.6f, 2.2f}, 0.8f), at, a), Solid(Hex(0xFFF3C4)));
        }
    }
    const Rgba frames[4] = {kSky, kGrass, kCoral, kPurple};
    for (int i = 0; i < 4; ++i) {
        const float a = a0 + 0.24f + (a1 - a0 - 0.48f) * static_cast<float>(i) / 3.0f;
        const Vec2 at = OnCircle(m, radius, a);
        // The extra quarter turn lays the frame's long side along the strip, where the holes above
        // are turned by the plain angle.
        c.Fill(Rotate(RoundRect(at, {7.5f, 5.5f}, 2), at, a + kPi / 2), Solid(frames[i]));
    }
}

// Expects a frame from 0 to 7. The painter captures the number by value, so it can still run after
// this function has returned.
SpriteDef CircleFrame(int frame) {
    return {"LogoCircle_" + std::to_string(frame), 128, 128, {}, {0.5f, 0.5f},
            "Frame " + std::to_string(frame) + " of the logo's \"Circle\" animation (8 frames, a light running round a ring)", [frame](Canvas& c) {
                const Vec2 o{64, 64};
                const Rgba dots[4] = {kSky, kGrass, kCoral, kPurple};
                for (int i = 0; i < 8; ++i) {
                    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 4;
                    // Adding 8 keeps the remainder from going negative. In frame 0 lamp 7 gets (0
                    // - 7 + 8) % 8 = 1, the lamp just passed, so the trail carries over when the
                    // clip loops from frame 7 to 0.
                    const int age = (frame - i + 8) % 8;  // 0: lit now
                    const float r = age == 0 ? 13.0f : age == 1 ? 10.5f : 8.0f;
                    const Vec2 at = OnCircle(o, 44, a);
                    // The lit lamp and the one behind it are yellow; the rest take one of four
                    // colours, so lamps opposite each other share one.
                    const Rgba colour = age == 0 ? kSun : age == 1 ? Lighter(kSun, 0.3f) : Lighter(dots[i % 4], 0.25f);
                    c.Fill(Translate(Circle(at, r + 2.5f), {0, 2}), Solid(kInk), 0.25f, 1.5f);
                    c.Fill(Circle(at, r + 2.5f), Solid(kWhite));
                    c.Fill(Circle(at, r), Solid(colour));
                }
            }};
}

// A birthday cake with candles: the picture of the age window.
SpriteDef ArtCake() {
    return {"ArtCake", 220, 200, {}, {0.5f, 0.5f}, "Picture of the age window: a birthday cake with three candles", [](Canvas& c) {
                const Shape plate = Ellipse({110, 178}, {98, 14});
                c.Fill(Translate(plate, {0, 4}), Solid(kInk), 0.2f, 4);
                c.Fill(plate, Linear({0, 166}, kWhite, {0, 192}, Hex(0xCFE6F5)));
                // Two tiers, each a sponge with icing that drips over its top edge.
                const struct {
                    Vec2 centre, half;
                    Rgba sponge, icing;
                } tiers[2] = {{{110, 146}, {84, 28}, Hex(0xF7B267), kPink}, {{110, 100}, {60, 24}, Hex(0xF4C27A), Hex(0xFFF3F7)}};
                // The lower tier is painted first. The upper one ends at y = 124, 6 pixels below
                // the lower one's top at 118, so it appears to stand on the icing.
                for (const auto& t : tiers) {
                    const Shape body = RoundRect(t.centre, t.half, 12);
                    c.Fill(Offset(body, 3), Solid(Darker(t.sponge, 0.35f)));
                    c.Fill(body, Linear({0, t.centre.y - t.half.y}, Lighter(t.sponge, 0.25f), {0, t.centre.y + t.half.y}, t.sponge));
                    Shape icing = RoundRect({t.centre.x, t.centre.y - t.half.y + 8}, {t.half.x, 9}, 9);
                    for (int i = 0; i < 5; ++i) {
                        // Five drips from 14 pixels inside the left edge to 14 inside the right.
                        // For the lower tier they fall at x = 40, 75, 110, 145 and 180.
                        const float x = t.centre.x - t.half.x + 14 + static_cast<float>(i) * (2 * t.half.x - 28) / 4.0f;
                        // Every second drip is 6 pixels longer, and the smooth union rounds the
                        // corners where a drip leaves the band.
                        icing = SmoothUnion(icing, Capsule({x, t.centre.y - t.half.y + 8}, {x, t.centre.y - t.half.y + 16 + (i % 2) * 6}, 7), 4);
                    }
                    c.Fill(Offset(icing, 2), Solid(Darker(t.icing, 0.2f)));
                    c.Fill(icing, Solid(t.icing));
                    c.Fill(Ellipse({t.centre.x - t.half.x * 0.5f, t.centre.y - t.half.y + 5}, {t.half.x * 0.22f, 3}), Solid(WithAlpha(kWhite, 0.7f)));
                }
                const Rgba dots[4] = {kSky, kGrass, kPurple, kSunDeep};
                for (int i = 0; i < 7; ++i) c.Fill(Circle({46 + static_cast<float>(i) * 21.0f, 156}, 4), Solid(dots[i % 4]));
                const Rgba candles[3] = {kSky, kCoral, kGrass};
                for (int i = 0; i < 3; ++i) {
                    const float x = 78 + static_cast<float>(i) * 32;
                    // The candle ends at y = 78, just below the upper tier's top at 76. Painting
                    // it after the tiers keeps its foot in front of the icing.
                    const Shape candle = RoundRect({x, 62}, {6, 16}, 3);
                    c.Fill(Offset(candle, 2), Solid(Darker(candles[i], 0.3f)));
                    c.Fill(candle, Solid(candles[i]));
                    for (float y : {52.0f, 62.0f, 72.0f}) c.Fill(Rotate(RoundRect({x, y}, {6, 1.6f}, 1), {x, y}, -0.4f), Solid(WithAlpha(kWhite, 0.7f)));
                    const Shape flame = SmoothUnion(Circle({x, 36}, 7), Triangle({x - 5, 34}, {x, 18}, {x + 5, 34}), 3);
                    // The soft glow also bridges the 3 pixels between the flame's base at 43 and
                    // the candle's top at 46.
                    c.Fill(Offset(flame, 5), Solid(WithAlpha(kSun, 0.35f)), 1, 4);
                    c.Fill(flame, Radial({x, 36}, 12, kSunLight, kOrange));
                }
            }};
}

// A sheet of rules with a green tick: the picture of the terms window.
SpriteDef ArtScroll() {
    return {"ArtScroll", 200, 200, {}, {0.5f, 0.5f}, "Picture of the terms window: a page of rules with a green tick", [](Canvas& c) {
                const Shape page = Rotate(RoundRect({92, 96}, {58, 74}, 12), {92, 96}, -0.08f);
                DropShadow(c, Offset(page, 5), 5, 4, 0.3f);
                c.Fill(Offset(page, 5), Solid(kSkyDeep));
                c.Fill(page, Linear({0, 22}, kWhite, {0, 170}, Hex(0xE6F4FD)));
                for (int i = 0; i < 6; ++i) {
                    const float y = 54 + static_cast<float>(i) * 18;
                    // The third and sixth lines are shorter, like the ends of paragraphs.
                    const float w = i % 3 == 2 ? 26 : 40;
                    // Follows the page's tilt of -0.08 by hand: the start shifts by 0.08 per pixel
                    // of height, and the line rises 6.4 over its 80 pixels, again 0.08. A new page
                    // angle needs both numbers changed.
                    const Vec2 a{54 + 0.08f * (y - 96), y}, b{54 + 2 * w + 0.08f * (y - 96), y - 6.4f * w / 40};
                    c.Fill(Capsule(a, b, 3.5f), Solid(i == 0 ? kCoral : Hex(0xA9C9E3)));
                }
                const Shape badge = Circle({146, 150}, 34);
                DropShadow(c, Offset(badge, 4), 4, 3, 0.3f);
                c.Fill(Offset(badge, 4), Solid(kGrassDeep));
                c.Fill(badge, Linear({0, 116}, kGrassLight, {0, 184}, kGrass));
                const Shape tick = Capsule({130, 151}, {142, 163}, 6) | Capsule({142, 163}, {163, 136}, 6);
                c.Fill(Translate(tick, {0, 2}), Solid(kGrassDeep), 0.6f);
                c.Fill(tick, Solid(kWhite));
            }};
}

}  // namespace

// Only collects the sprite descriptions; each holds a function that paints when it is called with
// a canvas, so nothing is drawn here.
AtlasDef LogoAtlas() {
    AtlasDef atlas{"Logo", "The logo scene: the app's mark (a smiling sun with a film-strip smile), its parts for animation, the "
                           "\"Circle\" clip and the pictures of the first-launch windows.",
                   {}};
    auto& s = atlas.sprites;
    s.push_back({"LogoSun", 400, 400, {}, {0.5f, 0.5f}, "The whole mark: rays and face", [](Canvas& c) {
                     // The rays go first, because the face has to cover their bases.
                     DrawRays(c, {200, 200});
                     DrawFace(c, {200, 200});
                 }});
    s.push_back({"LogoRays", 400, 400, {}, {0.5f, 0.5f}, "The rays alone, to turn behind LogoFace", [](Canvas& c) { DrawRays(c, {200, 200}); }});
    s.push_back({"LogoFace", 288, 288, {}, {0.5f, 0.5f}, "The sun's face alone (same centre as LogoRays)", [](Canvas& c) { DrawFace(c, {144, 142}); }});
    // The count has to match the 8 lamps and the remainder in CircleFrame, or the light would not
    // close its round.
    for (int frame = 0; frame < 8; ++frame) s.push_back(CircleFrame(frame));
    s.push_back({"LogoSparkle", 72, 72, {}, {0.5f, 0.5f}, "Twinkle that pops around the mark", [](Canvas& c) {
                     const Shape star = Offset(Star({36, 36}, 30, 9, 4), 2);
                     c.Fill(Offset(star, 3), Solid(WithAlpha(kSunDeep, 0.9f)));
                     c.Fill(star, Radial({36, 36}, 30, kWhite, kSun));
                 }});
    s.push_back(ArtScroll());
    s.push_back(ArtCake());
    return atlas;
}

}  // namespace art
