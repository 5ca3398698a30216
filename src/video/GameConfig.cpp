#include "video/GameConfig.h"

#include <algorithm>

#include "video/PathSegments.h"
#include "video/TextCaps.h"

namespace video {

namespace json = platform::json;

std::optional<GamesList> GamesList::Parse(std::string_view text, const Log& log) {
    auto say = [&log](const std::string& line) {
        if (log) log(line);
    };
    auto parsed = json::ParseJsonOrError(text);
    if (!parsed.document) {
        say("Games list: not JSON: " + parsed.error);
        return std::nullopt;
    }
    GamesList list;
    if (parsed.document->is_null()) return list;
    if (!json::ReadValue(*parsed.document, list)) {
        say("Games list: its top value is not an object");
        return std::nullopt;
    }
    std::erase_if(list.DefaultGames, [&](const DefaultGame& game) {
        if (PathSegments::IsPlainName(game.BundleId)) return false;
        say("Game dropped, its BundleId is not a plain name: \"" + game.BundleId.substr(0, 64) + "\"");
        return true;
    });
    std::erase_if(list.LocalizationGames, [&](const TranslatedGame& game) {
        if (PathSegments::IsPlainName(game.BundleId) && PathSegments::IsPlainName(game.Language)) return false;
        say("Game translation dropped, its BundleId or Language is not a plain name: \"" + game.BundleId.substr(0, 64) + "\" / \"" +
            game.Language.substr(0, 64) + "\"");
        return true;
    });
    int cut = 0;
    for (auto& game : list.DefaultGames) {
        TextCaps::Cap(game.Name, TextCaps::kName, cut);
        TextCaps::Cap(game.Brand, TextCaps::kName, cut);
        TextCaps::Cap(game.Description, TextCaps::kDescription, cut);
    }
    for (auto& game : list.LocalizationGames) {
        TextCaps::Cap(game.Name, TextCaps::kName, cut);
        TextCaps::Cap(game.Description, TextCaps::kDescription, cut);
    }
    if (cut > 0) say("Games list: " + std::to_string(cut) + " texts cut to their longest allowed length");
    return list;
}

}  // namespace video
