#pragma once
// Ready-made kinds of sprite that several atlases share: glossy buttons (round and sliced), white icons,
// round icon buttons and sliced panels.

#include <string>

#include "Glyphs.h"
#include "SpriteCatalog.h"
#include "Style.h"

namespace art {

// A white glyph with a soft shadow, `size` pixels square.
[[nodiscard]] SpriteDef IconSprite(const std::string& name, Glyph glyph, int size, const std::string& purpose);
// A plain round glossy button.
[[nodiscard]] SpriteDef RoundButton(const std::string& name, int size, const Tones& tones, const std::string& purpose);
// A round glossy button with a white glyph on it; `glyphScale` is the glyph's share of the button.
[[nodiscard]] SpriteDef RoundGlyphButton(const std::string& name, int size, const Tones& tones, Glyph glyph, const std::string& purpose,
                                         float glyphScale = 0.5f);
// A round button with a glyph in colour (a white face with a coloured glyph).
[[nodiscard]] SpriteDef RoundColourGlyphButton(const std::string& name, int size, const Tones& tones, Glyph glyph, Rgba light, Rgba dark,
                                               Rgba rim, const std::string& purpose, float glyphScale = 0.52f);
// A glossy rounded-rectangle button 128 x 112 sliced with borders 56, 50, 56, 50.
[[nodiscard]] SpriteDef SlicedButton(const std::string& name, const Tones& tones, const std::string& purpose, bool pressed = false);

// A fluffy cloud about 1.7 k wide and 1 k tall around `centre`, and its look (soft blue rim, white face).
[[nodiscard]] Shape CloudShape(Vec2 centre, float k);
void DrawCloud(Canvas& c, const Shape& cloud, float rim);

// Draws the round-button body of `size` on the canvas (used by the makers above and by special buttons).
void DrawRoundButton(Canvas& c, float size, const Tones& tones, bool pressed = false);

}  // namespace art
