#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard alphabet, with padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// None when the text is not valid Base64 (wrong length, a foreign character, padding in the middle).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
