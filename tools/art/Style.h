#pragma once
// The look: the palette and the brushes every sprite is built from (glossy bodies, outlines, soft
// shadows, icon glyphs).

#include "Canvas.h"

namespace art {

namespace colours {
inline const Rgba kInk = Hex(0x22325A);  // shadows and the darkest outlines
inline const Rgba kWhite = Hex(0xFFFFFF);
inline const Rgba kCream = Hex(0xFFF8E8);
inline const Rgba kSky = Hex(0x45BDF5);
inline const Rgba kSkyDeep = Hex(0x1987D1);
inline const Rgba kSkyLight = Hex(0xC4ECFF);
inline const Rgba kSun = Hex(0xFFD43B);
inline const Rgba kSunDeep = Hex(0xF59E0B);
inline const Rgba kSunLight = Hex(0xFFF1A6);
inline const Rgba kGrass = Hex(0x72D349);
inline const Rgba kGrassDeep = Hex(0x3A9E2C);
inline const Rgba kGrassLight = Hex(0xC5F29C);
inline const Rgba kCoral = Hex(0xFF7265);
inline const Rgba kCoralDeep = Hex(0xD9443E);
inline const Rgba kCoralLight = Hex(0xFFC4B8);
inline const Rgba kPink = Hex(0xFF8FB1);
inline const Rgba kPurple = Hex(0x9C7CFF);
inline const Rgba kOrange = Hex(0xFFA43A);
inline const Rgba kGrey = Hex(0xB4BECA);
inline const Rgba kGreyDeep = Hex(0x77828F);
}  // namespace colours

// The four tones of a glossy body: the face runs from `light` at the top to `base`, the lip below it is
// `lip`, and `outline` rings it.
struct Tones {
    Rgba light, base, lip, outline;
};

namespace tones {
inline const Tones kBlue{Hex(0x8ADBFF), Hex(0x32AEF0), Hex(0x1C7EC4), Hex(0x135C98)};
inline const Tones kGreen{Hex(0xB4F27E), Hex(0x5DC93A), Hex(0x3B9C29), Hex(0x2A7520)};
inline const Tones kYellow{Hex(0xFFEE94), Hex(0xFFC822), Hex(0xE69510), Hex(0xB06F08)};
inline const Tones kCoral{Hex(0xFFB0A3), Hex(0xFF6B5E), Hex(0xD6443C), Hex(0xA5302B)};
inline const Tones kPurple{Hex(0xD2C2FF), Hex(0x9877FF), Hex(0x6D4FD8), Hex(0x4F37A6)};
inline const Tones kOrange{Hex(0xFFD59A), Hex(0xFFA02C), Hex(0xDD7410), Hex(0xA9560B)};
inline const Tones kGrey{Hex(0xEEF1F5), Hex(0xBAC3CE), Hex(0x8E99A6), Hex(0x6A7480)};
// Grey-scale, so a tint colours it wholly.
inline const Tones kWhite{Hex(0xFFFFFF), Hex(0xE8E8E8), Hex(0xBBBBBB), Hex(0x8F8F8F)};
// A white face with a blue rim, for icons drawn in colour.
inline const Tones kSnow{Hex(0xFFFFFF), Hex(0xEAF6FF), Hex(0xB9DDF3), Hex(0x1C7EC4)};
}  // namespace tones

struct GlossOptions {
    float outline = 5;    // rim width
    float lip = 6;        // the darker band under the face
    float shadow = 4;     // drop of the shadow below
    bool pressed = false; // face pushed down onto the lip
    bool sparkle = true;
};

// A soft drop shadow of the shape.
void DropShadow(Canvas& c, const Shape& shape, float drop = 4, float blur = 3.5f, float opacity = 0.3f);
// A thick-rimmed, glossy body: shadow, rim, lip, face gradient, a highlight over the top half and a small
// sparkle. The face only changes colour downwards, so a nine-patch of it stretches cleanly sideways.
void GlossyBody(Canvas& c, const Shape& body, const Tones& tones, const GlossOptions& options = {});
// A flat glyph with a soft shadow under it (icons on buttons).
void GlyphWithShadow(Canvas& c, const Shape& glyph, Rgba colour = colours::kWhite, float drop = 3);
// A glyph with a rim, for icons on light faces.
void GlyphWithRim(Canvas& c, const Shape& glyph, const Paint& fill, Rgba rim, float rimWidth);

// The body of a round button of `size` design pixels with room for its rim and shadow, and that rim's width.
[[nodiscard]] Shape RoundButtonBody(float size);
[[nodiscard]] float RoundButtonRim(float size);

}  // namespace art
