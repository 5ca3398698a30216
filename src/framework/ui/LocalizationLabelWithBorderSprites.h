#pragma once
// A localized label with an inline sprite before and after its text (a star on each side of a title).
// The left sprite is followed by one blank, the right one preceded by one; a blank name means none.

#include <string>
#include <string_view>

#include "framework/ui/LocalizationLabel.h"

namespace framework {

class LocalizationLabelWithBorderSprites : public LocalizationLabel {
public:
    using LocalizationLabel::LocalizationLabel;

    // Scene data: sprite names of the labels' sprite atlas.
    void SetSymbols(std::string left, std::string right) {
        _leftSymbol = std::move(left);
        _rightSymbol = std::move(right);
    }

    // Adds the border sprites to the labels' current texts.
    void Rebuild();
    // The inline sprite tag for a name: "" for a blank name, else the left space, the tag and the right space.
    [[nodiscard]] static std::string GetSpriteName(std::string_view spriteName, std::string_view rightSpace, std::string_view leftSpace);

protected:
    void Refresh(const std::string& languageCode) override;

private:
    std::string _leftSymbol;
    std::string _rightSymbol;
};

}  // namespace framework
