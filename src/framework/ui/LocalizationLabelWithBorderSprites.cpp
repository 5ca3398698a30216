/*
 * Adds inline sprite tags around a localized label's texts at every language refresh. The base
 * class refresh runs first, then Rebuild reads each label's text back and writes it again between
 * the two tags.
 */
#include "framework/ui/LocalizationLabelWithBorderSprites.h"

#include <fmt/format.h>

#include "platform/TextLabel.h"

namespace framework {

namespace {
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }
}  // namespace

void LocalizationLabelWithBorderSprites::Refresh(const std::string& languageCode) {
    LocalizationLabel::Refresh(languageCode);
    Rebuild();
}

void LocalizationLabelWithBorderSprites::Rebuild() {
    // The second argument goes after the tag and the third before it, so the blank falls between
    // sprite and text on both sides.
    const std::string left = GetSpriteName(_leftSymbol, " ", "");
    const std::string right = GetSpriteName(_rightSymbol, "", " ");
    // Wraps whatever the label holds now, so a second call without new text in between adds the
    // tags again.
    for (auto* label : Labels()) label->SetText(left + label->Text() + right);
}

std::string LocalizationLabelWithBorderSprites::GetSpriteName(std::string_view spriteName, std::string_view rightSpace,
                                                              std::string_view leftSpace) {
    if (IsBlank(spriteName)) return {};
    return fmt::format("{0}<sprite name=\"{1}\">{2}", leftSpace, spriteName, rightSpace);
}

}  // namespace framework
