// The logo's configuration steps with the real shared downloader against a content server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/FileDownloader.h"
#include "scenes/SceneCatalog.h"
#include "support/HttpTestWorld.h"
#include "support/TestContentServer.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/GameConfig.h"
#include "video/VideoTestProject.h"

namespace {

namespace fs = std::filesystem;
using video_testing::ReadText;
using video_testing::SimplePack;

constexpr const char* kDownloaderTemplate = "Test/FileDownloader";

struct ServerRun {
    testing_support::TestContentServer server;
    testing_support::ScratchFolder scratch{"video-server"};
    testing_support::HttpTestWorld world;
    platform::AppPaths paths;
    video::ServerSettings servers;
    video_testing::FakeLocalization localization;
    video_testing::FakeInternet internet;
    std::unique_ptr<platform::ResourceStore> resources;
    testing_support::FakeSystemDialogService dialogs;

    ServerRun() {
        paths.dataDir = scratch.Path() / "data";
        paths.configDir = scratch.Path() / "config";
        fs::create_directories(paths.dataDir);
        video_testing::WriteText(scratch.Path() / "shipped/DefaultResourcesVOD/DefaultVideoConfig.json",
                                 nlohmann::json::array({SimplePack("shipped", 1, 1)}).dump());
        resources = std::make_unique<platform::ResourceStore>(std::vector<fs::path>{scratch.Path() / "shipped"});
        servers.contentServer = server.Url("/");
        servers.gamesServer = server.Url("/");
    }

    void Start() {
        world.project.world.RegisterPrefab(kDownloaderTemplate,
                                           [](platform::GameObject& root) { root.AddComponentDormant<framework::FileDownloader>(); });
        world.SetInstaller([this](platform::Container& c) {
            video_testing::BindSceneShellServices(c, dialogs);
            c.BindInstance(paths);
            c.BindInstance(*resources);
            c.BindInstance(servers);
            c.Bind<framework::ILocalizationController>().To<video_testing::FakeLocalization>().FromInstance(localization);
            c.Bind<framework::IInternetConnection>().To<video_testing::FakeInternet>().FromInstance(internet);
            c.Bind<framework::LevelChanger>().AsSingle();
            c.Bind<framework::IFileDownloader>().To<framework::FileDownloader>().FromComponentInNewPrefab(kDownloaderTemplate);
            video::VideoClassesInstaller::Install(c);
            c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
        });
        scenes::RegisterLogoScene(world.project.world);
        world.project.Load("Logo");
    }
    bool RunUntilLoaded() {
        auto& games = world.project.Project().Resolve<video::GameConfig>();
        return world.RunUntil([&games] { return games.IsLoaded; }, 60);
    }
    video::VideoConfig& Config() { return world.project.Project().Resolve<video::VideoConfig>(); }
};

TEST(ConfigDownloadsFromTheServer, FreshFilesReplaceTheRealOnesAndAreLoadedInTheSameVisit) {
    ServerRun run;
    ASSERT_TRUE(run.server.IsRunning());
    const std::string catalogue = nlohmann::json::array({SimplePack("en"), SimplePack("ru")}).dump(2);
    const std::string promo = video_testing::PromoList({video_testing::PromoEntry("served_app")});
    const std::string games = video_testing::GamesText({"com.served"});
    run.server.WriteFile("wendle/cgi-bin/config.json", catalogue);
    run.server.WriteFile("wendle/CrossPromo/CrossPromoConfig.json", promo);
    run.server.WriteFile("Games/CfgGames.json", games);
    video_testing::WriteText(run.paths.dataDir / "config.json", "old");
    fs::create_directories(run.paths.dataDir / "games");  // not a first launch

    run.Start();
    ASSERT_TRUE(run.RunUntilLoaded());
    const auto& data = run.paths.dataDir;
    EXPECT_EQ(ReadText(data / "config.json"), catalogue);
    EXPECT_EQ(ReadText(data / "CrossPromoConfig.json"), promo);
    EXPECT_EQ(ReadText(data / "GamesConfig.json"), games);
    for (const char* temp : {"config_temp.json", "CrossPromoConfig_temp.json", "GamesConfig_temp.json"})
        EXPECT_FALSE(fs::exists(data / temp)) << temp;
    const auto& packs = run.Config().Languages;
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].Seasons[0]->Series[0]->ID, "served_app");
    EXPECT_EQ(packs[0].Seasons[0]->Series[1]->Index, 1);
}

TEST(ConfigDownloadsFromTheServer, AMissingOrBrokenFileOnTheServerKeepsThePreviousOne) {
    ServerRun run;
    ASSERT_TRUE(run.server.IsRunning());
    const std::string previous = nlohmann::json::array({SimplePack("kept", 1, 2)}).dump();
    video_testing::WriteText(run.paths.dataDir / "config.json", previous);
    run.server.WriteFile("wendle/CrossPromo/CrossPromoConfig.json", "<html>busy</html>");  // config.json and the games list: 404

    run.Start();
    ASSERT_TRUE(run.RunUntilLoaded());
    EXPECT_EQ(ReadText(run.paths.dataDir / "config.json"), previous);
    EXPECT_FALSE(fs::exists(run.paths.dataDir / "CrossPromoConfig.json"));
    EXPECT_FALSE(fs::exists(run.paths.dataDir / "config_temp.json"));
    ASSERT_EQ(run.Config().Languages.size(), 1u);
    EXPECT_EQ(run.Config().Languages[0].DirName, "kept");
}

}  // namespace
