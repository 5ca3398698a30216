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
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
}

void SplitWords(std::u32string_view text, std::vector<std::u32string_view>& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !u_isUWhiteSpace(static_cast<UChar32>(text[i]))) continue;
        if (i > start) out.push_back(text.substr(start, i - start));
        start = i + 1;
    }
}

bool SameLetter(char32_t typed, char32_t keyword) {
    if (typed == keyword) return true;
    const auto d = static_cast<UChar32>(typed);
    const auto s = static_cast<UChar32>(keyword);
    const UChar32 lowerD = u_tolower(d), lowerS = u_tolower(s);
    const UChar32 upperD = u_toupper(d), upperS = u_toupper(s);
    return lowerD == lowerS || lowerD == upperS || upperD == lowerS || upperD == upperS;
}

}  // namespace video::search_text
