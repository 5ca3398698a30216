#pragma once
// What every localized label shares: the alignment that follows the reading direction, the face that draws
// the current script, and the check of inline tags after right-to-left shaping.

#include <string>
#include <string_view>
#include "platform/TextLayout.h"

namespace framework::localized_text {

// Through the alignment's name: right to left, every "Left" becomes "Right" (top left becomes top right);
// left to right, every "Right" becomes "Left". Centred and justified alignments stay.
[[nodiscard]] platform::TextAlignment FollowDirection(platform::TextAlignment alignment, bool rightToLeft);

// The face a label laid out with `baseFont` uses for the current script: Arabic text takes the Arabic face
// of the same weight (the Latin faces' own Arabic letters do not join well); any other font stays.
[[nodiscard]] std::string ScriptFont(std::string_view baseFont, bool arabic);

// Whether the text holds as many "<" as ">" (a tag that shaping broke apart does not).
[[nodiscard]] bool TagMarksBalanced(std::string_view text);

inline constexpr std::string_view kTagsError = "Localization error: tags commas not equals";

}  // namespace framework::localized_text
