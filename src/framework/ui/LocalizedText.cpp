/*
 * Stateless helpers for laying out localized text: one turns an alignment round by editing its
 * enum name, one picks the font by script, and one compares counts of tag marks.
 */
#include "framework/ui/LocalizedText.h"

#include <algorithm>

#include "platform/EnumNames.h"
#include "platform/Fonts.h"

namespace framework::localized_text {

platform::TextAlignment FollowDirection(platform::TextAlignment alignment, bool rightToLeft) {
    std::string name = platform::EnumToString(alignment);
    const std::string_view from = rightToLeft ? "Left" : "Right";
    const std::string_view to = rightToLeft ? "Right" : "Left";
    // Each search resumes after the word just put in, so replaced text is not scanned again.
    for (auto at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size())) name.replace(at, from.size(), to);
    // A changed name that matches no member of the enum gives back the alignment passed in.
    return platform::EnumFromName<platform::TextAlignment>(name).value_or(alignment);
}

std::string ScriptFont(std::string_view baseFont, bool arabic) {
    using platform::Fonts;
    if (!arabic) return std::string(baseFont);
    // The regular face is known under three names, and all of them lead to the same Arabic face.
    if (baseFont == Fonts::kRegular || baseFont == "Fonts/MainFont SDF" || baseFont == "MainFont SDF") return std::string(Fonts::kArabic);
    if (baseFont == Fonts::kBold) return std::string(Fonts::kArabicBold);
    return std::string(baseFont);
}

bool TagMarksBalanced(std::string_view text) { return std::ranges::count(text, '<') == std::ranges::count(text, '>'); }

}  // namespace framework::localized_text
