#pragma once
#include <string>
#include <string_view>

namespace framework {

// The text on two lines of about equal length: the blank nearest its middle becomes a line break. A text
// of one word stays whole, so a label that shrinks to fit never has to cut a word.
[[nodiscard]] std::string BalancedLines(std::string_view text);

}  // namespace framework
