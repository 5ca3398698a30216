#pragma once
// The localized label of a popup's text: the label on its own object shows the key's text and mirrors its
// alignment by language (popup labels are laid out left-aligned or centred).

#include <string>

#include "framework/ui/LocalizationLabel.h"
#include "platform/TextLayout.h"

namespace platform {
class TextLabel;
}

namespace framework {

class PopupLocalizedText : public LocalizationLabel {
public:
    PopupLocalizedText() { SetArabicAlignment(true); }
    // `bold` is kept for the templates' sake: the label's own font already says it.
    explicit PopupLocalizedText(std::string key, bool /*bold*/ = false) : LocalizationLabel(std::move(key)) { SetArabicAlignment(true); }

    // Prepares a label for text that is not a key (a question put together by code): right-to-left shaping,
    // the script's font, the alignment mirrored from `alignment`, its left-to-right look.
    static void Apply(platform::TextLabel& label, const std::string& text, bool rightToLeft, platform::TextAlignment alignment, bool bold);
    [[nodiscard]] static platform::TextAlignment Mirror(platform::TextAlignment alignment);
};

}  // namespace framework
