/*
 * Turns UTF-8 into letters that can be compared without regard to case, using ICU for decoding and
 * case mapping. AddWords decodes, splits at blanks and folds in one pass; the letters of all words
 * lie in one run, and each word is a start and a length in it.
 */
#include "video/SearchText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace video::search_text {

void Decode(std::string_view utf8, std::u32string& out) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // ICU gives a negative value for a malformed sequence; it becomes one replacement
        // character and decoding goes on.
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
}

Letter Fold(char32_t c) {
    const auto code = static_cast<UChar32>(c);
    return {static_cast<char32_t>(u_tolower(code)), static_cast<char32_t>(u_toupper(code))};
}

void FoldedText::AddWords(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t i = 0;
    bool inWord = false;
    while (i < length) {
        UChar32 c = 0;
        // Plain ASCII, most of the catalogue's punctuation and digits, skips the decoder and the tables.
        if (bytes[i] < 0x80) {
            c = bytes[i++];
        } else {
            U8_NEXT(bytes, i, length, c);
            if (c < 0) c = 0xFFFD;
        }
        // Only blanks part words, so "cat," keeps its comma; "cat" still matches it as a prefix.
        const bool blank = c < 0x80 ? (c == ' ' || (c >= '\t' && c <= '\r')) : u_isUWhiteSpace(c) != 0;
        if (blank) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            // Opened at its first letter, so repeated or trailing blanks make no empty words.
            words.push_back({static_cast<std::uint32_t>(letters.size()), 0});
            inWord = true;
        }
        if (c < 0x80) {
            const auto ascii = static_cast<char32_t>(c);
            letters.push_back({ascii >= U'A' && ascii <= U'Z' ? ascii + 32 : ascii, ascii >= U'a' && ascii <= U'z' ? ascii - 32 : ascii});
        } else {
            letters.push_back(Fold(static_cast<char32_t>(c)));
        }
        ++words.back().length;
    }
}

}  // namespace video::search_text
