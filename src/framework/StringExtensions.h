#pragma once
// Text helpers: rich-text colour, Base64 and gzip wrappers, and the preparation of right-to-left text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"

namespace framework::StringExtensions {

// "<color=#RRGGBB>text</color>": six upper-case hexadecimal digits, alpha left out.
[[nodiscard]] std::string Color(std::string_view text, const platform::Color& color);

// Developer notes left in calling code; they go nowhere.
inline void LogEditor(std::string_view /*text*/) {}
inline void LogEditor(std::string_view /*text*/, const platform::Color& /*color*/) {}

// The Base64 of the text's bytes (the text is UTF-8).
[[nodiscard]] std::string EncryptToBase64(std::string_view text);
// Accepts Base64 whose trailing "=" were stripped. None when the text is not Base64 even after the repair.
// Byte sequences that are not UTF-8 come back as U+FFFD.
[[nodiscard]] std::optional<std::string> DecryptFromBase64ToString(std::string_view text);

// Base64 of: the text's byte count as a 32-bit little-endian integer, then the text as a gzip stream.
[[nodiscard]] std::string CompressString(std::string_view text);
// The reverse. None when the text is not Base64, the stream is not gzip or is cut short, or it inflates to
// another length than its prefix states (it never inflates beyond that length).
[[nodiscard]] std::optional<std::string> DecompressString(std::string_view text);

// The text's code points in reverse order (never its bytes, so the result is valid UTF-8).
[[nodiscard]] std::string ArabicReverseText(std::string_view text);

// Prepares right-to-left text for a label that draws right to left, that is, a label that lays out the
// code points it is given in reverse order: the first code point ends up last (at the right on a
// one-line label) and a line break turns the lines upside down. Rich-text tags are the exception: the
// label reads them forwards and styles the glyphs that stand between an opening and a closing tag.
//
// "Reads correctly" means: drawing the result that way, with its tags taken out, gives line by line (top
// to bottom, in the text's own line order, blank lines kept) exactly the visual order of the line under the
// Unicode bidirectional algorithm with a right-to-left base direction, with Arabic letters shaped into their
// joined forms, mirrored brackets swapped, vowel marks dropped and digits left Western. Runs of Latin words
// and numbers therefore read left to right inside the right-to-left line. Besides:
// - every tag ("<" followed, without a blank, by anything but "<" up to the next ">") is kept as written
//   and encloses the glyphs of the text it enclosed (a tag pair whose text splits into separate visual runs
//   is repeated around each run); a "<" that is not part of such a tag is ordinary text;
// - every "{n}" placeholder (any number of digits) reads "{n}" forwards in the result, so a formatter can
//   fill it in, and stands where the bidirectional algorithm puts it.
[[nodiscard]] std::string FixArabicString(std::string_view text);

}  // namespace framework::StringExtensions
