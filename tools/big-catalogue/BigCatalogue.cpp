/*
 * Builds a synthetic content tree whose catalogue and preview files agree on every name.
 * CatalogueText and Write walk the packs and episodes separately, and both go through PackCode,
 * EpisodesOfPack and EpisodeId, so a change to naming or sharing out belongs in those helpers.
 * Write first stores the JSON files, then one picture, then links that picture under each preview
 * name, and stops at the first error.
 */
#include "BigCatalogue.h"

#include <fstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

namespace big_catalogue {

namespace fs = std::filesystem;

namespace {

std::string PackCode(int pack) {
    static const char* const kCodes[] = {"en", "ru", "es", "ar"};
    // The 4 must match the number of entries in kCodes; a larger limit would read past the array.
    return pack < 4 ? kCodes[pack] : "lang" + std::to_string(pack);
}

// Season and episode come in counted from zero and are written from one. The episode counts
// through the whole pack and does not restart: with 100 a season, index 250 is season index 2 and
// gives "en_s3_e251.mp4".
std::string EpisodeId(const std::string& code, int season, int episode) {
    return code + "_s" + std::to_string(season + 1) + "_e" + std::to_string(episode + 1) + ".mp4";
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the file fails and
    // the stream state reports it.
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Every pack's share of the episodes, the first ones taking the remainder.
int EpisodesOfPack(const Shape& shape, int pack) {
    const int packs = std::max(shape.packs, 1);
    // Ten episodes over four packs come out as 3, 3, 2 and 2, so the shares add up to the total.
    return shape.episodes / packs + (pack < shape.episodes % packs ? 1 : 0);
}

}  // namespace

std::string CatalogueText(const Shape& shape, std::uint64_t pictureBytes) {
    nlohmann::json packs = nlohmann::json::array();
    const int perSeason = std::max(shape.episodesPerSeason, 1);
    // Runs on across seasons and packs, which gives each episode its own video sizes and marks
    // numbers 0, 97, 194 and so on as new.
    int number = 0;
    for (int p = 0; p < std::max(shape.packs, 1); ++p) {
        const std::string code = PackCode(p);
        const int count = EpisodesOfPack(shape, p);
        nlohmann::json seasons = nlohmann::json::array();
        // A pack of 250 with 100 a season gets seasons of 100, 100 and 50; a pack without episodes
        // gets an empty season list.
        for (int s = 0; s * perSeason < count; ++s) {
            nlohmann::json series = nlohmann::json::array();
            for (int e = s * perSeason; e < std::min(count, (s + 1) * perSeason); ++e, ++number) {
                series.push_back({{"Name", "Episode " + std::to_string(e + 1)},
                                  {"ID", EpisodeId(code, s, e)},
                                  {"NormalQualityVideoSize", 89130 + number}, {"LowQualityVideoSize", 66295 + number},
                                  {"Preview512Size", pictureBytes}, {"Preview256Size", pictureBytes}, {"Preview32Size", pictureBytes},
                                  {"IsNew", number % 97 == 0},
                                  {"Desctription", "A picnic in the rain."},
                                  {"DesctriptionForSearch", "picnic rain friends"}, {"Duration", "0:03"},
                                  {"NextButtonPush", "2.5"}});
            }
            seasons.push_back({{"Name", "Season " + std::to_string(s + 1)}, {"DirName", "s" + std::to_string(s + 1)}, {"Series", series}});
        }
        packs.push_back({{"Name", code}, {"DirName", code}, {"Seasons", seasons}});
    }
    return packs.dump();
}

std::optional<std::string> Write(const fs::path& root, const Shape& shape, const std::string& picture) {
    const fs::path served = root / "wendle" / "cgi-bin";
    if (!WriteText(served / "config.json", CatalogueText(shape, picture.size())) ||
        !WriteText(root / "wendle" / "CrossPromo" / "CrossPromoConfig.json", R"({"CrossPromoGames":[]})") ||
        !WriteText(root / "Games" / "CfgGames.json", R"({"DefaultGames":[]})"))
        return "cannot write below " + root.string();
    const fs::path original = root / "picture.bin";
    if (!WriteText(original, picture)) return "cannot write " + original.string();
    const int perSeason = std::max(shape.episodesPerSeason, 1);
    std::error_code error;
    for (const char* size : {"32x32", "256x256"}) {
        const fs::path folder = served / "preview" / size;
        fs::create_directories(folder, error);
        for (int p = 0; p < std::max(shape.packs, 1); ++p) {
            const std::string code = PackCode(p);
            for (int e = 0; e < EpisodesOfPack(shape, p); ++e) {
                std::string id = EpisodeId(code, e / perSeason, e);
                // Only the extension changes, from "mp4" to "jpg", so the preview is found under
                // the episode's ID.
                const fs::path file = folder / (id.substr(0, id.size() - 3) + "jpg");
                // Creating a hard link fails when the name is taken, so a link from an earlier run
                // has to go first. Its error value is overwritten by the link call, which decides
                // the outcome.
                fs::remove(file, error);
                // A link, not a copy: 30,000 episodes cost one picture on disk.
                fs::create_hard_link(original, file, error);
                if (error) return "cannot link " + file.string() + ": " + error.message();
            }
        }
    }
    return std::nullopt;
}

}  // namespace big_catalogue
