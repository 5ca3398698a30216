/*
 * Turns the text of a games list into records whose ids can go into file names and addresses.
 * Parse reads the JSON, drops entries with unfit ids or language codes, then caps the texts of
 * those that remain. Only text that is not JSON, or a top value of the wrong kind, yields none; a
 * bad entry costs just that entry.
 */
#include "video/GameConfig.h"

#include <algorithm>

#include "platform/UrlOpener.h"
#include "video/TextCaps.h"

namespace video {

namespace json = platform::json;

std::optional<GamesList> GamesList::Parse(std::string_view text, const Log& log) {
    auto say = [&log](const std::string& line) {
        // Calling an empty std::function throws, and JsonAllGames passes an empty log when it only
        // wants to check a list.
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
    using platform::UrlOpener;
    std::erase_if(list.DefaultGames, [&](const DefaultGame& game) {
        if (UrlOpener::IsPlainPackageId(game.BundleId)) return false;
        // Cut to 64 characters and made printable, since the id is logged exactly because it is
        // not in the expected form.
        say("Game dropped, its BundleId is not a plain package id: \"" + UrlOpener::Printable(game.BundleId.substr(0, 64)) + "\"");
        return true;
    });
    std::erase_if(list.LocalizationGames, [&](const TranslatedGame& game) {
        if (UrlOpener::IsPlainPackageId(game.BundleId) && IsShortLanguageCode(game.Language)) return false;
        say("Game translation dropped, its BundleId is not a plain package id or its Language not a language code: \"" +
            UrlOpener::Printable(game.BundleId.substr(0, 64)) + "\" / \"" + UrlOpener::Printable(game.Language.substr(0, 64)) + "\"");
        return true;
    });
    // One count runs through both loops, so a list with many long texts gives a single log line.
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

bool GamesList::IsShortLanguageCode(std::string_view code) {
    // Plain ranges instead of isalpha, whose result depends on the locale and which is undefined
    // for negative char values.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < code.size() && letter(code[i])) ++i;
    // The letters before any separator are counted: "pt_BR" stops at 2 and goes on, "e" stops at 1
    // and "engl" at 4, both refused.
    if (i < 2 || i > 3) return false;
    if (i == code.size()) return true;
    if (code[i] != '-' && code[i] != '_') return false;
    // Here i is below the size, so substr cannot throw; "en-" leaves an empty rest, which the next
    // line refuses.
    const auto rest = code.substr(i + 1);
    if (rest.size() < 2 || rest.size() > 8) return false;
    for (char c : rest)
        if (!letter(c) && !digit(c)) return false;
    return true;
}

}  // namespace video
