/*
 * Prepares a label for ready-made text, choosing alignment, font and text shaping by the reading
 * direction.
 */
#include "framework/ui/PopupLocalizedText.h"

#include "framework/StringExtensions.h"
#include "framework/ui/LocalizedText.h"
#include "platform/Fonts.h"
#include "platform/TextLabel.h"

namespace framework {

// Tries the right-to-left direction first. If that leaves the alignment unchanged, the
// left-to-right result is returned instead, so an alignment already on the right can still be
// flipped.
platform::TextAlignment PopupLocalizedText::Mirror(platform::TextAlignment alignment) {
    const auto toRight = localized_text::FollowDirection(alignment, true);
    return toRight != alignment ? toRight : localized_text::FollowDirection(alignment, false);
}

void PopupLocalizedText::Apply(platform::TextLabel& label, const std::string& text, bool rightToLeft, platform::TextAlignment alignment,
                               bool bold) {
    label.SetRightToLeft(rightToLeft);
    label.SetAlignment(rightToLeft ? Mirror(alignment) : alignment);
    label.SetFont(localized_text::ScriptFont(bold ? platform::Fonts::kBold : platform::Fonts::kRegular, rightToLeft));
    label.SetText(rightToLeft ? StringExtensions::FixArabicString(text) : text);
}

}  // namespace framework
