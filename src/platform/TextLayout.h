#pragma once
// Lays a label's text out in lines and rasterises it into one picture.
//
// The text may hold <color=#RRGGBB>...</color> (also #RRGGBBAA and a few colour names) and
// <sprite name="x"> or <sprite="Atlas" name="x"> tags; any other "<...>" is shown as written.
//
// Right-to-left text comes already prepared for display (shaped letters, in reverse visual order): the
// string, read backwards, is what the eye sees from left to right. So with the flag set the code points are
// drawn in reverse order as one visual line (so of several lines the string's last is drawn on top), and
// each wrapped line is filled from the right: the first words of a line go to its top row. Tags written in reverse by that preparation (">0000FF#=roloc<")
// are understood as well as tags added afterwards in the usual form.
//
// Runs of Arabic or Hebrew letters that are not yet shaped are shaped by the font library, right to left.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/EnumNames.h"
#include "platform/Fonts.h"

namespace platform {

class SpriteCollections;
class Texture;

// Where the text sits in the label's rectangle. The names follow the usual row/column wording, so callers
// can mirror an alignment by swapping "Left" and "Right" in its name.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    TopJustified,
    Left,
    Center,
    Right,
    Justified,
    BottomLeft,
    Bottom,
    BottomRight,
    BottomJustified,
    BaselineLeft,
    Baseline,
    BaselineRight,
    BaselineJustified,
};

enum class HorizontalAlignment { Left, Center, Right, Justified };

// What becomes of text that does not fit its box. Either way a layout never grows past kMaxTextPixels on an
// axis, so a hostile text costs no more than a screenful.
enum class TextOverflow {
    Ellipsis,  // lines past the box's height are dropped and the last line shown ends in "…" inside the box
    Overflow,  // the text may run past the box
};

template <>
struct EnumTraits<TextOverflow> {
    static constexpr EnumMember<TextOverflow> members[] = {{TextOverflow::Ellipsis, "Ellipsis"}, {TextOverflow::Overflow, "Overflow"}};
};

// The longest side of any laid-out text, in pixels.
inline constexpr float kMaxTextPixels = 4096.0f;
enum class VerticalAlignment { Top, Middle, Bottom, Baseline };
[[nodiscard]] HorizontalAlignment HorizontalOf(TextAlignment alignment);
[[nodiscard]] VerticalAlignment VerticalOf(TextAlignment alignment);

template <>
struct EnumTraits<TextAlignment> {
    static constexpr EnumMember<TextAlignment> members[] = {
        {TextAlignment::TopLeft, "TopLeft"},
        {TextAlignment::Top, "Top"},
        {TextAlignment::TopRight, "TopRight"},
        {TextAlignment::TopJustified, "TopJustified"},
        {TextAlignment::Left, "Left"},
        {TextAlignment::Center, "Center"},
        {TextAlignment::Right, "Right"},
        {TextAlignment::Justified, "Justified"},
        {TextAlignment::BottomLeft, "BottomLeft"},
        {TextAlignment::Bottom, "Bottom"},
        {TextAlignment::BottomRight, "BottomRight"},
        {TextAlignment::BottomJustified, "BottomJustified"},
        {TextAlignment::BaselineLeft, "BaselineLeft"},
        {TextAlignment::Baseline, "Baseline"},
        {TextAlignment::BaselineRight, "BaselineRight"},
        {TextAlignment::BaselineJustified, "BaselineJustified"},
    };
};

struct TextLayoutInput {
    std::string_view text;
    Fonts::FaceId face = 0;
    int pixelSize = 36;
    float lineSpacing = 1.0f;  // a multiple of the font's line pitch
    float boxWidth = 0;        // pixels; 0: lines are as long as their text
    float boxHeight = 0;       // pixels; 0: as many lines as the text needs
    bool wordWrap = true;      // only with a box width
    TextOverflow overflow = TextOverflow::Ellipsis;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    bool rightToLeft = false;
    std::string_view spriteAtlas;  // for sprite tags that name no atlas
    SpriteCollections* sprites = nullptr;
};

// One run of text in one font and colour, or one inline sprite, on a line.
struct LaidOutPiece {
    bool isSprite = false;
    float x = 0;  // from the line's left edge, pixels
    float width = 0;
    // Text: the code points in the order handed to the font, and for each its position in the string's
    // character order (for the visible-character limit).
    std::string utf8;
    std::vector<int> charIndex;
    Fonts::FaceId face = 0;
    bool shapeRightToLeft = false;
    std::string script;  // four-letter script tag
    std::optional<Color> color;
    // Sprite.
    std::string atlas, sprite;
    float spriteHeight = 0;
    int spriteCharIndex = -1;
};

struct LaidOutLine {
    float x = 0;      // left edge within the alignment width
    float top = 0;    // from the block's top, pixels downwards
    float width = 0;
    float ascent = 0, descent = 0;
    std::vector<LaidOutPiece> pieces;
};

struct TextLayoutResult {
    float width = 0;   // the widest line
    float height = 0;  // first line's top to last line's bottom
    float alignWidth = 0;  // the width lines are aligned in (the box, or the widest line)
    std::vector<LaidOutLine> lines;
    int characterCount = 0;
    bool truncated = false;   // some of the text is not shown (it ends in an ellipsis)
    bool brokeWords = false;  // a word longer than the box was broken between characters
    bool hasInlineColors = false;
    bool hasSprites = false;
    int pixelSize = 0;
    [[nodiscard]] float FirstAscent() const { return lines.empty() ? 0.0f : lines.front().ascent; }
};

[[nodiscard]] TextLayoutResult LayOutText(const TextLayoutInput& input, Fonts& fonts);

struct RasterisedText {
    std::shared_ptr<Texture> texture;
    // The picture's left and top edges in the layout's coordinates: lines may start left of 0, and glyphs
    // may reach above the first line's top or below the last line's bottom.
    float left = 0;
    float top = 0;
};

// Draws the laid-out text: the first `maxVisible` characters (in string order) show, the others keep their
// place. With `bakedColor` glyphs take that colour (or their tag's); without, they are white, for the
// renderer to tint.
[[nodiscard]] RasterisedText RasteriseText(const TextLayoutResult& layout, Fonts& fonts, int maxVisible, std::optional<Color> bakedColor,
                                           SpriteCollections* sprites);

// UTF-8 helpers; malformed bytes read as U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
// Keeps the first `maxCodePoints` code points of the text (never cutting one in two); whether it cut.
bool KeepFirstCodePoints(std::string& text, std::size_t maxCodePoints);

}  // namespace platform
