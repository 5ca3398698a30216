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

// Prepares right-to-left text for a label that draws right to left. Such a label reads its rich-text tags
// forwards, then lays out the remaining code points in reverse order: the first one ends up last, and line
// breaks turn round with the rest, so the last line given is drawn on top.
//
// "Reads correctly" means: drawn that way, the result shows line by line, top to bottom in the text's own
// order (blank lines kept), exactly the display order of that line under the Unicode bidirectional algorithm
// with a right-to-left base direction: Arabic letters joined into their presentation forms, brackets mirrored
// where they run right to left, vowel marks dropped, Western digits, and Latin words and numbers reading left
// to right inside the line. Further:
// - a tag ("<", then no blank, then anything but "<" up to the next ">") is kept as written and, read
//   forwards, encloses the glyphs of the text it enclosed (repeated round each run when that text falls
//   apart into separate runs, as across a line break); any other "<" or ">" is ordinary text;
// - a "{n}" placeholder (any number of digits) reads "{n}" forwards, so a formatter can fill it in, and sits
//   where the bidirectional algorithm puts it. What fills it is drawn reversed like the rest.
[[nodiscard]] std::string FixArabicString(std::string_view text);

}  // namespace framework::StringExtensions
