/*
 * Converts between UTF-8 and code points, and turns logical Arabic text into presentation forms or
 * a display-ordered line. Both Shape and LayOutRightToLeftLine start with AnalyseAndShape, which
 * drops vowel marks, resolves bidi levels and shapes the rest through FriBiDi. Shape then only
 * removes ligature fillers, while the layout also reorders the glyphs and maps them back to input
 * positions. Indices therefore come in three kinds: input, kept (marks removed) and visual, with
 * ShapedLine::source leading from kept to input.
 */
#include "platform/ArabicShaping.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace platform {

std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    // Each code point takes at least one byte, so this is an upper bound.
    out.reserve(utf8.size());
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            out += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        // C0 and C1 could only start overlong forms, and F5 and above only values past U+10FFFF,
        // so these leads leave length at 0 and fail, as a stray continuation byte does.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, value = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, value = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, value = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                valid = false;
            else
                value = (value << 6) | (byte(i + k) & 0x3F);
        }
        // The minimum catches overlong forms the lead byte cannot reveal: E0 80 80 decodes to 0,
        // below 0x800.
        if (valid && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) valid = false;
        if (!valid) {
            out += U'\uFFFD';
            // Only one byte is skipped, so a valid character after a broken lead survives: D8 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out += value;
        i += length;
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // The replacement runs before the length is chosen, so it is written as an ordinary
        // three-byte character.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace ArabicShaping {
namespace {

// A line without its vowel marks, run through the bidi analysis and the Arabic joining and shaping.
struct ShapedLine {
    // The vectors below run parallel to this one, all indexed by kept code point; the three after
    // `shaped` stay empty when nothing is kept.
    std::vector<int> source;  // per kept code point: its index in the input
    std::vector<FriBidiChar> original;
    std::vector<FriBidiChar> shaped;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    FriBidiParType direction = FRIBIDI_PAR_RTL;
};

// The FriBiDi calls depend on each other's output: character types, then brackets, then levels,
// then joining, then shaping. `shaped` starts as a copy because fribidi_shape rewrites it in
// place, while `original` stays for telling fillers from input.
ShapedLine AnalyseAndShape(std::u32string_view text, FriBidiFlags flags) {
    ShapedLine line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHaraka(text[i])) continue;
        line.source.push_back(static_cast<int>(i));
        line.original.push_back(static_cast<FriBidiChar>(text[i]));
    }
    const auto n = static_cast<FriBidiStrIndex>(line.original.size());
    line.shaped = line.original;
    if (n == 0) return line;

    line.types.resize(n);
    std::vector<FriBidiBracketType> brackets(n);
    line.levels.resize(n);
    std::vector<FriBidiArabicProp> joining(n);
    fribidi_get_bidi_types(line.original.data(), n, line.types.data());
    fribidi_get_bracket_types(line.original.data(), n, line.types.data(), brackets.data());
    // The direction goes in as right to left and comes back as the resolved one; a result of 0
    // means failure.
    if (fribidi_get_par_embedding_levels_ex(line.types.data(), brackets.data(), n, &line.direction,
                                            line.levels.data()) == 0) {
        // Out of memory inside the library: leave the text unshaped rather than half done.
        line.levels.assign(n, 1);
        return line;
    }
    fribidi_get_joining_types(line.original.data(), n, joining.data());
    fribidi_join_arabic(line.types.data(), n, line.levels.data(), joining.data());
    fribidi_shape(flags, line.levels.data(), n, joining.data(), line.shaped.data());
    return line;
}

// A ligature keeps its place in the first letter and leaves this filler in the second.
bool IsLigatureFiller(const ShapedLine& line, int index) {
    // The second test keeps a filler character that was already in the input.
    return line.shaped[index] == FRIBIDI_CHAR_FILL && line.original[index] != FRIBIDI_CHAR_FILL;
}

}  // namespace

std::u32string Shape(std::u32string_view text) {
    // These flags leave out mirroring, since the result stays in logical order.
    auto line = AnalyseAndShape(text, FRIBIDI_FLAGS_ARABIC);
    std::u32string out;
    out.reserve(line.shaped.size());
    for (std::size_t i = 0; i < line.shaped.size(); ++i)
        if (!IsLigatureFiller(line, static_cast<int>(i))) out += static_cast<char32_t>(line.shaped[i]);
    return out;
}

std::string Shape(std::string_view utf8) { return Utf32ToUtf8(Shape(Utf8ToUtf32(utf8))); }

RightToLeftLine LayOutRightToLeftLine(std::u32string_view logicalLine) {
    // The default flags add the mirroring of brackets in right-to-left runs.
    constexpr FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    auto line = AnalyseAndShape(logicalLine, kFlags);
    const auto n = static_cast<FriBidiStrIndex>(line.shaped.size());

    RightToLeftLine result;
    // Dropped marks are never visited below, so they keep -1 and true from here.
    result.visualIndex.assign(logicalLine.size(), -1);
    result.rightToLeft.assign(logicalLine.size(), true);
    if (n == 0) return result;

    std::vector<FriBidiStrIndex> visualToLogical(n);
    // fribidi_reorder_line moves the map's entries together with the characters, so it must start
    // as the identity.
    std::iota(visualToLogical.begin(), visualToLogical.end(), 0);
    if (fribidi_reorder_line(kFlags, line.types.data(), n, 0, line.direction, line.levels.data(), line.shaped.data(),
                             visualToLogical.data()) == 0) {
        // Out of memory inside the library: a plain right-to-left run is the best guess.
        std::reverse(line.shaped.begin(), line.shaped.end());
        std::reverse(visualToLogical.begin(), visualToLogical.end());
    }
    for (FriBidiStrIndex v = 0; v < n; ++v) {
        // `shaped` is now in visual order but `original` is still logical, so the filler test must
        // go through the map. For ba, fatha, ta, source is {0, 2} and the map {1, 0}: ta becomes
        // glyph 0 and ba glyph 1, giving visualIndex {1, -1, 0}.
        const int kept = visualToLogical[v];
        if (line.shaped[v] == FRIBIDI_CHAR_FILL && line.original[kept] != FRIBIDI_CHAR_FILL) continue;
        result.visualIndex[line.source[kept]] = static_cast<int>(result.visual.size());
        result.visual += static_cast<char32_t>(line.shaped[v]);
    }
    for (FriBidiStrIndex k = 0; k < n; ++k) result.rightToLeft[line.source[k]] = FRIBIDI_LEVEL_IS_RTL(line.levels[k]);
    return result;
}

}  // namespace ArabicShaping
}  // namespace platform
