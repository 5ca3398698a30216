/*
 * Builds JSON values from the inside out, episodes into seasons into packs, and turns them into
 * the texts the readers take. The catalogue builders return json values, so a test can change a
 * member before writing the text with Text or dump; PromoList and GamesText return finished text.
 */
#pragma once
// Small builders for catalogue, cross-promotion and games texts.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace video_testing {

using nlohmann::json;

// The members have fixed, valid values, so a test changes just the one it is about. NextButtonPush
// is a text, not a number.
inline json Episode(const std::string& id, std::uint64_t preview32 = 100) {
    return json{{"Name", "Name of " + id}, {"ID", id}, {"NormalQualityVideoSize", 720}, {"LowQualityVideoSize", 480},
                {"Preview512Size", 512}, {"Preview256Size", 256}, {"Preview32Size", preview32}, {"IsNew", false},
                {"Duration", "0:03"}, {"NextButtonPush", "2.5"}};
}

// An empty `episodes` gives "Series":[], a season that is there but holds nothing.
inline json SeasonOf(const std::string& dir, std::vector<json> episodes) {
    return json{{"Name", "Season " + dir}, {"DirName", dir}, {"Series", episodes}};
}

inline json Pack(const std::string& code, std::vector<json> seasons) {
    return json{{"Name", code}, {"DirName", code}, {"Seasons", seasons}};
}

// A pack with `seasons` seasons s1.. of `episodes` episodes "<code>_s<i>_e<j>.mp4".
inline json SimplePack(const std::string& code, int seasons = 2, int episodes = 2) {
    std::vector<json> list;
    for (int s = 1; s <= seasons; ++s) {
        std::vector<json> eps;
        // SimplePack("ru", 1, 3) gives one season "s1" with ru_s1_e1.mp4, ru_s1_e2.mp4 and
        // ru_s1_e3.mp4.
        for (int e = 1; e <= episodes; ++e) eps.push_back(Episode(code + "_s" + std::to_string(s) + "_e" + std::to_string(e) + ".mp4"));
        list.push_back(SeasonOf("s" + std::to_string(s), eps));
    }
    return Pack(code, list);
}

inline std::string Text(const json& value) { return value.dump(); }

// ordered_json keeps members as they were added, so "en" stays the first name. That order matters
// to a lookup that falls back to the first name in the document; plain json would sort the keys.
inline nlohmann::ordered_json PromoEntry(const std::string& id, bool devOnly = false, const std::string& link = "com.example.app") {
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    names["en"] = "En " + id;
    names["ru"] = "Ru " + id;
    return nlohmann::ordered_json{{"Id", id}, {"LinkAppstore", "id1"}, {"LinkGooglePlay", link}, {"Preview512Size", 5},
                                  {"Preview256Size", 2}, {"Preview32Size", 1}, {"DevBuildOnly", devOnly}, {"NameText", names}};
}

inline std::string PromoList(std::vector<nlohmann::ordered_json> entries) {
    return nlohmann::ordered_json{{"CrossPromoGames", entries}}.dump();
}

inline std::string GamesText(std::vector<std::string> bundleIds) {
    json games = json::array();
    // OS mixes a number and a name on purpose, as the games reader takes both forms.
    for (auto& id : bundleIds) games.push_back(json{{"BundleId", id}, {"Name", "Game " + id}, {"OS", json::array({0, "IOS"})}});
    return json{{"DefaultGames", games}, {"LocalizationGames", json::array()}}.dump();
}

}  // namespace video_testing
