// The logo's configuration steps with the real shared downloader against a content server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/SceneCatalog.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/GameConfig.h"
#include "video/ServedVideoProject.h"

namespace {

namespace fs = std::filesystem;
using video_testing::ReadFile;
using video_testing::SimplePack;

// Plays the logo scene from start to finish and compares what it leaves in the data folder and in
// the loaded records with what the server offered. The constructor writes a valid shipped
// catalogue. A test then fills the server and the data folder, sets any limits or faults, calls
// Start, and waits in RunUntilLoaded before it looks at a file or a record. The data folder has to
// be filled before Start, because the scene's steps read and replace those files while it runs.
struct ServerRun : video_testing::ServedVideoProject {
    ServerRun() : ServedVideoProject("video-server") {
        video_testing::WriteFile(Shipped() / "DefaultResourcesVOD/DefaultVideoConfig.json", nlohmann::json::array({SimplePack("shipped", 1, 1)}).dump());
    }
    void Start() {
        // The catalogue is taken once the logo and the first-launch windows are done: these are answered.
        world.project.preferences.SetInt("TERMSOFUSE_ANSWERED", 0);
        world.project.preferences.SetInt("USER_AGE", 6);
        // The scene has to be registered before the base class starts the project, which opens it
        // by the name "Logo".
        scenes::RegisterLogoScene(world.project.world);
        ServedVideoProject::Start("Logo");
    }
    // Waits for both flags because the games list and the catalogue are loaded by separate steps.
    // The result is false if they are not both set within the limit, so callers assert it before
    // reading records.
    bool RunUntilLoaded() {
        auto& games = Project().Resolve<video::GameConfig>();
        auto& catalogue = Config();
        return world.RunUntil([&] { return games.IsLoaded && catalogue.IsLoaded; }, 60);
    }
    video::VideoConfig& Config() { return Project().Resolve<video::VideoConfig>(); }
};

TEST(ConfigDownloadsFromTheServer, FreshFilesReplaceTheRealOnesAndAreLoadedInTheSameVisit) {
    ServerRun run;
    ASSERT_TRUE(run.server.IsRunning());
    // Indented output makes the byte comparison below stricter: a file written again from parsed
    // data in compact form would no longer match.
    const std::string catalogue = nlohmann::json::array({SimplePack("en"), SimplePack("ru")}).dump(2);
    const std::string promo = video_testing::PromoList({video_testing::PromoEntry("served_app")});
    const std::string games = video_testing::GamesText({"com.served"});
    run.server.WriteFile("wendle/cgi-bin/config.json", catalogue);
    run.server.WriteFile("wendle/CrossPromo/CrossPromoConfig.json", promo);
    run.server.WriteFile("Games/CfgGames.json", games);
    video_testing::WriteFile(run.paths.dataDir / "config.json", "old");
    fs::create_directories(run.paths.dataDir / "games");  // not a first launch

    run.Start();
    ASSERT_TRUE(run.RunUntilLoaded());
    const auto& data = run.paths.dataDir;
    EXPECT_EQ(ReadFile(data / "config.json"), catalogue);
    EXPECT_EQ(ReadFile(data / "CrossPromoConfig.json"), promo);
    EXPECT_EQ(ReadFile(data / "GamesConfig.json"), games);
    for (const char* temp : {"config_temp.json", "CrossPromoConfig_temp.json", "GamesConfig_temp.json"})
        EXPECT_FALSE(fs::exists(data / temp)) << temp;
    const auto& packs = run.Config().Languages;
    ASSERT_EQ(packs.size(), 2u);
    // The promo entry takes position 0 of the season, and the pack's own first episode follows it
    // with Index 1.
    EXPECT_EQ(packs[0].Seasons[0]->Series[0]->ID, "served_app");
    EXPECT_EQ(packs[0].Seasons[0]->Series[1]->Index, 1);
}

TEST(ConfigDownloadsFromTheServer, AMissingOrBrokenFileOnTheServerKeepsThePreviousOne) {
    ServerRun run;
    ASSERT_TRUE(run.server.IsRunning());
    const std::string previous = nlohmann::json::array({SimplePack("kept", 1, 2)}).dump();
    video_testing::WriteFile(run.paths.dataDir / "config.json", previous);
    // Two kinds of failure in one run: an answer that arrives but is not JSON, and files that are
    // not there at all.
    run.server.WriteFile("wendle/CrossPromo/CrossPromoConfig.json", "<html>busy</html>");  // config.json and the games list: 404

    run.Start();
    ASSERT_TRUE(run.RunUntilLoaded());
    EXPECT_EQ(ReadFile(run.paths.dataDir / "config.json"), previous);
    // There was no earlier promo file, so a rejected download must not create one.
    EXPECT_FALSE(fs::exists(run.paths.dataDir / "CrossPromoConfig.json"));
    EXPECT_FALSE(fs::exists(run.paths.dataDir / "config_temp.json"));
    ASSERT_EQ(run.Config().Languages.size(), 1u);
    EXPECT_EQ(run.Config().Languages[0].DirName, "kept");
}

TEST(ConfigDownloadsFromTheServer, AFileOverTheSizeLimitIsCutOffAndNeverReplacesTheGoodOne) {
    ServerRun run;
    ASSERT_TRUE(run.server.IsRunning());
    // Set before Start so that the steps see it. 4096 bytes are far less than the 200000 spaces of
    // padding alone.
    run.servers.maxConfigFileBytes = 4096;
    const std::string previous = nlohmann::json::array({SimplePack("kept", 1, 2)}).dump();
    video_testing::WriteFile(run.paths.dataDir / "config.json", previous);
    // A valid catalogue padded far past the limit, sent without a length so only the arriving bytes tell.
    auto padded = nlohmann::json::array({SimplePack("padded", 1, 1)});
    padded[0]["Padding"] = std::string(200000, ' ');
    run.server.WriteFile("wendle/cgi-bin/config.json", padded.dump());
    content_server::ContentServerFaults faults;
    faults.chunked = true;
    run.server.SetFaults(faults);

    run.Start();
    ASSERT_TRUE(run.RunUntilLoaded());
    EXPECT_EQ(ReadFile(run.paths.dataDir / "config.json"), previous);
    EXPECT_FALSE(fs::exists(run.paths.dataDir / "config_temp.json"));
    EXPECT_EQ(run.Config().Languages.at(0).DirName, "kept");
    const auto& log = run.world.project.devLog;
    // The downloader reports the cut-off as a failed hash check, so that is the wording to look
    // for in the log.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("config.json failed: Hash check failed") != std::string::npos;
    })) << ::testing::PrintToString(log);
}

}  // namespace
