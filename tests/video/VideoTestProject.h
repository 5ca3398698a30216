#pragma once
// A test project with the video library bound as the app binds it, over a scratch data folder and a scratch
// shipped-resources folder, with a language controller, an internet flag and a downloader that the test
// drives by hand.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/COPPA.h"
#include "framework/FakeSystemDialogService.h"
#include "framework/IFileDownloader.h"
#include "framework/IInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/SoundManager.h"
#include "platform/AppPaths.h"
#include "platform/ResourceStore.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"
#include "video/CrossPromoController.h"
#include "video/MainMenuConfig.h"
#include "video/ServerSettings.h"
#include "video/VideoClassesInstaller.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace video_testing {

class FakeLocalization final : public framework::ILocalizationController {
public:
    std::string code = "en";

    LocalizationChangeEvent& OnLocalizationChange() override { return changed_; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return code; }
    std::string CurrentLanguageCode() const override { return code; }
    bool IsArabic() const override { return code == "ar"; }
    std::string GetLanguageCode() const override { return code; }
    void LocalizationChange(std::string_view newCode, bool) override { code = std::string(newCode); }
    bool HasText(std::string_view) const override { return false; }
    std::string GetText(std::string_view) const override { return {}; }
    std::optional<std::string> GetLocalizedTemplate(std::string_view) const override { return std::nullopt; }

private:
    LocalizationChangeEvent changed_;
};

class FakeInternet final : public framework::IInternetConnection {
public:
    bool online = true;
    bool IsInternetExists() const override { return online; }
    void CheckConnection(Action onSuccess, Action onFail, framework::LostInternetMessage) override {
        if (online && onSuccess) onSuccess();
        if (!online && onFail) onFail();
    }
    void ShowLostInternetMessage(framework::LostInternetMessage, Action) override {}
};

// Notes the effects asked for; plays nothing.
class FakeSound final : public framework::SoundManager {
public:
    std::vector<std::string> effects;
    void Inject(platform::Container&) override {}
    void PlaySfx(std::string_view key, std::string_view, Callback, bool, bool) override { effects.emplace_back(key); }
};

// Accepts one download at a time and finishes it only when the test says so.
class FakeDownloader final : public framework::IFileDownloader {
public:
    using Request = framework::FileDownloadRequestData;
    std::vector<Request> requests;
    std::optional<Request> running;
    std::optional<framework::FileDownloadError> refuseWith;
    int aborts = 0;

    platform::Event<const Request&>& DownloadStarted() override { return started_; }
    platform::Event<const Request&>& DownloadCompleted() override { return completed_; }
    platform::Event<const Request&, const framework::FileDownloadError&>& DownloadFailed() override { return failed_; }
    int Timeout() const override { return timeout_; }
    void SetTimeout(int seconds) override { timeout_ = seconds; }
    int DownloadAttemptsNumber() const override { return 2; }
    void SetDownloadAttemptsNumber(int) override {}
    int DelayBetweenDownloadAttempts() const override { return 3; }
    void SetDelayBetweenDownloadAttempts(int) override {}
    bool IsDownloading() const override { return running.has_value(); }
    std::optional<framework::FileDownloadError> Download(const Request& request) override {
        if (refuseWith) return refuseWith;
        if (running) return framework::FileDownloadError{framework::FileDownloadErrorType::DownloadAlreadyInProgress, "busy", 0};
        requests.push_back(request);
        running = request;
        started_.Raise(request);
        return std::nullopt;
    }
    // As the real one: the running download ends as aborted.
    void AbortDownload() override {
        ++aborts;
        if (running) Fail(framework::FileDownloadErrorType::Aborted);
    }
    float GetDownloadProgress() const override { return 0; }
    std::uint64_t GetDownloadedBytesAmount() const override { return 0; }
    std::optional<Request> CurrentRequest() const override { return running; }

    // Writes `body` where the running download goes, then reports it complete.
    void Complete(const std::string& body) {
        auto request = *running;
        running.reset();
        std::ofstream(request.PathToDownload, std::ios::binary) << body;
        completed_.Raise(request);
    }
    void Fail(framework::FileDownloadErrorType type = framework::FileDownloadErrorType::Timeout) {
        auto request = *running;
        running.reset();
        failed_.Raise(request, framework::FileDownloadError{type, "Request timeout", 0});
    }
    // Events of a download that is not any step's.
    void RaiseForeign(const Request& request, bool completed) {
        if (completed)
            completed_.Raise(request);
        else
            failed_.Raise(request, framework::FileDownloadError{});
    }

private:
    platform::Event<const Request&> started_;
    platform::Event<const Request&> completed_;
    platform::Event<const Request&, const framework::FileDownloadError&> failed_;
    int timeout_ = 600;
};

