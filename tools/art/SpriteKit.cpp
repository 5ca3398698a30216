/*
 * Makes sprite definitions whose pictures are painted later, when the stored draw function is run
 * on a canvas. Those functions capture their sizes, tones and glyphs by value, because they
 * outlive the call that made them. The round buttons share one body routine, and the glyph
 * variants then paint on top of it, so the body has to come first.
 */
#include "SpriteKit.h"

namespace art {
namespace {

// A glyph sits on the face of a round button, a little above the body's centre because of the lip.
Vec2 GlyphCentre(float size) {
    // Measured from the body's own box, so the glyph follows if the body changes. The lift is 2.5%
    // of the size, 3.2 pixels on a 128 button.
    const Box body = RoundButtonBody(size).Bounds();
    return {size / 2, (body.y0 + body.y1) / 2 - size * 0.025f};
}

}  // namespace

SpriteDef IconSprite(const std::string& name, Glyph glyph, int size, const std::string& purpose) {
    return {name, size, size, {}, {0.5f, 0.5f}, purpose, [glyph, size](Canvas& c) {
                const float s = static_cast<float>(size);
                // For an 88 pixel icon this asks for a glyph of 70.4 centred at (44, 42), two
                // pixels above the middle.
                GlyphWithShadow(c, MakeGlyph(glyph, {s / 2, s / 2 - 2}, s * 0.8f), colours::kWhite, s * 0.035f);
            }};
}

void DrawRoundButton(Canvas& c, float size, const Tones& tones, bool pressed) {
    GlossOptions o;
    o.outline = RoundButtonRim(size);
    // The floor of 4 applies below about 73 pixels; a 128 button gets 7.04.
    o.lip = std::max(4.0f, size * 0.055f);
    o.pressed = pressed;
    GlossyBody(c, RoundButtonBody(size), tones, o);
}

SpriteDef RoundButton(const std::string& name, int size, const Tones& tones, const std::string& purpose) {
    return {name, size, size, {}, {0.5f, 0.5f}, purpose,
            [size, tones](Canvas& c) { DrawRoundButton(c, static_cast<float>(size), tones); }};
}

SpriteDef RoundGlyphButton(const std::string& name, int size, const Tones& tones, Glyph glyph, const std::string& purpose, float glyphScale) {
    return {name, size, size, {}, {0.5f, 0.5f}, purpose, [=](Canvas& c) {
                const float s = static_cast<float>(size);
                DrawRoundButton(c, s, tones);
                const Vec2 centre = GlyphCentre(s);
                GlyphWithShadow(c, MakeGlyph(glyph, centre, s * glyphScale), colours::kWhite, std::max(2.0f, s * 0.025f));
            }};
}

SpriteDef RoundColourGlyphButton(const std::string& name, int size, const Tones& tones, Glyph glyph, Rgba light, Rgba dark, Rgba rim,
                                 const std::string& purpose, float glyphScale) {
    return {name, size, size, {}, {0.5f, 0.5f}, purpose, [=](Canvas& c) {
                const float s = static_cast<float>(size);
                DrawRoundButton(c, s, tones);
                const Vec2 centre = GlyphCentre(s);
                const Shape g = MakeGlyph(glyph, centre, s * glyphScale);
                // Painted before the glyph, which then covers its middle. It is grown by the rim's
                // 2.5% and moved down 2%, so it shows past the rim at the bottom.
                c.Fill(Translate(Offset(g, s * 0.025f), {0, s * 0.02f}), Solid(colours::kInk), 0.22f, 1.5f);
                GlyphWithRim(c, g, Linear({0, centre.y - s * glyphScale / 2}, light, {0, centre.y + s * glyphScale / 2}, dark), rim,
                             s * 0.025f);
            }};
}

SpriteDef SlicedButton(const std::string& name, const Tones& tones, const std::string& purpose, bool pressed) {
    // The body spans 9 to 119 by 8 to 96, and its 34 pixel corners end at 43 and 85 across, 42 and
    // 62 down. The borders leave 56 to 72 by 50 to 62 to stretch, so the corners stay undistorted.
    // Changing the body or radius means checking the borders again.
    return {name, 128, 112, {56, 50, 56, 50}, {0.5f, 0.5f}, purpose, [tones, pressed](Canvas& c) {
                GlossOptions o;
                o.pressed = pressed;
                GlossyBody(c, RoundRect({64, 52}, {55, 44}, 34), tones, o);
            }};
}

Shape CloudShape(Vec2 centre, float k) {
    auto P = [&](float x, float y) { return Vec2{centre.x + x * k, centre.y + y * k}; };
    // The puffs meet in sharp creases, while the bar below melts into them. Every length is scaled
    // by k, the blend width included, so the outline looks the same at any size.
    return SmoothUnion(Circle(P(-0.45f, 0.1f), 0.36f * k) | Circle(P(0.05f, -0.16f), 0.5f * k) | Circle(P(0.52f, 0.12f), 0.34f * k),
                       RoundRect(P(0.03f, 0.3f), {0.82f * k, 0.2f * k}, 0.2f * k), 0.12f * k);
}

void DrawCloud(Canvas& c, const Shape& cloud, float rim) {
    const Box b = cloud.Bounds();
    // Back to front: shadow, rim, face. The rim is the whole cloud grown outwards, and the face
    // leaves just its outer band showing.
    DropShadow(c, Offset(cloud, rim), 5, 4, 0.22f);
    c.Fill(Offset(cloud, rim), Solid(Hex(0x9FCBEA)));
    c.Fill(cloud, Linear({0, b.y0}, colours::kWhite, {0, b.y1}, Hex(0xDCEEFB)));
}

}  // namespace art
