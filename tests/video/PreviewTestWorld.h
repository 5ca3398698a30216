#pragma once
// A project for the preview loaders: the video library with its catalogue loaded from a scratch data folder,
// the scenes "Logo", "MainMenu" and "VideoPlayer" (empty), and an HTTP client that is either the real one
// against a content server on 127.0.0.1 or a fake whose requests the test finishes by hand.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "support/HttpTestWorld.h"
#include "support/TestContentServer.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/GenerateUniqueSeriesIds.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/VideoTestProject.h"

namespace video_testing {

// Requests stay open until the test finishes them.
class HeldHttpClient final : public platform::IHttpClient {
public:
    class Transfer final : public platform::IHttpTransfer {
    public:
        void Abort() override { aborted = true; }
        void Release() override {
            released = true;
            completion = nullptr;
        }
        bool IsDone() const override { return response.has_value(); }
        bool BuildFailed() const override { return false; }
        double Progress() const override { return 0; }
        std::uint64_t BytesReceived() const override { return 0; }
        long ResponseCode() const override { return 0; }
        const platform::HttpResponse* Response() const override { return response ? &*response : nullptr; }

        platform::HttpRequestOptions options;
        platform::HttpCompletion completion;
        std::optional<platform::HttpResponse> response;
        bool aborted = false;
        bool released = false;
    };

    platform::HttpRequest Send(platform::HttpRequestOptions options, platform::HttpCompletion onComplete) override {
        auto transfer = std::make_shared<Transfer>();
        transfer->options = std::move(options);
        transfer->completion = std::move(onComplete);
        sent.push_back(transfer);
        return platform::HttpRequest(transfer);
    }
    void Pump() override {}
    std::size_t PendingCount() const override {
        std::size_t count = 0;
        for (const auto& t : sent) count += !t->response && !t->released;
        return count;
    }

    // Finishes request `i`: a success writes `body` into its target file first; a failure leaves none.
    void Finish(std::size_t i, const std::string& body, platform::HttpOutcome outcome = platform::HttpOutcome::Succeeded) {
        auto transfer = sent.at(i);
        platform::HttpResponse response;
        response.outcome = outcome;
        if (outcome == platform::HttpOutcome::Succeeded)
            WriteFile(transfer->options.targetFile, body);
        else
            response.error = "failed";
        transfer->response = response;
        if (auto call = std::exchange(transfer->completion, nullptr)) call(response);
    }

    std::vector<std::shared_ptr<Transfer>> sent;
};

// The bytes of a small PNG picture of one colour.
inline std::string PictureBytes(const std::filesystem::path& scratch, platform::Color color, int side = 32) {
    auto picture = platform::Texture::Blank(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) picture->SetPixel(x, y, color);
    const auto file = scratch / "picture.png";
    if (!picture->SavePng(file)) return {};
    return ReadFile(file).value_or(std::string());
}

class PreviewTestWorld {
public:
    enum class Http { ContentServer, Held };

    explicit PreviewTestWorld(Http http = Http::ContentServer) : httpKind_(http) {
        paths.dataDir = scratch.Path() / "data";
        paths.configDir = scratch.Path() / "config";
        std::filesystem::create_directories(paths.dataDir);
        std::filesystem::create_directories(ShippedRoot());
        servers.contentServer = server.Url("/");
        servers.gamesServer = server.Url("/");
    }

    [[nodiscard]] std::filesystem::path ShippedRoot() const { return scratch.Path() / "shipped"; }
    [[nodiscard]] const std::filesystem::path& Data() const { return paths.dataDir; }

    // Writes the catalogue and the cross-promotion list that the start loads.
    void SetCatalogue(const nlohmann::json& catalogue, const std::string& promo = "{}") {
        WriteFile(Data() / "config.json", catalogue.dump());
        WriteFile(Data() / "CrossPromoConfig.json", promo);
        std::filesystem::create_directories(Data() / "games");  // not a first launch: promotions are shown
    }
    void ShipPicture(const std::string& name, const std::string& bytes) const {
        WriteFile(ShippedRoot() / "DefaultResourcesVOD/PreviewLod" / (name + ".png"), bytes);
    }

