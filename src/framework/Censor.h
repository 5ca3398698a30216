#pragma once
#include <string_view>

namespace framework {

// The word filter: whether a text begins with a filtered root, bare or after a prefix, ignoring letter case
// and look-alike letters. Only the beginning of the text is tested.
struct Censor {
    // False for text that is not valid UTF-8.
    [[nodiscard]] static bool ContainsObsceneLanguage(std::string_view text);
};

}  // namespace framework