using testing_support::ReadFile;
using testing_support::WriteFile;

// The video library's project: call Start (after writing shipped files and setting the screen) to build it.
class VideoTestProject {
public:
    explicit VideoTestProject(bool debugBuild = false) : project(debugBuild) {
        paths.dataDir = scratch.Path() / "data";
        paths.configDir = scratch.Path() / "config";
        std::filesystem::create_directories(paths.dataDir);
        std::filesystem::create_directories(ShippedRoot());
    }

    [[nodiscard]] std::filesystem::path ShippedRoot() const { return scratch.Path() / "shipped"; }
    [[nodiscard]] const std::filesystem::path& Data() const { return paths.dataDir; }
    void WriteShipped(const std::string& resourcePath, const std::string& text) const {
        WriteFile(ShippedRoot() / (resourcePath + ".json"), text);
    }
    void WriteData(const std::string& name, const std::string& text) const { WriteFile(Data() / name, text); }

    // Binds what the app binds for the video library and builds the project (its eager services included).
    // `extra` binds what a scene under test needs beyond the video library.
    void Start(std::function<void(platform::World&)> registerScenes = {}, std::function<void(platform::Container&)> extra = {}) {
        resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{ShippedRoot()});
        project.SetInstaller([this, extra = std::move(extra)](platform::Container& c) {
            if (extra) extra(c);
            c.BindInstance(paths);
            c.BindInstance(*resources);
            c.BindInstance(servers);
            c.Bind<framework::ILocalizationController>().To<FakeLocalization>().FromInstance(localization);
            c.Bind<framework::IInternetConnection>().To<FakeInternet>().FromInstance(internet);
            c.Bind<framework::IFileDownloader>().To<FakeDownloader>().FromInstance(downloader);
            c.Bind<framework::LevelChanger>().AsSingle();
            c.Bind<framework::SoundManager>().To<FakeSound>().FromInstance(*sound);
            video::VideoClassesInstaller::Install(c);
            c.Bind<video::MainMenuConfig>().FromNewComponentOnNewGameObject().NonLazy();
            c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
            if (extraBindings) extraBindings(c);
        });
        if (registerScenes) registerScenes(project.world);
        if (!project.world.HasScene("Empty")) project.world.RegisterScene("Empty", [](platform::Scene&) {});
        project.Load(registerScenes && project.world.HasScene("Logo") ? "Logo" : "Empty");
    }

    template <class Step>
    Step& MakeStep() {
        return project.Project().InstantiateComponentOnNewGameObject<Step>();
    }
    // Runs a step; whether it completed (exactly once) by the time Execute returned.
    template <class Step>
    int RunStep() {
        auto& step = MakeStep<Step>();
        int completions = 0;
        auto token = step.OnComplete.Subscribe([&completions] { ++completions; });
        step.Execute();
        return completions;
    }

    video::VideoConfig& Config() { return project.Project().Resolve<video::VideoConfig>(); }
    video::VideoManager& Manager() { return project.Project().Resolve<video::VideoManager>(); }
    video::CrossPromoController& CrossPromo() { return project.Project().Resolve<video::CrossPromoController>(); }

    // Further project bindings of a test, made after the video library's.
    std::function<void(platform::Container&)> extraBindings;

    testing_support::ScratchFolder scratch{"video"};
    platform::AppPaths paths;
    video::ServerSettings servers;
    FakeLocalization localization;
    FakeInternet internet;
    FakeDownloader downloader;
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::unique_ptr<platform::ResourceStore> resources;
    testing_support::TestProject project;
};

// What the scenes' first-launch windows and back keys need beside the video library.
inline void BindSceneShellServices(platform::Container& c, testing_support::FakeSystemDialogService& dialogs) {
    c.Bind<framework::COPPA>().AsSingle();
    c.Bind<framework::ISystemDialogService>().To<testing_support::FakeSystemDialogService>().FromInstance(dialogs);
}

}  // namespace video_testing
