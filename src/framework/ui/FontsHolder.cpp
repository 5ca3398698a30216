/*
 * Picks the font asset for the current language and remembers the last one found. GetCurrentFont
 * turns the language code into a font id, the id into a resource path, and accepts the path only
 * if the font service has a face for it.
 */
#include "framework/ui/FontsHolder.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/ILocalizationController.h"
#include "platform/Container.h"
#include "platform/Fonts.h"

namespace framework {

const std::map<std::string, std::string, std::less<>>& FontsHolderData::CustomFonts() {
    static const std::map<std::string, std::string, std::less<>> fonts;
    return fonts;
}

const std::vector<std::string>& FontsHolderData::NotReplacedFonts() {
    static const std::vector<std::string> fonts{"LogoFont SDF"};
    return fonts;
}

void FontsHolder::Inject(platform::Container& container) {
    _localizationController = &container.Resolve<ILocalizationController>();
    _fonts = container.TryResolve<platform::Fonts>();
}

// For example, "Fonts/LogoFont SDF" is cut to "LogoFont SDF", which is in the kept list, so the
// answer is false. A path without a slash is compared whole.
bool FontsHolder::NeedToCustomFont(std::string_view fontAsset) {
    // A label's font is a resource path; the asset's name is its last part.
    const auto slash = fontAsset.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? fontAsset : fontAsset.substr(slash + 1);
    const auto& kept = FontsHolderData::NotReplacedFonts();
    return std::find(kept.begin(), kept.end(), name) == kept.end();
}

std::string FontsHolder::GetDemandFontId(std::string_view languageCode) {
    const auto& custom = FontsHolderData::CustomFonts();
    if (auto it = custom.find(languageCode); it != custom.end()) return it->second;
    return std::string(FontsHolderData::DefaultFont);
}

std::optional<std::string> FontsHolder::GetCurrentFont() {
    const std::string id = GetDemandFontId(_localizationController->CurrentLanguageCode());
    // The cache is keyed by font id, not language, so languages that share a font share the entry.
    if (_currentFont && _currentFont->FontId == id) return _currentFont->FontAsset;
    const std::string asset = fmt::format(fmt::runtime(std::string(FontsResourcesPath)), id);
    // A failed lookup is not remembered, so the next call tries again.
    if (!_fonts || !_fonts->Face(asset)) return std::nullopt;
    _currentFont = CurrentFontData{id, asset};
    return asset;
}

}  // namespace framework
