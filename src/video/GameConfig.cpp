#include "video/GameConfig.h"

#include <algorithm>

#include "video/PathSegments.h"
#include "video/TextCaps.h"

namespace video {

namespace json = platform::json;

void ReadJson(const json::Json& j, DefaultGame& g) {
    json::Read(j, "BundleId", g.BundleId);
    json::Read(j, "Name", g.Name);
    json::Read(j, "Brand", g.Brand);
    json::Read(j, "IsNew", g.IsNew);
    json::Read(j, "Mark", g.Mark);
    json::Read(j, "IsBuy", g.IsBuy);
    json::Read(j, "AppleId", g.AppleId);
    json::Read(j, "Description", g.Description);
    json::Read(j, "PreviewSize", g.PreviewSize);
    json::Read(j, "OS", g.OS);
}

void WriteJson(json::Json& j, const DefaultGame& g) {
    json::Write(j, "BundleId", g.BundleId);
    json::Write(j, "Name", g.Name);
    json::Write(j, "Brand", g.Brand);
    json::Write(j, "IsNew", g.IsNew);
    json::Write(j, "Mark", g.Mark);
    json::Write(j, "IsBuy", g.IsBuy);
    json::Write(j, "AppleId", g.AppleId);
    json::Write(j, "Description", g.Description);
    json::Write(j, "PreviewSize", g.PreviewSize);
    json::Write(j, "OS", g.OS);
}

void ReadJson(const json::Json& j, TranslatedGame& g) {
    json::Read(j, "BundleId", g.BundleId);
    json::Read(j, "Name", g.Name);
    json::Read(j, "Language", g.Language);
    json::Read(j, "Description", g.Description);
    json::Read(j, "PreviewSize", g.PreviewSize);
}

void WriteJson(json::Json& j, const TranslatedGame& g) {
    json::Write(j, "BundleId", g.BundleId);
    json::Write(j, "Name", g.Name);
    json::Write(j, "Language", g.Language);
    json::Write(j, "Description", g.Description);
    json::Write(j, "PreviewSize", g.PreviewSize);
}

void ReadJson(const json::Json& j, GamesList& list) {
    json::Read(j, "DefaultGames", list.DefaultGames);
    json::Read(j, "LocalizationGames", list.LocalizationGames);
}

void WriteJson(json::Json& j, const GamesList& list) {
    json::Write(j, "DefaultGames", list.DefaultGames);
    json::Write(j, "LocalizationGames", list.LocalizationGames);
}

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
