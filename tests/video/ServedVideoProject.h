#pragma once
// The video library bound as the app binds it, with the real shared downloader and HTTP client, against a
// content server of its own on 127.0.0.1 and a scratch data folder; for the tests that download for real.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/FileDownloader.h"
#include "platform/GameObject.h"
#include "support/HttpTestWorld.h"
#include "support/ScratchFolder.h"
#include "support/TestContentServer.h"
#include "video/VideoTestProject.h"

namespace video_testing {

struct ServedVideoProject {
    static constexpr const char* kDownloaderTemplate = "Test/FileDownloader";

    explicit ServedVideoProject(const std::string& name) : scratch(name) {
        paths.dataDir = scratch.Path() / "data";
        paths.configDir = scratch.Path() / "config";
        std::filesystem::create_directories(paths.dataDir);
        servers.contentServer = server.Url("/");
        servers.gamesServer = server.Url("/");
    }

    // Binds the video classes over the shipped files written so far (below Shipped()), then loads `scene`.
    void Start(const std::string& scene) {
        resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{Shipped()});
        world.project.world.RegisterPrefab(kDownloaderTemplate,
                                           [](platform::GameObject& root) { root.AddComponentDormant<framework::FileDownloader>(); });
        world.SetInstaller([this](platform::Container& c) {
            BindSceneShellServices(c, dialogs);
            c.BindInstance(paths);
            c.BindInstance(*resources);
            c.BindInstance(servers);
            c.Bind<framework::ILocalizationController>().To<FakeLocalization>().FromInstance(localization);
            c.Bind<framework::IInternetConnection>().To<FakeInternet>().FromInstance(internet);
            c.Bind<framework::LevelChanger>().AsSingle();
            c.Bind<framework::IFileDownloader>().To<framework::FileDownloader>().FromComponentInNewPrefab(kDownloaderTemplate);
            video::VideoClassesInstaller::Install(c);
            c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
        });
        if (!world.project.world.HasScene(scene)) world.project.world.RegisterScene(scene, [](platform::Scene&) {});
        world.project.Load(scene);
    }

    [[nodiscard]] std::filesystem::path Shipped() const { return scratch.Path() / "shipped"; }
    platform::Container& Project() { return world.project.Project(); }

    testing_support::TestContentServer server;
    testing_support::ScratchFolder scratch;
    platform::AppPaths paths;
    video::ServerSettings servers;
    FakeLocalization localization;
    FakeInternet internet;
    std::unique_ptr<platform::ResourceStore> resources;
    testing_support::FakeSystemDialogService dialogs;
    testing_support::HttpTestWorld world;
};

}  // namespace video_testing
