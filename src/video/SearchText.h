#pragma once
// Text as the search reads it: code points (not bytes, so a Cyrillic or Arabic letter is one character),
// words split at white space with punctuation left on them, and letters compared without their case.

#include <string>
#include <string_view>
#include <vector>

namespace video::search_text {

// Appends the code points of UTF-8 text to `out`; each malformed sequence gives one U+FFFD.
void Decode(std::string_view utf8, std::u32string& out);

// The pieces of `text` between white space, empty pieces dropped, appended to `out` (views into `text`).
void SplitWords(std::u32string_view text, std::vector<std::u32string_view>& out);

// Whether a typed character stands for a keyword's character: equal, or equal once both are in lower case
// or both in upper case, or the one's lower case is the other's upper case (each letter mapped on its own).
[[nodiscard]] bool SameLetter(char32_t typed, char32_t keyword);

}  // namespace video::search_text
