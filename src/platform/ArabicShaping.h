#pragma once
// Arabic letter shaping and right-to-left line layout, over FriBiDi.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 to code points. Each byte that does not start a valid sequence (stray continuation byte, overlong
// form, surrogate, value above U+10FFFF, cut-off sequence) becomes one U+FFFD, so the result is always text.
[[nodiscard]] std::u32string Utf8ToUtf32(std::string_view utf8);
// Code points to UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
[[nodiscard]] std::string Utf32ToUtf8(std::u32string_view text);

namespace ArabicShaping {

// The vowel marks the app never shows: U+064B..U+065F and U+0670.
[[nodiscard]] constexpr bool IsHaraka(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Arabic letters in their presentation forms (contextual joining and the mandatory ligatures), in logical
// order. Vowel marks are dropped, digits stay Western digits (no native digit forms), and the filler that
// a ligature leaves in place of its second letter is removed. Everything else passes unchanged.
[[nodiscard]] std::u32string Shape(std::u32string_view text);
[[nodiscard]] std::string Shape(std::string_view utf8);

// One line of a right-to-left paragraph as it is displayed.
struct RightToLeftLine {
    // Shaped as by Shape, with mirrored characters (brackets, "<", ">") swapped where they run right to
    // left, in display order: visual[0] is the leftmost glyph.
    std::u32string visual;
    // Per code point of the logical line: its index in `visual`, or -1 when it left no glyph (a vowel mark,
    // a ligature's second letter).
    std::vector<int> visualIndex;
    // Per code point of the logical line: whether it is laid out right to left (an odd resolved level).
    std::vector<bool> rightToLeft;
};

// The Unicode bidirectional algorithm on one line with a right-to-left base direction, plus Shape. The line
// must not hold a line break.
[[nodiscard]] RightToLeftLine LayOutRightToLeftLine(std::u32string_view logicalLine);

}  // namespace ArabicShaping
}  // namespace platform
