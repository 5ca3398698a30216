#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Json.h"

namespace platform {
class Texture;
}

namespace video {

enum class OsType { Android = 0, IOS = 1, BolgenOS = 2 };

// One game of the games window.
struct DefaultGame {
    std::string BundleId;  // store package id; store page and picture names derive from it
    std::string Name;
    std::string Brand;
    bool IsNew = false;
    float Mark = 0.0f;
    bool IsBuy = false;
    std::string AppleId;
    std::string Description;
    std::uint64_t PreviewSize = 0;
    std::vector<OsType> OS;

    // Run time only, never stored: the picture once loaded, the language of the translation chosen and the
    // byte length of that translation's own picture (0: the default picture).
    std::shared_ptr<platform::Texture> Picture;
    std::string Language;
    std::uint64_t LocalizPreviewSize = 0;
};

// A game's texts (and maybe picture) in one language.
struct TranslatedGame {
    std::string BundleId;
    std::string Name;
    std::string Language;
    std::string Description;
    std::uint64_t PreviewSize = 0;  // 0 keeps the default picture
};

// The lists of "GamesConfig.json".
struct GamesList {
    std::vector<DefaultGame> DefaultGames;
    std::vector<TranslatedGame> LocalizationGames;

    using Log = std::function<void(std::string_view)>;
    // A JSON null or an object without the lists gives empty lists; none when the text is not JSON or its
    // top value is another kind. The ids become store addresses and file names: a game whose BundleId is not
    // a plain package id, and a translation whose Language is not a short language code either, is dropped
    // (logged).
    [[nodiscard]] static std::optional<GamesList> Parse(std::string_view text, const Log& log);

    // Two or three ASCII letters, optionally followed by '-' or '_' and two to eight letters or digits
    // ("en", "fa-ir", "pt_BR", "zh-Hans").
    [[nodiscard]] static bool IsShortLanguageCode(std::string_view code);
};

template <platform::json::RecordOf<DefaultGame> R, class Field>
void JsonFields(R& g, Field&& field) {
    field("BundleId", g.BundleId);
    field("Name", g.Name);
    field("Brand", g.Brand);
    field("IsNew", g.IsNew);
    field("Mark", g.Mark);
    field("IsBuy", g.IsBuy);
    field("AppleId", g.AppleId);
    field("Description", g.Description);
    field("PreviewSize", g.PreviewSize);
    field("OS", g.OS);
}

template <platform::json::RecordOf<TranslatedGame> R, class Field>
void JsonFields(R& g, Field&& field) {
    field("BundleId", g.BundleId);
    field("Name", g.Name);
    field("Language", g.Language);
    field("Description", g.Description);
    field("PreviewSize", g.PreviewSize);
}

template <platform::json::RecordOf<GamesList> R, class Field>
void JsonFields(R& list, Field&& field) {
    field("DefaultGames", list.DefaultGames);
    field("LocalizationGames", list.LocalizationGames);
}

// The games list loaded once per process by the logo step; a single instance for the whole run.
class GameConfig : public platform::Component {
public:
    std::vector<DefaultGame> DefaultGames;
    std::vector<TranslatedGame> LocalizationGames;
    bool IsLoaded = false;
};

}  // namespace video

template <>
struct platform::EnumTraits<video::OsType> {
    static constexpr EnumMember<video::OsType> members[] = {
        {video::OsType::Android, "Android"}, {video::OsType::IOS, "IOS"}, {video::OsType::BolgenOS, "BolgenOS"}};
};
