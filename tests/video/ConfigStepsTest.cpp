/*
 * Runs the configuration steps one at a time on a test project and checks what they load, which
 * files they leave and what they log. A download step fetches into a temporary file that takes the
 * real file's place only if its content is accepted, and a load step reads the real file or falls
 * back on the shipped copy. The catalogue differs: its download step hands the temporary file over
 * unchecked, and its load step checks it and moves it into place. Folders and unique ids come
 * after the loads because they are made from the loaded records. The last test runs the steps in
 * the logo scene's own order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "scenes/SceneCatalog.h"
#include "video/CatalogueJson.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/ConfigText.h"
#include "video/CreateDirectories.h"
#include "video/DownloadConfig.h"
#include "video/DownloadCrossPromo.h"
#include "video/DownloadGamesCfg.h"
#include "video/GameConfig.h"
#include "video/GenerateUniqueSeriesIds.h"
#include "video/LoadConfig.h"
#include "video/LoadGamesConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/VideoTestProject.h"
#include "video/VodConsts.h"

namespace {

using video_testing::Episode;
using video_testing::Pack;
using video_testing::ReadFile;
using video_testing::SeasonOf;
using video_testing::SimplePack;
using video_testing::VideoTestProject;
namespace fs = std::filesystem;

// The names inside these texts tell where a loaded record came from: a pack folder, a promo id
// ending in "Entry" or a bundle id starting with "com.". The source functions below cut them back
// to "real" or "shipped".
const std::string kShippedCatalogue = nlohmann::json::array({SimplePack("shipped", 1, 1)}).dump();
const std::string kRealCatalogue = nlohmann::json::array({SimplePack("real", 1, 1)}).dump();
const std::string kShippedPromo = video_testing::PromoList({video_testing::PromoEntry("shippedEntry")});
const std::string kRealPromo = video_testing::PromoList({video_testing::PromoEntry("realEntry")});
const std::string kShippedGames = video_testing::GamesText({"com.shipped"});
const std::string kRealGames = video_testing::GamesText({"com.real"});

void WriteShippedCopies(const VideoTestProject& p) {
    p.WriteShipped("DefaultResourcesVOD/DefaultVideoConfig", kShippedCatalogue);
    p.WriteShipped("DefaultResourcesVOD/DefaultCrossPromoConfig", kShippedPromo);
    p.WriteShipped("DefaultResourcesVOD/DefaultGamesConfig", kShippedGames);
}

// What a load step ended up with: "real", "shipped", "empty" (no entry) or something unexpected.
std::string CatalogueSource(VideoTestProject& p) {
    const auto& packs = p.Config().Languages;
    if (packs.empty()) return "empty";
    return packs.size() == 1 ? packs[0].DirName : "?";
}
std::string PromoSource(VideoTestProject& p) {
    const auto& games = p.CrossPromo().GetCrossPromoData().CrossPromoGames;
    if (games.empty()) return "empty";
    // Drops the five letters of "Entry": "shippedEntry" has 12 characters, so the first 7 remain
    // and give "shipped".
    return games.size() == 1 ? games[0].Id.substr(0, games[0].Id.size() - 5) : "?";
}
std::string GamesSource(VideoTestProject& p) {
    const auto& games = p.project.Project().Resolve<video::GameConfig>().DefaultGames;
    if (games.empty()) return "empty";
    // Skips the four characters of "com.", so "com.real" gives "real".
    return games.size() == 1 ? games[0].BundleId.substr(4) : "?";
}

// One row per configuration file, so that a single loop can put the same nine contents through all
// three load steps. The entries of expected are matched to the contents by position, so both lists
// must keep the same order.
struct FileKind {
    const char* name;
    std::string file;
    std::string valid;
    std::function<int(VideoTestProject&)> load;
    std::function<std::string(VideoTestProject&)> source;
    // Expected source for: missing, invalid, empty text, null, [], {}, valid, nested too deep, not UTF-8.
    std::vector<std::string> expected;
};

// About 600 KB of nested arrays, which once took the app down at every start.
const std::string kDeeplyNested = std::string(300000, '[') + std::string(300000, ']');

// Runs 27 combinations, each in a fresh project. The kinds differ on null and {}: for the promo
// and games files these count as a valid file without entries, while the catalogue falls back to
// its shipped copy. An empty list [] makes all three fall back.
TEST(ConfigLoadSteps, EachFileFallsBackToItsShippedCopyAsItsKindRequires) {
    const std::vector<FileKind> kinds = {
        {"catalogue", "config.json", kRealCatalogue, [](VideoTestProject& p) { return p.RunStep<video::LoadConfig>(); }, CatalogueSource,
         {"shipped", "shipped", "shipped", "shipped", "shipped", "shipped", "real", "shipped", "shipped"}},
        {"cross-promotion", "CrossPromoConfig.json", kRealPromo, [](VideoTestProject& p) { return p.RunStep<video::LoadPromoConfig>(); },
         PromoSource, {"shipped", "shipped", "shipped", "empty", "shipped", "empty", "real", "shipped", "shipped"}},
        {"games", "GamesConfig.json", kRealGames, [](VideoTestProject& p) { return p.RunStep<video::LoadGamesConfig>(); }, GamesSource,
         {"shipped", "shipped", "shipped", "empty", "shipped", "empty", "real", "shipped", "shipped"}},
    };
    const char* cases[] = {"missing", "invalid", "empty text", "null", "[]", "{}", "valid", "nested too deep", "not UTF-8"};
    // What the log says when the shipped copy stands in for a file that is there.
    const char* reasons[] = {nullptr, "parse error", "empty", nullptr, nullptr, nullptr, nullptr, "nested deeper than 64 levels", "UTF-8"};
    for (const auto& kind : kinds) {
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(std::string(kind.name) + ": " + cases[i]);
            VideoTestProject p;
            WriteShippedCopies(p);
            // The last text is broken UTF-8: C3 opens a two-byte sequence, but 28 is not a
            // continuation byte. The first entry only fills the place of the missing file and is
            // never written.
            const std::string texts[] = {"", "{not json", "", "null", "[]", "{}", kind.valid, kDeeplyNested, "[\"\xC3\x28\"]"};
            if (i != 0) p.WriteData(kind.file, texts[i]);
            p.Start();
            EXPECT_EQ(kind.load(p), 1);
            EXPECT_EQ(kind.source(p), kind.expected[i]);
            if (reasons[i]) {
                const auto& log = p.project.devLog;
                EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
                    return line.find(reasons[i]) != std::string::npos;
                })) << ::testing::PrintToString(log);
                EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
                    return line.find(kind.file) != std::string::npos && line.find("shipped copy") != std::string::npos;
                })) << ::testing::PrintToString(log);
            }
            // Once per process: a second run keeps what the first loaded.
            p.WriteData(kind.file, kind.valid);
            // The file is valid by now, so a step that read it again would change the source to
            // "real". The step must still complete, although it has nothing left to do.
            EXPECT_EQ(kind.load(p), 1);
            EXPECT_EQ(kind.source(p), kind.expected[i]);
        }
    }
}

// No data files exist and none of the shipped copies holds a usable entry, so nothing is left to
// fall back on. Each load must still complete, and the folder and id steps after them must cope
// with empty records.
TEST(ConfigLoadSteps, BrokenShippedCopiesStillLeaveUsableEmptyRecords) {
    VideoTestProject p;
    p.WriteShipped("DefaultResourcesVOD/DefaultVideoConfig", "[]");
    p.WriteShipped("DefaultResourcesVOD/DefaultCrossPromoConfig", "broken");
    p.WriteShipped("DefaultResourcesVOD/DefaultGamesConfig", "broken");
    p.Start();
    EXPECT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
    EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
    EXPECT_EQ(p.RunStep<video::LoadGamesConfig>(), 1);
    EXPECT_EQ(p.RunStep<video::CreateDirectories>(), 1);
    EXPECT_EQ(p.RunStep<video::GenerateUniqueSeriesIds>(), 1);
    // IsLoaded means that loading is over, not that there are packs: it is set here with an empty
    // list.
    EXPECT_TRUE(p.Config().IsLoaded);
    EXPECT_EQ(CatalogueSource(p), "empty");
    EXPECT_EQ(PromoSource(p), "empty");
    EXPECT_EQ(GamesSource(p), "empty");
    EXPECT_EQ(p.Manager().GetSeriesAtId("x.mp4"), nullptr);
}

// Folders are listed as well as files, so a stray empty folder shows up too. Paths are relative to
// root, which lets two listings be compared as sets.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) out.insert(fs::relative(entry.path(), root).string());
    return out;
}

// Seven names here cannot be used as a single folder or file name: two packs, one season, two
// episodes, one promo entry and one game. Each must be dropped by itself, without taking its valid
// neighbours along.
TEST(ConfigLoadSteps, AHostileCatalogueWritesNothingOutsideTheDataFolder) {
    VideoTestProject p;
    WriteShippedCopies(p);
    const fs::path outside = p.scratch.Path();
    // 10240 characters, far beyond the 255 or so that common file systems allow for one name. It
    // has to be refused as an id, because ids become file names.
    const std::string longName(10 * 1024, 'n');
    nlohmann::json good = Pack("en", {SeasonOf("s1", {Episode("../../../../escaped_id"), Episode(longName + ".mp4"), Episode("ok.mp4")}),
                                      SeasonOf("../../escaped_season", {Episode("b.mp4")})});
    good["Seasons"][0]["Series"][2]["Name"] = longName;  // a long display name is fine
    // The second pack is named by an absolute path. Joining such a path to the data folder with
    // operator/ would replace the folder instead of extending it, so looking for ".." alone would
    // not catch it.
    nlohmann::json catalogue = nlohmann::json::array(
        {Pack("../escaped_pack", {SeasonOf("s1", {Episode("c.mp4")})}), Pack((outside / "absolute").string(), {SeasonOf("s1", {Episode("d.mp4")})}), good});
    p.WriteData("config.json", catalogue.dump());
    p.WriteData("CrossPromoConfig.json", video_testing::PromoList({video_testing::PromoEntry("../../escaped_promo"), video_testing::PromoEntry("fine")}));
    p.WriteData("GamesConfig.json", video_testing::GamesText({"../../escaped_game", "com.fine"}));
    // Taken before Start, so everything the steps create afterwards shows up as a difference.
    const auto before = FilesBelow(outside);
    p.Start();
    // The unary plus turns each lambda into a plain function pointer, which gives the braced list
    // a single element type. The promo list is loaded before the catalogue, whose load puts the
    // entries into the seasons; folders and ids need the finished catalogue.
    for (int (*run)(VideoTestProject&) : {+[](VideoTestProject& q) { return q.RunStep<video::LoadPromoConfig>(); },
                                          +[](VideoTestProject& q) { return q.RunStep<video::LoadConfig>(); },
                                          +[](VideoTestProject& q) { return q.RunStep<video::LoadGamesConfig>(); },
                                          +[](VideoTestProject& q) { return q.RunStep<video::CreateDirectories>(); },
                                          +[](VideoTestProject& q) { return q.RunStep<video::GenerateUniqueSeriesIds>(); }})
        EXPECT_EQ(run(p), 1);

    const auto& packs = p.Config().Languages;
    ASSERT_EQ(packs.size(), 1u);
    ASSERT_EQ(packs[0].Seasons.size(), 1u);
    std::vector<std::string> ids;
    for (const auto& series : packs[0].Seasons[0]->Series) ids.push_back(series->ID);
    // The valid promo entry leads the season, followed by the only episode with a usable id.
    EXPECT_THAT(ids, ::testing::ElementsAre("fine", "ok.mp4"));
    EXPECT_EQ(GamesSource(p), "fine");
    // Every path the service gives for what was loaded stays below the data folder.
    for (const auto& series : packs[0].Seasons[0]->Series) {
        for (auto path : {p.Manager().GenerateHddPath(*series), p.Manager().GeneratePreviewPath(series->ID, "512x512")}) {
            if (!path) continue;
            // lexically_normal resolves any ".." in the text without touching the disk, and rfind
            // from position 0 is a "starts with" test. A path that climbs out of the data folder
            // would therefore lose the prefix and fail.
            EXPECT_EQ(fs::path(*path).lexically_normal().string().rfind(p.Data().string(), 0), 0u) << *path;
        }
    }
    auto after = FilesBelow(outside);
    // Writing below the data folder is allowed, so paths starting with "data" are taken out first
    // and then whatever was there before. What remains was created outside by the steps.
    std::erase_if(after, [](const std::string& path) { return path.rfind("data", 0) == 0; });
    std::erase_if(after, [&before](const std::string& path) { return before.contains(path); });
    // The streamed name is evaluated only when the check fails, so begin() is not dereferenced on
    // an empty set.
    EXPECT_TRUE(after.empty()) << *after.begin();
    EXPECT_FALSE(fs::exists(outside / "absolute"));
    EXPECT_TRUE(fs::is_directory(p.Data() / "en" / "s1" / "Series_720p"));
    // At least one log line for each of the seven refused names listed above, so none of them
    // disappears silently.
    EXPECT_GE(std::count_if(p.project.devLog.begin(), p.project.devLog.end(),
                            [](const std::string& line) { return line.find("not a plain") != std::string::npos; }),
              7);
}

// No promo file or games list is loaded here: the preview and CrossPromo folders do not depend on
// them. The pack folders come from the catalogue, with one folder per quality in each season.
TEST(ConfigLoadSteps, FoldersForEveryPackAndSeason) {
    VideoTestProject p;
    p.WriteData("config.json", nlohmann::json::array({SimplePack("en"), SimplePack("ru")}).dump());
    p.Start();
    EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
    EXPECT_EQ(p.RunStep<video::CreateDirectories>(), 1);
    for (const char* folder : {"games/preview", "preview/32x32", "preview/256x256", "preview/512x512", "en/s1/Series_480p", "en/s2/Series_720p",
                               "ru/s1/Series_720p", "ru/s2/Series_480p", "CrossPromo/32x32", "CrossPromo/256x256", "CrossPromo/512x512"})
        EXPECT_TRUE(fs::is_directory(p.Data() / folder)) << folder;
}

// Sixty seasons with a folder for each of two qualities make at least 180 folders with the season
// folders themselves, enough to spread the work over several frames.
TEST(ConfigLoadSteps, ManyFoldersAreMadeASliceAFrame) {
    VideoTestProject p;
    p.WriteData("config.json", nlohmann::json::array({SimplePack("en", 60, 1)}).dump());
    p.Start();
    EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
    // The step is made and executed by hand, because the test has to count folders between single
    // frames.
    auto& step = p.MakeStep<video::CreateDirectories>();
    int completions = 0;
    auto token = step.OnComplete.Subscribe([&completions] { ++completions; });
    // Uses the error_code forms, so a folder that cannot be listed ends the count instead of
    // throwing out of the test.
    const auto made = [&p] {
        std::error_code error;
        std::size_t count = 0;
        for (auto it = fs::recursive_directory_iterator(p.Data(), error); !error && it != fs::recursive_directory_iterator(); it.increment(error))
            count += it->is_directory() ? 1 : 0;
        return count;
    };
    std::vector<std::size_t> perFrame;
    std::size_t before = made();
    step.Execute();
    // The baseline was counted before Execute, so the first entry holds what Execute itself made.
    // Each pass notes the folders added since the last count and then moves on one frame. The
    // limit of 100 stops the loop if the step never completes.
    while (completions == 0 && perFrame.size() < 100) {
        perFrame.push_back(made() - before);
        before = made();
        p.project.frames.Frames(1);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_GT(perFrame.size(), 2u);
    for (auto count : perFrame) EXPECT_LE(count, video::CreateDirectories::kCreatesPerFrame);
    for (const char* folder : {"games/preview", "preview/512x512", "en/s1/Series_480p", "en/s60/Series_720p", "CrossPromo/512x512"})
        EXPECT_TRUE(fs::is_directory(p.Data() / folder)) << folder;
    // At the next visit they are all there: looked at, none made, done in the same frame.
    step.Execute();
    EXPECT_EQ(completions, 2);
}

// --- Download steps -------------------------------------------------------------------------------------

struct DownloadRun {
    VideoTestProject p;
    // Adds up over all steps executed on the same run, not per step.
    int completions = 0;
    platform::Subscription token;

    template <class Step>
    Step& Execute() {
        auto& step = p.MakeStep<Step>();
        // The handler captures this, so a DownloadRun must stay where it is while the subscription
        // lives. Subscribing before Execute matters as well: offline or refused downloads complete
        // inside Execute.
        token = step.OnComplete.Subscribe([this] { ++completions; });
        step.Execute();
        return step;
    }
};

// One row per download step, so the tests below put all three through the same situations. real
// and temp are file names below the data folder; invalid is content that the kind has to reject.
struct DownloadKind {
    const char* name;
    std::function<framework::GameOperation&(DownloadRun&)> execute;
    std::string real, temp, url, valid, invalid;
    // What else must run before a completed download is checked and in place: the catalogue's download is
    // checked by its load step.
    std::function<void(DownloadRun&)> settle = {};
};

// Does nothing for the kinds whose download step already checks the file and puts it in place.
void Settle(DownloadRun& r, const DownloadKind& kind) {
    if (kind.settle) kind.settle(r);
}

// The catalogue must stay first, since some tests take it as element 0. The invalid texts fail in
// different ways: the catalogue's and the promo list's are well-formed JSON with unusable content,
// while the games text is not JSON at all.
std::vector<DownloadKind> DownloadKinds() {
    return {
        {"catalogue", [](DownloadRun& r) -> framework::GameOperation& { return r.Execute<video::DownloadConfig>(); }, "config.json",
         "config_temp.json", "http://content.test/wendle/cgi-bin/config.json", kRealCatalogue, R"([{"Name":"en"}])",
         [](DownloadRun& r) { EXPECT_EQ(r.p.RunStep<video::LoadConfig>(), 1); }},
        {"cross-promotion", [](DownloadRun& r) -> framework::GameOperation& { return r.Execute<video::DownloadCrossPromo>(); },
         "CrossPromoConfig.json", "CrossPromoConfig_temp.json", "http://content.test/wendle/CrossPromo/CrossPromoConfig.json", kRealPromo, "[]"},
        {"games", [](DownloadRun& r) -> framework::GameOperation& { return r.Execute<video::DownloadGamesCfg>(); }, "GamesConfig.json",
         "GamesConfig_temp.json", "http://games.test/Games/CfgGames.json", kRealGames, "<html>"},
    };
}

// The server addresses are set before the project starts. The games server ends in a slash on
// purpose: the expected address still has a single one before "Games". "previous" is not valid
// JSON, so a test can tell by the text alone that the old file was kept.
void Prepare(DownloadRun& r, const DownloadKind& kind) {
    r.p.servers.contentServer = "http://content.test";
    r.p.servers.gamesServer = "http://games.test/";
    r.p.WriteData(kind.real, "previous");
    r.p.WriteData(kind.temp, "stale");
    r.p.Start();
}

// Follows one good download in order: the stale temporary file goes, a single request is made,
// nothing completes while it runs, and completion comes once the file has arrived. After Settle
// the real file has the new bytes and the temporary one is gone.
TEST(ConfigDownloadSteps, AValidDownloadReplacesTheRealFileByRename) {
    for (const auto& kind : DownloadKinds()) {
        SCOPED_TRACE(kind.name);
        DownloadRun r;
        Prepare(r, kind);
        kind.execute(r);
        ASSERT_EQ(r.p.downloader.requests.size(), 1u);
        EXPECT_EQ(r.p.downloader.requests[0].Url, kind.url);
        EXPECT_EQ(fs::path(r.p.downloader.requests[0].PathToDownload), r.p.Data() / kind.temp);
        EXPECT_EQ(r.p.downloader.Timeout(), 7);
        EXPECT_FALSE(fs::exists(r.p.Data() / kind.temp));  // the stale one went first
        EXPECT_EQ(r.completions, 0);
        r.p.downloader.Complete(kind.valid);
        EXPECT_EQ(r.completions, 1);
        // Needed before the files are compared, because the catalogue only moves into place in its
        // load step.
        Settle(r, kind);
        EXPECT_EQ(ReadFile(r.p.Data() / kind.real), kind.valid);
        EXPECT_FALSE(fs::exists(r.p.Data() / kind.temp));
    }
}

// Six kinds of trouble for each of the three files. A step has to complete exactly once whatever
// happens, and the previous file must survive.
TEST(ConfigDownloadSteps, AnythingElseKeepsTheRealFileAndStillCompletes) {
    struct Case {
        const char* what;
        // Either function may be empty, so both are tested before they are called. The offline and
        // refused cases have no after: no download is running that could be ended, and the step
        // must complete by itself.
        std::function<void(DownloadRun&, const DownloadKind&)> before;  // before Execute
        std::function<void(DownloadRun&, const DownloadKind&)> after;   // after Execute
    };
    const std::vector<Case> cases = {
        {"an invalid download", {}, [](DownloadRun& r, const DownloadKind& k) { r.p.downloader.Complete(k.invalid); }},
        {"a download nested too deep", {}, [](DownloadRun& r, const DownloadKind&) { r.p.downloader.Complete(kDeeplyNested); }},
        {"a failed download", {}, [](DownloadRun& r, const DownloadKind&) { r.p.downloader.Fail(); }},
        {"offline", [](DownloadRun& r, const DownloadKind&) { r.p.internet.online = false; }, {}},
        {"a refused download",
         [](DownloadRun& r, const DownloadKind&) {
             r.p.downloader.refuseWith = framework::FileDownloadError{framework::FileDownloadErrorType::DownloadAlreadyInProgress, "busy", 0};
         },
         {}},
        {"a real file that cannot be replaced",
         [](DownloadRun& r, const DownloadKind& k) {
             fs::remove(r.p.Data() / k.real);
             // A folder with something in it stands where the file should go. A file cannot be
             // renamed over it, and a plain remove cannot clear it away because it is not empty.
             fs::create_directories(r.p.Data() / k.real / "inside");
         },
         [](DownloadRun& r, const DownloadKind& k) { r.p.downloader.Complete(k.valid); }},
    };
    for (const auto& kind : DownloadKinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            DownloadRun r;
            Prepare(r, kind);
            if (c.before) c.before(r, kind);
            kind.execute(r);
            if (c.after) c.after(r, kind);
            EXPECT_EQ(r.completions, 1);
            Settle(r, kind);
            // In the last case the real path is a folder, so there is no text to compare.
            if (fs::is_regular_file(r.p.Data() / kind.real)) {
                EXPECT_EQ(ReadFile(r.p.Data() / kind.real), "previous");
            }
            EXPECT_FALSE(r.p.downloader.running);
        }
    }
}

// A valid download is not enough to be loaded: it must also have become the real file. In the
// second case a folder blocks the rename, so the shipped copy is loaded although the temporary
// file was good.
TEST(ConfigDownloadSteps, TheDownloadedCatalogueIsCheckedByItsLoadAndLoadedOnlyWhenItBecameTheRealFile) {
    const auto catalogue = DownloadKinds()[0];
    struct Case {
        const char* what;
        bool replaceable;
        std::string loaded;
    };
    for (const auto& c : {Case{"replaced", true, "real"}, Case{"not replaceable", false, "shipped"}}) {
        SCOPED_TRACE(c.what);
        DownloadRun r;
        WriteShippedCopies(r.p);
        Prepare(r, catalogue);
        if (!c.replaceable) {
            fs::remove(r.p.Data() / catalogue.real);
            fs::create_directories(r.p.Data() / catalogue.real / "inside");
        }
        catalogue.execute(r);
        r.p.downloader.Complete(catalogue.valid);
        EXPECT_TRUE(r.p.Config().DownloadedCatalogueFile.has_value()) << "handed to the load unchecked";
        // The download step has completed, yet the temporary file is still in its place: the move
        // belongs to the load step.
        EXPECT_EQ(ReadFile(r.p.Data() / catalogue.temp), catalogue.valid);
        r.Execute<video::LoadConfig>();
        EXPECT_EQ(CatalogueSource(r.p), c.loaded);
        EXPECT_EQ(fs::is_regular_file(r.p.Data() / catalogue.real), c.replaceable);
        EXPECT_FALSE(r.p.Config().DownloadedCatalogueFile.has_value()) << "taken once";
    }
}

// The read the logo starts ahead on its own thread gives what the load step reads in place: the same
// catalogue with the same entries, numbers and look-ups, the same files left, the same log lines.
TEST(ConfigDownloadSteps, TheCatalogueReadAheadIsTheOneReadInPlace) {
    const auto catalogue = DownloadKinds()[0];
    // Two packs on purpose: CatalogueSource answers "?" for more than one, which sets the served
    // catalogue apart from the real and shipped ones with a single pack each.
    const std::string served = nlohmann::json::array({SimplePack("served", 2, 3), SimplePack("other", 1, 2)}).dump();
    struct Case {
        const char* what;
        std::function<void(DownloadRun&)> finish;  // ends the download
        std::string loaded;
    };
    const std::vector<Case> cases = {
        {"a good download", [&served](DownloadRun& r) { r.p.downloader.Complete(served); }, "?"},
        {"a broken download", [](DownloadRun& r) { r.p.downloader.Complete("[{\"Seasons\":7"); }, "real"},
        {"a failed download", [](DownloadRun& r) { r.p.downloader.Fail(); }, "real"},
    };
    // Everything the two ways of reading are compared by, gathered as plain values because each
    // run's project is gone by the time of the comparison.
    struct Seen {
        std::string catalogue, real, ids, log;
        bool tempLeft = false;
        std::vector<int> numbers;
    };
    // Plays one case from download to load in a new project. The only difference between the two
    // ways is the ReadConfigAhead step between the promo load and the catalogue load.
    auto run = [&](const Case& c, bool ahead) {
        DownloadRun r;
        WriteShippedCopies(r.p);
        r.p.WriteData("CrossPromoConfig.json", video_testing::PromoList({video_testing::PromoEntry("first"), video_testing::PromoEntry("second")}));
        // Marks this as a later launch, so that the promo entries are put among the episodes.
        // DownloadCrossPromo would normally set it, but it does not run here.
        r.p.project.preferences.SetInt("CrossPromoFirstLaunch", 0);
        Prepare(r, catalogue);
        // Replaces the "previous" text that Prepare wrote, so the two failing cases have a
        // readable catalogue to go back to.
        r.p.WriteData(catalogue.real, kRealCatalogue);
        catalogue.execute(r);
        c.finish(r);
        EXPECT_EQ(r.p.RunStep<video::LoadPromoConfig>(), 1);
        if (ahead) {
            EXPECT_EQ(r.p.RunStep<video::ReadConfigAhead>(), 1);
            // ReadConfigAhead completes while its result is still waiting. LoadConfig takes the
            // result, after which nothing is pending.
            EXPECT_TRUE(r.p.Config().PendingRead.Pending());
        }
        EXPECT_EQ(r.p.RunStep<video::LoadConfig>(), 1);
        EXPECT_FALSE(r.p.Config().PendingRead.Pending());
        EXPECT_EQ(CatalogueSource(r.p), c.loaded);
        // The entries lead every season, the last of the list first, as they always have.
        for (const auto& pack : r.p.Config().Languages)
            for (const auto& season : pack.Seasons) {
                EXPECT_EQ(season->Series.at(0)->ID, "second");
                EXPECT_EQ(season->Series.at(1)->ID, "first");
                // The entries appear in every season, but their Season is the pack's first one
                // throughout.
                EXPECT_EQ(season->Series.at(0)->Season, pack.Seasons.front().get());
            }
        Seen seen;
        seen.catalogue = video::CatalogueJson::Write(r.p.Config().Languages);
        seen.real = ReadFile(r.p.Data() / catalogue.real).value_or("(none)");
        seen.tempLeft = fs::exists(r.p.Data() / catalogue.temp);
        for (const auto& [id, size] : r.p.Config().UniqueSeriesIds) seen.ids += std::string(id) + ":" + std::to_string(size) + " ";
        for (const auto& pack : r.p.Config().Languages)
            for (const auto& season : pack.Seasons)
                for (const auto& series : season->Series) {
                    seen.numbers.push_back(series->Index);
                    // Linked to its season and the service, and found by the look-ups.
                    EXPECT_EQ(series->Manager(), &r.p.Manager());
                    EXPECT_NE(series->Season, nullptr);
                    EXPECT_NE(r.p.Manager().FindSeries(series->ID), nullptr);
                }
        // Lines about steps starting and ending are left out, because the run that reads ahead has
        // one step more and would differ in them.
        for (const auto& line : r.p.project.devLog)
            if (line.find("started") == std::string::npos && line.find(" end") == std::string::npos) seen.log += line + "\n";
        return seen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen inPlace = run(c, false);
        const Seen ahead = run(c, true);
        EXPECT_EQ(ahead.catalogue, inPlace.catalogue);
        EXPECT_EQ(ahead.real, inPlace.real);
        EXPECT_EQ(ahead.tempLeft, inPlace.tempLeft);
        EXPECT_FALSE(ahead.tempLeft);
        EXPECT_EQ(ahead.ids, inPlace.ids);
        EXPECT_EQ(ahead.numbers, inPlace.numbers);
        EXPECT_EQ(ahead.log, inPlace.log);
        // The message belongs to a download that arrived but could not be used. A failed download
        // brings no file to judge, so it must not be logged this way.
        EXPECT_EQ(ahead.log.find("Downloaded config_temp.json is not a valid file; config.json is kept") != std::string::npos,
                  std::string(c.what) == "a broken download")
            << ahead.log;
    }
}

// The limit has to reach the request itself, so that the downloader can stop early instead of the
// step finding out afterwards. It is set before Prepare, which starts the project.
TEST(ConfigDownloadSteps, EachDownloadIsCappedAtTheConfiguredSize) {
    for (const auto& kind : DownloadKinds()) {
        SCOPED_TRACE(kind.name);
        DownloadRun r;
        r.p.servers.maxConfigFileBytes = 12345;
        Prepare(r, kind);
        kind.execute(r);
        ASSERT_EQ(r.p.downloader.requests.size(), 1u);
        EXPECT_EQ(r.p.downloader.requests[0].MaxSize, 12345u);
    }
}

TEST(ConfigDownloadSteps, NoComplaintAboutATemporaryFileThatIsNotThere) {
    // A folder that refuses even the removal of a missing file (here: the data folder is a file).
    for (const auto& kind : DownloadKinds()) {
        SCOPED_TRACE(kind.name);
        DownloadRun r;
        Prepare(r, kind);
        fs::remove_all(r.p.Data());
        video_testing::WriteFile(r.p.Data(), "not a folder");
        // Being offline keeps the downloader out of it: the step only tries to clear the temporary
        // file and completes.
        r.p.internet.online = false;
        kind.execute(r);
        EXPECT_EQ(r.completions, 1);
        for (const auto& line : r.p.project.devLog) EXPECT_EQ(line.find("Could not delete"), std::string::npos) << line;
    }
}

TEST(ConfigLoadSteps, AFileOverTheSizeLimitIsNeverRead) {
    VideoTestProject p;
    WriteShippedCopies(p);
    p.servers.maxConfigFileBytes = 1000;
    // The content is valid and its pack is called "real", so reading it would show in the source.
    // Only the size, over 2000 bytes against a limit of 1000, can rule it out.
    auto padded = nlohmann::json::array({SimplePack("real", 1, 1)});
    padded[0]["Padding"] = std::string(2000, ' ');
    p.WriteData("config.json", padded.dump());
    p.Start();
    EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
    EXPECT_EQ(CatalogueSource(p), "shipped");
    EXPECT_THAT(p.project.devLog, ::testing::Contains(::testing::HasSubstr("config.json is larger than 1000 bytes")));
}

// A file is read byte for byte (NULs and a last partial word included) with zero bytes past its end, which
// the catalogue's parser may read; an empty file is an empty text, a missing one none.
TEST(ConfigLoadSteps, AFileIsReadWholeWithZerosPastItsEnd) {
    VideoTestProject p;
    // The third text needs its length of 4 spelled out, as the string would otherwise end at the
    // NUL after one character. 4099 is 512 words of eight bytes and 3 bytes more, which gives the
    // partial last word.
    for (const std::string& bytes : {std::string(), std::string("[]"), std::string("a\0b\xff", 4), std::string(4099, 'x')}) {
        p.WriteData("text.json", bytes);
        const auto text = video::ConfigText::ReadFile(p.Data() / "text.json");
        // Holds for the empty file too: only a missing file gives no result, so callers can tell
        // the two apart.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->View(), bytes);
        for (std::size_t i = 0; i < video::ConfigText::kReadPadding; ++i) ASSERT_EQ(text->data()[bytes.size() + i], '\0') << i;
    }
    EXPECT_FALSE(video::ConfigText::ReadFile(p.Data() / "missing.json"));
}

// The downloader is shared, so a step hears about downloads that others started. It must react to
// its own request only, and stop reacting once that one has ended.
TEST(ConfigDownloadSteps, OnlyTheStepsOwnDownloadCounts) {
    for (const auto& kind : DownloadKinds()) {
        SCOPED_TRACE(kind.name);
        DownloadRun r;
        Prepare(r, kind);
        kind.execute(r);
        // A copy, so that the same address and path can be announced again after the step is done.
        const auto own = r.p.downloader.requests.at(0);
        framework::FileDownloadRequestData episode{"http://content.test/wendle/cgi-bin/en/s1/Series_480p/a.mp4",
                                                   (r.p.Data() / "en/s1/Series_480p/a.mp4").string()};
        r.p.downloader.RaiseForeign(episode, true);
        r.p.downloader.RaiseForeign(episode, false);
        EXPECT_EQ(r.completions, 0);
        r.p.downloader.Complete(kind.valid);
        EXPECT_EQ(r.completions, 1);
        Settle(r, kind);
        // Later downloads of the shared downloader, even one that looks like it, touch nothing.
        video_testing::WriteFile(own.PathToDownload, kind.invalid);
        r.p.downloader.RaiseForeign(own, true);
        r.p.downloader.RaiseForeign(own, false);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(ReadFile(r.p.Data() / kind.real), kind.valid);
    }
}

TEST(ConfigDownloadSteps, TheShippedGamesServerIsReachedOverHttps) {
    const platform::ResourceStore shipped(platform::ResourceStore::BuildRoots());
    // Checks the settings in the shipped resources and the built-in defaults alike, since either
    // can supply the address.
    for (const auto& settings : {video::ServerSettings::FromResources(shipped), video::ServerSettings{}}) {
        const auto games = video::VodConsts::From(settings).ServerGamesUrl;
        EXPECT_THAT(games, ::testing::StartsWith("https://"));
        EXPECT_THAT(games, ::testing::EndsWith("/Games"));
    }
}

// The first run finds no games folder and stores 1. CreateDirectories then makes games/preview, so
// the second run finds the folder and stores 0. Creating that folder any earlier would end the
// first launch too soon.
TEST(ConfigDownloadSteps, FirstLaunchIsWhileTheGamesFolderIsMissing) {
    DownloadRun r;
    r.p.internet.online = false;
    r.p.Start();
    r.Execute<video::DownloadCrossPromo>();
    EXPECT_EQ(r.p.project.preferences.GetInt("CrossPromoFirstLaunch"), 1);
    EXPECT_EQ(r.p.RunStep<video::CreateDirectories>(), 1);
    r.Execute<video::DownloadCrossPromo>();
    EXPECT_EQ(r.p.project.preferences.GetInt("CrossPromoFirstLaunch"), 0);
}

// --- The logo scene as the app builds it -------------------------------------------------------------------

TEST(LogoSceneSteps, AnOfflineFirstStartLoadsTheShippedCopies) {
    VideoTestProject p;
    WriteShippedCopies(p);
    p.internet.online = false;
    p.project.preferences.SetInt("TERMSOFUSE_ANSWERED", 0);
    p.project.preferences.SetInt("USER_AGE", 6);
    testing_support::FakeSystemDialogService dialogs;
    p.Start([](platform::World& world) { scenes::RegisterLogoScene(world); },
            [&dialogs](platform::Container& c) { video_testing::BindSceneShellServices(c, dialogs); });
    p.project.frames.Frames(3);
    // The catalogue is read on its own thread while the logo plays, and taken once the logo is done.
    EXPECT_TRUE(p.Config().PendingRead.Pending());
    EXPECT_FALSE(p.Config().IsLoaded);
    p.project.frames.RunUntil(9.0);
    EXPECT_TRUE(p.Config().IsLoaded);
    EXPECT_FALSE(p.Config().PendingRead.Pending());
    // Offline steps must not even ask the downloader, which is stricter than letting requests
    // fail.
    EXPECT_TRUE(p.downloader.requests.empty());
    EXPECT_EQ(CatalogueSource(p), "shipped");
    EXPECT_EQ(GamesSource(p), "shipped");
    EXPECT_TRUE(p.CrossPromo().IsLoaded);
    EXPECT_EQ(PromoSource(p), "shipped");
    // A first launch: the entry is held but not put among the episodes.
    EXPECT_EQ(p.project.preferences.GetInt("CrossPromoFirstLaunch"), 1);
    const auto& season = *p.Config().Languages.at(0).Seasons.at(0);
    // Just the pack's own episode: with the promo entry put in, there would be two, and two unique
    // ids further down.
    ASSERT_EQ(season.Series.size(), 1u);
    EXPECT_EQ(season.Series[0]->Index, 1);
    EXPECT_TRUE(fs::is_directory(p.Data() / "shipped" / "s1" / "Series_480p"));
    EXPECT_EQ(p.Config().UniqueSeriesIds.size(), 1u);
    std::vector<std::string> stepLines;
    for (const auto& line : p.project.devLog)
        if (line.ends_with(" end")) stepLines.push_back(line);
    // The order is part of the check. The promo list is loaded before the catalogue is read ahead,
    // the catalogue is taken only after LogoOperation, and the folder and id steps follow it
    // because they use its packs.
    EXPECT_THAT(stepLines, ::testing::ElementsAre("DownloadConfig end", "DownloadCrossPromo end", "DownloadGamesCfg end", "LoadPromoConfig end",
                                                  "ReadConfigAhead end", "LoadGamesConfig end", "LoadScreen end", "LogoOperation end",
                                                  "LoadConfig end", "CreateDirectories end", "GenerateUniqueSeriesIds end",
                                                  "PreviewLodDownloadManager end"));
}

}  // namespace
