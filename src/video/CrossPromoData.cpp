/*
 * Parses the downloaded or shipped cross-promotion text into records, drops entries whose Id fails
 * the plain-name check, then shortens overlong names. It also picks a game's name for a language.
 */
#include "video/CrossPromoData.h"

#include <algorithm>

#include "video/PathSegments.h"
#include "video/TextCaps.h"

namespace video {

namespace json = platform::json;

std::string CrossPromoGame::NameFor(std::string_view code) const {
    // The first match wins if a language code occurs twice.
    for (const auto& [language, name] : NameText)
        if (language == code) return name;
    return NameText.empty() ? std::string() : NameText.front().second;
}

std::optional<CrossPromoData> CrossPromoData::Parse(std::string_view text, const Log& log) {
    auto parsed = json::ParseOrderedJsonOrError(text);
    if (!parsed.document) {
        if (log) log("Cross-promotion list: not JSON: " + parsed.error);
        return std::nullopt;
    }
    CrossPromoData data;
    if (parsed.document->is_null()) return data;
    if (!json::ReadValue(*parsed.document, data)) {
        if (log) log("Cross-promotion list: its top value is not an object");
        return std::nullopt;
    }
    // Runs before the names are capped, so a dropped entry adds nothing to the count logged below.
    std::erase_if(data.CrossPromoGames, [&log](const CrossPromoGame& game) {
        if (PathSegments::IsPlainName(game.Id)) return false;
        // At most 64 bytes of the rejected Id reach the log, however long it is.
        if (log) log("Cross-promotion entry dropped, its Id is not a plain name: \"" + game.Id.substr(0, 64) + "\"");
        return true;
    });
    // One counter for all names of all games, so many cuts give a single log line.
    int cut = 0;
    for (auto& game : data.CrossPromoGames)
        for (auto& [language, name] : game.NameText) TextCaps::Cap(name, TextCaps::kName, cut);
    if (cut > 0 && log) log("Cross-promotion list: " + std::to_string(cut) + " names cut to their longest allowed length");
    return data;
}

}  // namespace video
