#pragma once
// The font of the current language for localized labels: a language may name its own font, every other
// one takes the main font. The logo's font is never replaced. No installer of this configuration binds
// it (the labels then keep their fonts and take the Arabic face for Arabic text).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Container;
class Fonts;
}  // namespace platform

namespace framework {

class ILocalizationController;

struct FontsHolderData {
    static constexpr std::string_view DefaultFont = "MainFont SDF";
    // Language code -> font id.
    static const std::map<std::string, std::string, std::less<>>& CustomFonts();
    static const std::vector<std::string>& NotReplacedFonts();
};

struct CurrentFontData {
    std::string FontId;
    std::string FontAsset;  // a font asset of the text labels ("Fonts/MainFont SDF")
};

class FontsHolder {
public:
    static constexpr std::string_view FontsResourcesPath = "Fonts/{0}";

    void Inject(platform::Container& container);

    // Whether a label drawn with this font asset takes the language's font.
    [[nodiscard]] static bool NeedToCustomFont(std::string_view fontAsset);
    [[nodiscard]] static std::string GetDemandFontId(std::string_view languageCode);
    // The font asset of the current language, loaded once per font id; none when it does not exist.
    [[nodiscard]] std::optional<std::string> GetCurrentFont();

private:
    ILocalizationController* _localizationController = nullptr;
    platform::Fonts* _fonts = nullptr;
    std::optional<CurrentFontData> _currentFont;
};

}  // namespace framework