    // Builds the project in "Logo" and loads the catalogue as the logo's steps do.
    void Start(int screenWidth = 1280) {
        resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{ShippedRoot()});
        auto& project = world.project;
        project.world.GetScreen().SetSize(screenWidth, 720);
        project.SetInstaller([this](platform::Container& c) {
            if (httpKind_ == Http::Held)
                c.Bind<platform::IHttpClient>().To<HeldHttpClient>().FromInstance(held);
            else
                c.Bind<platform::IHttpClient>().To<platform::IHttpClient>().FromInstance(world.http);
            c.BindInstance(paths);
            c.BindInstance(*resources);
            c.BindInstance(servers);
            c.Bind<framework::ILocalizationController>().To<FakeLocalization>().FromInstance(localization);
            c.Bind<framework::IInternetConnection>().To<FakeInternet>().FromInstance(internet);
            c.Bind<framework::IFileDownloader>().To<FakeDownloader>().FromInstance(downloader);
            c.Bind<framework::LevelChanger>().AsSingle();
            video::VideoClassesInstaller::Install(c);
            c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
        });
        for (const char* name : {"Logo", "MainMenu", "VideoPlayer"}) project.world.RegisterScene(name, [](platform::Scene&) {});
        project.Load("Logo");
        RunProjectStep<video::LoadPromoConfig>();
        RunProjectStep<video::LoadConfig>();
        RunProjectStep<video::GenerateUniqueSeriesIds>();
    }

    // Enters `scene` having left `previous`, as the scene switcher records it.
    void Enter(const std::string& scene, framework::LevelId previous) {
        world.project.Load(scene);
        LevelChanger().SetPreviousScene(previous);
    }

    // A step of the active scene: it goes with the scene.
    template <class Step>
    Step& SceneStep() {
        auto& step = world.project.world.ActiveScene()->GetContainer().InstantiateComponentOnNewGameObject<Step>();
        completions_.push_back(std::make_shared<int>(0));
        auto counter = completions_.back();
        tokens_.Add(step.OnComplete.Subscribe([counter] { ++*counter; }));
        return step;
    }
    // How often the last step made by SceneStep completed.
    [[nodiscard]] int Completions() const { return completions_.empty() ? 0 : *completions_.back(); }

    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60) { return world.RunUntil(done, maxSeconds); }
    void RunFor(double seconds) { world.project.frames.RunFor(seconds); }
    [[nodiscard]] double Now() const { return world.Now(); }

    platform::Container& Project() { return world.project.Project(); }
    video::VideoConfig& Config() { return Project().Resolve<video::VideoConfig>(); }
    video::VideoManager& Manager() { return Project().Resolve<video::VideoManager>(); }
    framework::LevelChanger& LevelChanger() { return Project().Resolve<framework::LevelChanger>(); }
    [[nodiscard]] const std::vector<std::string>& DevLog() const { return world.project.devLog; }
    [[nodiscard]] std::size_t LogCount(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& line : DevLog()) count += line.find(part) != std::string::npos;
        return count;
    }
    // Addresses requested from the content server, as paths below it.
    [[nodiscard]] std::vector<std::string> ServerRequests() const {
        std::vector<std::string> paths;
        const std::string base = server.Url("/");
        for (const auto& sent : world.http.SentRequests()) paths.push_back(sent.options.url.substr(base.size() - 1));
        return paths;
    }

    testing_support::TestContentServer server;
    testing_support::ScratchFolder scratch{"previews"};
    HeldHttpClient held;
    platform::AppPaths paths;
    video::ServerSettings servers;
    FakeLocalization localization;
    FakeInternet internet;
    FakeDownloader downloader;
    std::unique_ptr<platform::ResourceStore> resources;
    // Last, so that it goes first: its objects use everything above.
    testing_support::HttpTestWorld world;

private:
    template <class Step>
    void RunProjectStep() {
        Project().InstantiateComponentOnNewGameObject<Step>().Execute();
    }

    Http httpKind_;
    std::vector<std::shared_ptr<int>> completions_;
    platform::SubscriptionSet tokens_;
};

}  // namespace video_testing
