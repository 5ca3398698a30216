#pragma once
// Text as the search reads it: code points (not bytes, so a Cyrillic or Arabic letter is one character),
// words split at white space with punctuation left on them, and letters compared without their case.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace video::search_text {

// Appends the code points of UTF-8 text to `out`; each malformed sequence gives one U+FFFD.
void Decode(std::string_view utf8, std::u32string& out);

// A character with its lower and upper case (each mapped on its own, as a one-letter text).
struct Letter {
    char32_t lower = 0;
    char32_t upper = 0;
};
[[nodiscard]] Letter Fold(char32_t c);

// Whether a typed character stands for a keyword's character: equal, or equal once both are in lower case
// or both in upper case, or the one's lower case is the other's upper case. Equal characters have equal
// cases, so the cases alone decide.
[[nodiscard]] inline bool SameLetter(Letter typed, Letter keyword) {
    return typed.lower == keyword.lower || typed.lower == keyword.upper || typed.upper == keyword.lower || typed.upper == keyword.upper;
}
[[nodiscard]] inline bool SameLetter(char32_t typed, char32_t keyword) { return typed == keyword || SameLetter(Fold(typed), Fold(keyword)); }

// Text folded once for many comparisons: its letters and its words (white space between them dropped).
struct FoldedText {
    struct Word {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
    };
    std::vector<Letter> letters;
    std::vector<Word> words;

    void Clear() {
        letters.clear();
        words.clear();
    }
    // Appends the words of UTF-8 text.
    void AddWords(std::string_view utf8);
    [[nodiscard]] std::span<const Letter> WordAt(std::size_t i) const { return {letters.data() + words[i].begin, words[i].length}; }
};

}  // namespace video::search_text
