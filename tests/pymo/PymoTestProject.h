#pragma once
// A project with the services SDK bound as its installer binds it, over a scratch data folder and a scratch
// folder of shipped resources, its HTTP client on virtual time pointed at the stand-in configuration
// servers (when a test starts them).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/COPPA.h"
#include "framework/FileManager.h"
#include "framework/LevelChanger.h"
#include "platform/AppPaths.h"
#include "platform/ResourceStore.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoInstaller.h"
#include "pymo/PymoLoadersFactory.h"
#include "pymo/PymoServerSettings.h"
#include "pymo/PymoWebLoader.h"
#include "support/FakeFrameworkServices.h"
#include "support/FakeLocalization.h"
#include "support/HttpTestWorld.h"
#include "support/ScratchFolder.h"
#include "support/TestConfigServer.h"
#include "support/Files.h"

namespace pymo_testing {

using FakeLanguage = testing_support::FakeLocalization;

using testing_support::ReadFile;
using testing_support::WriteFile;

// Where nothing listens (a port below 1024 that no test may bind): every server fails at once.
inline constexpr std::string_view kNowhere = "127.0.0.1:9";

class PymoTestProject {
public:
    // The whole SDK as installed (the controller starts its chain when the project starts), or only what the
    // loaders need.
    enum class Parts { Everything, Loaders };

    explicit PymoTestProject(bool debugBuild = false) {
        world.project.buildInfo.isDebugBuild = debugBuild;
        paths.dataDir = scratch.Path() / "data";
        paths.configDir = scratch.Path() / "config";
        std::filesystem::create_directories(paths.dataDir);
        std::filesystem::create_directories(ShippedRoot());
        settings.configHost = testing_support::TestConfigServer::ConfigHost();
        settings.caFile = testing_support::TestConfigServer::CaFile();
        settings.connectTo = std::string(kNowhere);
    }

    void UseServer(const testing_support::TestConfigServer& server) { settings.connectTo = server.Address(); }

    [[nodiscard]] std::filesystem::path ShippedRoot() const { return scratch.Path() / "shipped"; }
    // A shipped text resource ("PYMO/Android/MonetizationData").
    void WriteShipped(const std::string& resourcePath, std::string_view text) const {
        WriteFile(ShippedRoot() / (resourcePath + ".json"), text);
    }
    // Every record the app ships.
    void ShipTheAppsRecords() const { std::filesystem::copy(RepositoryResources() / "PYMO", ShippedRoot() / "PYMO", Recursive()); }
    [[nodiscard]] std::filesystem::path CacheFile(std::string_view relativePath) const {
        return paths.dataDir / framework::FileManager::CacheFolderName / relativePath;
    }

    void Start(Parts parts = Parts::Everything) {
        resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{ShippedRoot()});
        fileManager = std::make_unique<framework::FileManager>(paths.dataDir, *resources);
        world.SetInstaller([this, parts](platform::Container& c) {
            c.BindInstance(paths);
            c.BindInstance(*resources);
            c.BindInstance(*fileManager);
            c.BindInstance(settings);
            c.Bind<framework::ILocalizationController>().To<FakeLanguage>().FromInstance(language);
            if (extraBindings) extraBindings(c);
            if (parts == Parts::Everything) {
                // The framework services that the SDK's mediation needs, as the composition root binds them.
                c.Bind<framework::COPPA>().AsSingle();
                c.Bind<framework::LevelChanger>().AsSingle();
                c.Bind<framework::IInternetConnection>().To<testing_support::FakeInternetConnection>().FromInstance(internet);
                c.Bind<framework::IAskForConsent>().To<testing_support::FakeConsent>().FromInstance(consent);
                pymo::PymoInstaller::Install(c, crosspromoCanvasTemplate);
            } else {
                c.Bind<pymo::PymoDataHolder>().AsSingle();
                c.Bind<pymo::PymoWebLoader>().FromNewComponentOnNewGameObject();
                c.Bind<pymo::PymoLoadersFactory>().AsSingle();
            }
        });
        world.project.world.RegisterScene("Empty", [](platform::Scene&) {});
        world.project.Load("Empty");
    }

    platform::Container& Project() { return world.project.Project(); }
    pymo::PymoDataHolder& Holder() { return Project().Resolve<pymo::PymoDataHolder>(); }
    pymo::PymoWebLoader& WebLoader() { return Project().Resolve<pymo::PymoWebLoader>(); }
    pymo::PymoLoadersFactory& Factory() { return Project().Resolve<pymo::PymoLoadersFactory>(); }
    // Runs frames until nothing is on its way (requests and their completions), at most `maxSeconds`.
    bool Settle(double maxSeconds = 60) {
        return world.RunUntil([this] { return world.http.PendingCount() == 0 && WebLoader().RunningCount() == 0; }, maxSeconds);
    }
    // The developer log lines that hold `part`.
    [[nodiscard]] std::vector<std::string> LogLines(std::string_view part) const {
        std::vector<std::string> lines;
        for (const auto& line : world.project.devLog)
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    // The world goes first: its objects hold the services declared before it.
    testing_support::ScratchFolder scratch{"pymo"};
    platform::AppPaths paths;
    pymo::PymoServerSettings settings;
    FakeLanguage language;
    testing_support::FakeInternetConnection internet;
    testing_support::FakeConsent consent;
    // Bound before the SDK.
    std::function<void(platform::Container&)> extraBindings;
    // The object template the cross-promotion's canvas is made from (none: no canvas).
    std::string crosspromoCanvasTemplate;
    std::unique_ptr<platform::ResourceStore> resources;
    std::unique_ptr<framework::FileManager> fileManager;
    testing_support::HttpTestWorld world;

private:
    static std::filesystem::path RepositoryResources() { return APP_SOURCE_RESOURCES; }
    static std::filesystem::copy_options Recursive() { return std::filesystem::copy_options::recursive; }
};

}  // namespace pymo_testing
