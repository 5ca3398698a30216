/*
 * Paints the layers that sprites are built from, each helper filling shapes on the canvas from
 * back to front, so later fills cover earlier ones. GlossyBody is the full stack, with DropShadow
 * as its first layer; the glyph helpers are two-layer versions. RoundButtonBody and RoundButtonRim
 * only compute geometry, and share the rim width so that body and rim agree.
 */
#include "Style.h"

namespace art {

void DropShadow(Canvas& c, const Shape& shape, float drop, float blur, float opacity) {
    c.Fill(Translate(shape, {0, drop}), Solid(colours::kInk), opacity, blur);
}

void GlossyBody(Canvas& c, const Shape& body, const Tones& t, const GlossOptions& o) {
    const Box b = body.Bounds();
    const float top = b.y0, bottom = b.y1, height = bottom - top, width = b.x1 - b.x0;
    const Shape rim = Offset(body, o.outline);
    DropShadow(c, rim, o.shadow, 3.5f, 0.32f);
    c.Fill(rim, Solid(t.outline));
    c.Fill(body, Solid(t.lip));
    const float push = o.pressed ? o.lip * 0.7f : 0.0f;
    // With a body from 0 to 100 and a lip of 6, the face spans 0 to 94 and the lip colour shows
    // below it. Pressed, push is 4.2, so the face spans 4.2 to 98.2.
    const Shape face = Translate(body & Translate(body, {0, -o.lip}), {0, push});
    const float faceBottom = bottom - o.lip + push;
    c.Fill(face, Linear({0, top + push}, t.light, {0, faceBottom}, t.base));
    // Highlight: the inset face cut by itself moved up, a lens over the top half.
    const float inset = std::max(3.0f, std::min(width, height) * 0.06f);
    const Shape inner = Offset(face, -inset);
    const float faceHeight = faceBottom - (top + push);
    const Shape gloss = inner & Translate(inner, {0, -faceHeight * 0.46f});
    c.Fill(gloss, Linear({0, top + push}, WithAlpha(colours::kWhite, 0.62f), {0, top + push + faceHeight * 0.55f},
                         WithAlpha(colours::kWhite, 0.06f)));
    if (o.sparkle) {
        const float r = std::min(width, height);
        // The smaller offset keeps the sparkle near the left end of wide bodies: at 400 by 100 it
        // is 22, not 80.
        const Vec2 at{b.x0 + std::min(width * 0.2f, r * 0.22f), top + push + faceHeight * 0.2f};
        c.Fill(Rotate(Ellipse(at, {r * 0.075f, r * 0.042f}), at, -0.6f), Solid(WithAlpha(colours::kWhite, 0.9f)));
    }
}

void GlyphWithShadow(Canvas& c, const Shape& glyph, Rgba colour, float drop) {
    c.Fill(Translate(glyph, {0, drop}), Solid(colours::kInk), 0.35f, 1.6f);
    c.Fill(glyph, Solid(colour));
}

void GlyphWithRim(Canvas& c, const Shape& glyph, const Paint& fill, Rgba rim, float rimWidth) {
    c.Fill(Offset(glyph, rimWidth), Solid(rim));
    c.Fill(glyph, fill);
}

float RoundButtonRim(float size) { return std::max(4.0f, size * 0.045f); }

Shape RoundButtonBody(float size) {
    // Room for the rim all round and for the drop shadow below, so the body sits a little above the middle.
    const float rim = RoundButtonRim(size);
    // For size 100 the rim is 4.5, top 6 and bottom 13, giving radius 40.5 and centre height 46.5.
    // The size must exceed 18, or no positive radius is left.
    const float top = rim + 1.5f, bottom = rim + 8.5f;
    const float r = (size - top - bottom) / 2;
    return Circle({size / 2, top + r}, r);
}

}  // namespace art
