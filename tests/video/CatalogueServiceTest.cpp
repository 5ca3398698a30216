/*
 * Builds small episode catalogues as JSON, runs them through the load steps and checks what the
 * manager then answers about quality, paths, look-ups, numbering, likes and promo entries. Tests
 * put preferences, servers and screen size in place before Start, because the load steps read the
 * files and settle the quality then. The language code is mostly changed after the load, since the
 * current pack is worked out anew when asked for. Several tests also edit the loaded catalogue
 * directly and expect later answers to follow the edit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "video/CatalogueJsonBuilders.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/VideoTestProject.h"

namespace {

using video_testing::Episode;
using video_testing::Pack;
using video_testing::SeasonOf;
using video_testing::SimplePack;
using video_testing::Text;
using video_testing::VideoTestProject;

// A project whose "config.json" holds `catalogue`, loaded through the load steps.
struct LoadedCatalogue {
    // The files and the screen width are set here, ahead of Start. The default promo text "{}"
    // yields no promo entries, and the default width of 1280 stays under the full HD limit, so
    // tests that pass no width get the "Series_480p" folder.
    explicit LoadedCatalogue(const nlohmann::json& catalogue, std::string promo = "{}", int screenWidth = 1280) {
        p.WriteData("config.json", catalogue.dump());
        p.WriteData("CrossPromoConfig.json", promo);
        p.project.world.GetScreen().SetSize(screenWidth, 720);
    }
    // Kept apart from the constructor so that a test can still set preferences, servers or the
    // language before loading. The promo list is loaded ahead of the catalogue, whose seasons hold
    // the promo entries once both steps have run. A step that does not return 1 is reported, but
    // the test goes on.
    void Start() {
        p.Start();
        EXPECT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
    }
    // Gives null for an unknown id, unlike GetSeriesAtId, which falls back to an episode. Callers
    // check the result or ask only for ids they put in the catalogue.
    std::shared_ptr<video::Series> Find(const std::string& id) { return p.Manager().FindSeries(id); }
    VideoTestProject p;
};

TEST(CatalogueService, QualityIsDecidedOnceFromScreenWidthOrTheForcingPreference) {
    struct Row {
        int width;
        bool forced;
        bool fullHd;
    };
    // The limit is strict: 1300 is still the lower quality and 1301 is full HD. The third row is
    // far below the limit, so only the preference can make it full HD.
    for (const Row& row : {Row{1300, false, false}, Row{1301, false, true}, Row{800, true, true}}) {
        SCOPED_TRACE(row.width);
        LoadedCatalogue c(nlohmann::json::array({SimplePack("en")}), "{}", row.width);
        // Has to be stored before Start, as the quality is not decided again later.
        if (row.forced) c.p.project.preferences.SetInt("Video.IsForcedHD", 1);
        c.Start();
        EXPECT_EQ(c.p.Manager().IsFullHDresolution(), row.fullHd);
        auto series = c.Find("en_s1_e1.mp4");
        ASSERT_TRUE(series);
        EXPECT_EQ(series->ExpectedVideoSize(), row.fullHd ? 720u : 480u);
        EXPECT_EQ(series->ExpectedPreviewSize(), row.fullHd ? 512u : 256u);
        EXPECT_EQ(series->QualityDir(), row.fullHd ? "Series_720p" : "Series_480p");
        // 2000 is above the limit, so a fresh decision would turn the 1300 row to full HD. The
        // answer must stay as it was at the load.
        c.p.project.world.GetScreen().SetSize(2000, 1000);
        EXPECT_EQ(c.p.Manager().IsFullHDresolution(), row.fullHd);
    }
}

TEST(CatalogueService, PathsAndAddressesUseTheChosenPacksFolder) {
    // "de" has no pack of its own: it gets the first pack, whose folder is "en".
    LoadedCatalogue c(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("x.mp4")})}), SimplePack("ru")}),
                      video_testing::PromoList({video_testing::PromoEntry("app")}), 1920);
    // The server address ends in a slash, yet the expected addresses have just one slash before
    // "wendle".
    c.p.servers.contentServer = "http://content.test:9/";
    c.Start();
    const std::string data = c.p.Data().string();
    const std::string videoBase = "http://content.test:9/wendle/cgi-bin";
    auto& m = c.p.Manager();
    for (const char* code : {"en", "de"}) {
        SCOPED_TRACE(code);
        c.p.localization.code = code;
        auto series = m.FindSeries("x.mp4");
        ASSERT_TRUE(series);
        EXPECT_EQ(m.GenerateHddPath(*series), data + "/en/s1/Series_720p/x.mp4");
        EXPECT_EQ(m.GenerateVideoUrl(*series), videoBase + "/en/s1/Series_720p/x.mp4");
        // A preview takes the episode's id with ".mp4" replaced by ".jpg" and lies outside the
        // pack and quality folders, so its path is the same for all packs.
        EXPECT_EQ(m.GeneratePreviewPath("x.mp4", "256x256"), data + "/preview/256x256/x.jpg");
        EXPECT_EQ(m.GeneratePreviewUrl("x.mp4", "256x256"), videoBase + "/preview/256x256/x.jpg");
        // A promo entry's preview has its own folder and keeps the bare id on disk. Its address
        // differs from an episode's in two ways: it leaves out "cgi-bin" and adds ".jpg" to the
        // id.
        EXPECT_EQ(m.GeneratePreviewPath("app", "256x256"), data + "/CrossPromo/256x256/app");
        EXPECT_EQ(m.GeneratePreviewUrl("app", "256x256"), "http://content.test:9/wendle/CrossPromo/preview/256x256/app.jpg");
    }
    // An episode of another pack keeps its own pack's folder.
    c.p.localization.code = "en";
    EXPECT_EQ(m.GenerateHddPath(*c.Find("ru_s2_e1.mp4")), data + "/ru/s2/Series_720p/ru_s2_e1.mp4");
    // Values that are not plain names never become paths or addresses.
    EXPECT_FALSE(m.GeneratePreviewPath("../../etc/passwd", "256x256"));
    EXPECT_FALSE(m.GeneratePreviewUrl("a/b.mp4", "256x256"));
    // A name with a space is a name: its address is percent-encoded.
    EXPECT_EQ(m.GeneratePreviewUrl("a b.mp4", "256x256"), videoBase + "/preview/256x256/a%20b.jpg");
    // The size folder is checked as well as the id, since both become parts of the path.
    EXPECT_FALSE(m.GeneratePreviewPath("x.mp4", "../.."));
    // An episode that belongs to no season leads to no pack folder, so there is no path to build
    // and nothing can exist on disk, even though its id is in the catalogue.
    video::Series loose;
    loose.ID = "x.mp4";
    EXPECT_FALSE(m.GenerateHddPath(loose));
    EXPECT_FALSE(m.ExistInHdd(loose));
    // Parts are joined with one "/" each and existing slashes are not merged, so "/data/" followed
    // by "a" gives "/data//a".
    EXPECT_EQ(video::VideoManager::PathCombine({"/data/", "a", "b"}), "/data//a/b");
}

// The current pack is the last one whose Name is the language code, else the first; its DirName gives
// the paths. Rows: the packs as (Name, DirName), the code, the DirName of the pack the menu shows.
TEST(CatalogueService, TheCurrentPackIsChosenByItsNameAndTheLastMatchWins) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, std::string>> packs;
        const char* code;
        const char* chosen;
    };
    const std::vector<Row> rows = {
        {"a Name unlike its DirName", {{"ru", "ru"}, {"en", "english"}}, "en", "english"},
        {"the DirName alone does not match", {{"ru", "ru"}, {"english", "en"}}, "en", "ru"},
        {"the last of two packs with the code", {{"en", "old"}, {"ru", "ru"}, {"en", "new"}}, "en", "new"},
        {"no pack with the code: the first", {{"ru", "ru"}, {"es", "es"}}, "de", "ru"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        nlohmann::json packs = nlohmann::json::array();
        for (const auto& [name, dir] : row.packs) {
            // "shared.mp4" is in each pack, so which copy is found depends on the pack choice
            // alone.
            nlohmann::json pack = Pack(dir, {SeasonOf("s1", {Episode(dir + "_only.mp4"), Episode("shared.mp4")})});
            // Overwrites the name after building, so that Name and DirName can differ and a match
            // on the wrong one shows up.
            pack["Name"] = name;
            packs.push_back(pack);
        }
        LoadedCatalogue c(packs);
        c.Start();
        // Set after the load: the pack is chosen when asked for, not fixed by the load steps.
        c.p.localization.code = row.code;
        auto& m = c.p.Manager();
        ASSERT_TRUE(m.CurrentPack());
        EXPECT_EQ(m.CurrentPack()->DirName, row.chosen);
        // The look-ups, the paths and the preview table follow the same pack.
        auto shared = m.GetSeriesAtId("shared.mp4");
        ASSERT_TRUE(shared);
        EXPECT_EQ(m.PackOf(*shared)->DirName, row.chosen);
        // For the first row this is "/english/s1/Series_480p/shared.mp4" under the data folder:
        // the code "en" picks the pack, but its DirName makes the path.
        EXPECT_EQ(m.GenerateHddPath(*shared), c.p.Data().string() + "/" + row.chosen + "/s1/Series_480p/shared.mp4");
        EXPECT_EQ(m.GetSeasonIndexAtSeries(*shared), video::SeasonId::Season0);
    }
}

TEST(CatalogueService, LookUpsFindEpisodesOfEveryPackAndNothingInAnEmptyCatalogue) {
    LoadedCatalogue c(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("first.mp4"), Episode("second.mp4")})}),
                                             Pack("ru", {SeasonOf("s1", {Episode("ru_a.mp4")}), SeasonOf("s2", {Episode("ru_only.mp4")})})}));
    c.Start();
    auto& m = c.p.Manager();
    c.p.localization.code = "ru";
    // Season ids count from zero within the current pack, so the second season of "ru" is Season1.
    EXPECT_EQ(m.GetSeasonIndexAtSeries(*m.GetSeriesAtId("ru_only.mp4")), video::SeasonId::Season1);
    EXPECT_EQ(m.GetSeasonIndexAtSeries(*m.GetSeriesAtId("first.mp4")), std::nullopt);  // not in the current pack
    // The position is counted in the episode's own season, so it is found even though "ru" is the
    // current pack.
    EXPECT_EQ(m.GetSeriesIndex(*m.GetSeriesAtId("second.mp4")), 1);
    // The fallback is the first episode of the whole catalogue, not of the current pack: "ru" is
    // current, yet an "en" episode comes back.
    EXPECT_EQ(m.GetSeriesAtId("nowhere.mp4")->ID, "first.mp4");
    EXPECT_EQ(m.FindSeries("nowhere.mp4"), nullptr);
    video::Series loose;
    EXPECT_EQ(m.GetSeriesIndex(loose), -1);

    // The index follows the catalogue: an episode put in after the load is found, one taken out is not.
    auto& season = *c.p.Config().Languages[1].Seasons[0];
    auto added = std::make_shared<video::Series>();
    added->ID = "late.mp4";
    // The episode's position is looked up through this pointer, so it must be set by hand for an
    // episode that did not come from the load.
    added->Season = &season;
    season.Series.push_back(added);
    EXPECT_EQ(m.FindSeries("late.mp4"), added);
    EXPECT_EQ(m.GetSeriesIndex(*added), 1);
    // Removing "ru_a.mp4" moves "late.mp4" from position 1 to 0, so positions must be read from
    // the list as it stands.
    season.Series.erase(season.Series.begin());
    EXPECT_EQ(m.FindSeries("ru_a.mp4"), nullptr);
    EXPECT_EQ(m.GetSeriesIndex(*added), 0);

    c.p.Config().Languages.clear();
    EXPECT_EQ(m.CurrentPack(), nullptr);
    EXPECT_TRUE(m.GetLocalizedSeasonList().empty());
    EXPECT_EQ(m.GetSeriesAtId("first.mp4"), nullptr);
    EXPECT_EQ(m.GetSeasonIndexAtSeries(loose), std::nullopt);
}

TEST(CatalogueService, NumberingSkipsCrossPromotionEntriesAndTheTableKeepsFirstOccurrences) {
    // "c.mp4" is in both packs with different sizes, 11 here and 99 in "ru". The table must keep
    // 11, the first one met. The ids are out of alphabetical order, so a sorted table would fail.
    nlohmann::json en = Pack("en", {SeasonOf("s1", {Episode("c.mp4", 11), Episode("b.mp4"), Episode("a.mp4")}),
                                    SeasonOf("s2", {Episode("d.mp4"), Episode("e.mp4"), Episode("f.mp4")})});
    nlohmann::json ru = Pack("ru", {SeasonOf("s1", {Episode("c.mp4", 99), Episode("g.mp4")})});
    LoadedCatalogue c(nlohmann::json::array({en, ru}), video_testing::PromoList({video_testing::PromoEntry("app")}));
    c.Start();
    auto& m = c.p.Manager();
    m.GenerateUniqueSeriesIds();
    m.GenerateUniqueSeriesIds();  // again: same numbers, nothing new
    const auto& seasons = c.p.Config().Languages[0].Seasons;
    std::vector<int> numbers;
    for (const auto& season : seasons)
        for (const auto& series : season->Series) numbers.push_back(series->Index);
    // Every season starts with the entry, which keeps 0.
    EXPECT_THAT(numbers, ::testing::ElementsAre(0, 1, 2, 3, 0, 4, 5, 6));
    EXPECT_THAT(c.p.Config().Languages[1].Seasons[0]->Series[2]->Index, 2);  // each pack counts from 1
    const auto& table = c.p.Config().UniqueSeriesIds;
    std::vector<std::string> order;
    for (const auto& [id, size] : table) order.emplace_back(id);
    // Catalogue order (each pack's entry first), each id once.
    EXPECT_THAT(order, ::testing::ElementsAre("app", "c.mp4", "b.mp4", "a.mp4", "d.mp4", "e.mp4", "f.mp4", "g.mp4"));
    EXPECT_EQ(table.Find("c.mp4"), 11u);
    EXPECT_EQ(table.Find("app"), 1u);
    EXPECT_EQ(table.Find("zzz"), std::nullopt);
    // An unknown id stands for the first real episode, not the entry that leads the season.
    EXPECT_EQ(m.GetSeriesAtId("nowhere.mp4")->ID, "c.mp4");
}

// The load numbers the catalogue and fills the table itself; the numbering step must still number what
// changed since, and fill a table that was emptied.
TEST(CatalogueService, TheNumberingStepStillNumbersWhatChangedAfterTheLoad) {
    LoadedCatalogue c(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("a.mp4"), Episode("b.mp4")})})}));
    c.Start();
    auto& m = c.p.Manager();
    auto& config = c.p.Config();
    // Holds the configuration by reference, so each call lists the table as it is at that moment.
    const auto ids = [&config] {
        std::vector<std::string> order;
        for (const auto& [id, size] : config.UniqueSeriesIds) order.emplace_back(id);
        return order;
    };
    // The episodes still carry their numbers from the load, so the step must refill the table even
    // when there is nothing left to number.
    config.UniqueSeriesIds.clear();
    m.GenerateUniqueSeriesIds();
    EXPECT_THAT(ids(), ::testing::ElementsAre("a.mp4", "b.mp4"));

    auto added = std::make_shared<video::Series>();
    added->ID = "late.mp4";
    // This size becomes the table's value for the id, as checked at the end.
    added->Preview32Size = 7;
    config.Languages[0].Seasons[0]->Series.push_back(added);
    m.GenerateUniqueSeriesIds();
    // With no promo entries, "a.mp4" and "b.mp4" hold 1 and 2, so the new episode gets 3.
    EXPECT_EQ(added->Index, 3);
    EXPECT_THAT(ids(), ::testing::ElementsAre("a.mp4", "b.mp4", "late.mp4"));
    EXPECT_EQ(config.UniqueSeriesIds.Find("late.mp4"), 7u);
}

TEST(CatalogueService, LikesAreKeptOnceAndStoredAfterEveryChange) {
    LoadedCatalogue c(nlohmann::json::array({SimplePack("en"), SimplePack("ru")}));
    // Stored before Start because the load reads it. The repeated id must be dropped while the
    // order of first appearance is kept.
    c.p.project.preferences.SetString("Vod.LikeList", R"(["en_s1_e1.mp4","en_s1_e1.mp4","ru_s1_e1.mp4"])");
    c.Start();
    auto& m = c.p.Manager();
    // A reference to the live list, so the later checks see each change without fetching it again.
    auto& likes = c.p.Config().LikeList;
    EXPECT_THAT(likes, ::testing::ElementsAre("en_s1_e1.mp4", "ru_s1_e1.mp4"));

    auto series = c.Find("en_s2_e2.mp4");
    m.AddLikeVideo(*series);
    m.AddLikeVideo(*series);
    EXPECT_THAT(likes, ::testing::ElementsAre("en_s1_e1.mp4", "ru_s1_e1.mp4", "en_s2_e2.mp4"));
    EXPECT_THAT(c.p.sound->effects, ::testing::Contains("s_favouriteAdd"));
    EXPECT_EQ(c.p.project.preferences.GetString("Vod.LikeList"), R"(["en_s1_e1.mp4","ru_s1_e1.mp4","en_s2_e2.mp4"])");
    m.DeleteLikeVideo(*series);
    EXPECT_FALSE(m.IsLiked("en_s2_e2.mp4"));
    m.DeleteLikeVideo(*series);  // absent: nothing happens
    EXPECT_EQ(likes.size(), 2u);

    // A language without its own pack keeps the first pack's likes.
    c.p.localization.code = "de";
    // Keeps the likes found in the current pack and drops the others. "de" falls back to the first
    // pack, "en", so "ru_s1_e1.mp4" goes, and the shorter list is stored too.
    m.CutLocalLangFromLikeList();
    EXPECT_THAT(likes, ::testing::ElementsAre("en_s1_e1.mp4"));
    EXPECT_EQ(c.p.project.preferences.GetString("Vod.LikeList"), R"(["en_s1_e1.mp4"])");

    // No catalogue: nothing tells which likes belong, so none is thrown away.
    c.p.Config().Languages.clear();
    m.CutLocalLangFromLikeList();
    EXPECT_THAT(likes, ::testing::ElementsAre("en_s1_e1.mp4"));
}

TEST(CatalogueService, AbsentLikePreferenceLeavesTheListEmpty) {
    LoadedCatalogue c(nlohmann::json::array({SimplePack("en")}));
    c.Start();
    EXPECT_TRUE(c.p.Config().LikeList.empty());
    c.p.Manager().LoadLikeListFromMemory();
    EXPECT_TRUE(c.p.Config().LikeList.empty());
    EXPECT_THAT(c.p.project.devLog, ::testing::Contains("VideoManager:On Loaded Like List = 0"));
}

TEST(CrossPromotion, EntriesLeadEverySeasonInReverseListOrder) {
    LoadedCatalogue c(nlohmann::json::array({SimplePack("en"), SimplePack("ru", 1, 1)}),
                      video_testing::PromoList({video_testing::PromoEntry("A"), video_testing::PromoEntry("B")}));
    // Set before the load so that "ru" is in force when the entries are made. Both packs then show
    // "Ru B", the "en" one included: the name follows the language, not the pack.
    c.p.localization.code = "ru";
    c.Start();
    const auto& packs = c.p.Config().Languages;
    for (const auto& pack : packs) {
        for (const auto& season : pack.Seasons) {
            // Two entries and at least one real episode; stops the test before the indexing below
            // could run past the end.
            ASSERT_GE(season->Series.size(), 3u);
            EXPECT_EQ(season->Series[0]->ID, "B");
            EXPECT_EQ(season->Series[1]->ID, "A");
            EXPECT_FALSE(season->Series[2]->IsCrossPromo);
            EXPECT_EQ(season->Series[0]->Name, "Ru B");
            // The same objects stand in every season of a pack, with the pack's first season as theirs.
            EXPECT_EQ(season->Series[0], pack.Seasons[0]->Series[0]);
            EXPECT_EQ(season->Series[0]->Season, pack.Seasons[0].get());
        }
    }
    EXPECT_NE(packs[0].Seasons[0]->Series[0], packs[1].Seasons[0]->Series[0]);  // each pack its own entries
    auto entry = packs[1].Seasons[0]->Series[0];
    // A promo entry has no video of its own to download, so its expected size is 0.
    EXPECT_EQ(entry->ExpectedVideoSize(), 0u);
    EXPECT_EQ(entry->Index, 0);
    ASSERT_TRUE(entry->CrossPromoGame);
    EXPECT_EQ(entry->CrossPromoGame->LinkGooglePlay, "com.example.app");
}

TEST(CrossPromotion, WhichEntriesAreShown) {
    struct Row {
        const char* what;
        bool debugBuild;
        std::vector<std::string> expected;
    };
    // "dev" is marked for development and appears only in a debug build. "followed" is left out
    // because of its stored preference, and "nolink" because its link is empty.
    for (const Row& row : {Row{"release", false, {"plain"}}, Row{"debug", true, {"plain", "dev"}}}) {
        SCOPED_TRACE(row.what);
        // Uses the project directly, as the build kind is given to its constructor and only the
        // promo step is needed here.
        VideoTestProject p(row.debugBuild);
        p.WriteData("CrossPromoConfig.json",
                    video_testing::PromoList({video_testing::PromoEntry("plain"), video_testing::PromoEntry("dev", true),
                                              video_testing::PromoEntry("followed"), video_testing::PromoEntry("nolink", false, "")}));
        // The key is "Transition" followed by the entry's id, so it affects this one entry.
        p.project.preferences.SetInt("Transitionfollowed", 1);
        p.Start();
        EXPECT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        std::vector<std::string> ids;
        for (const auto& series : p.CrossPromo().GetCrossPromoSeries()) ids.push_back(series->ID);
        // Here the entries come in list order; the reverse order is seen only in the seasons.
        EXPECT_EQ(ids, row.expected);
        // Set after the load and without loading again: the list must turn empty on the next call,
        // so this preference is read at each request.
        p.project.preferences.SetInt("CrossPromoFirstLaunch", 1);
        EXPECT_TRUE(p.CrossPromo().GetCrossPromoSeries().empty());
    }
}

}  // namespace
