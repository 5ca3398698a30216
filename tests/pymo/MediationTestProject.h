#pragma once
// A project with the ad mediation bound as the services SDK's installer binds it, without the record
// loaders: a test hands the data holder its records itself. The outside networks are the stand-in
// libraries over the fake ad backend; the mediation ad behaviour's events are kept as lines of text.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "framework/COPPA.h"
#include "framework/LevelChanger.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/World.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/ads/BuildSettings.h"
#include "pymo/ads/MediationAdBehavior.h"
#include "pymo/ads/MediationController.h"
#include "pymo/ads/MediationFactory.h"
#include "pymo/ads/MediationInstaller.h"
#include "pymo/ads/sdk/FakeAdBackend.h"
#include "support/FakeFrameworkServices.h"
#include "support/TestProject.h"

namespace pymo_testing {

using Lines = std::vector<std::string>;

// The id of an event's source and what happened: "Loaded AdUnitNet<z1> Interstitial".
class AdEventLog {
public:
    void Follow(pymo::mediation::IAdBehavior& behavior) {
        using pymo::AdType;
        auto note = [this](const char* what) {
            return [this, what](const std::string& id, AdType adType) { lines.push_back(fmt::format("{} {} {}", what, id, platform::EnumToString(adType))); };
        };
        subscriptions_ += behavior.OnLoaded().Subscribe(note("Loaded"));
        subscriptions_ += behavior.OnFailedLoad().Subscribe([this](const std::string& id, AdType adType, const std::string& error) {
            lines.push_back(fmt::format("FailedLoad {} {} {}", id, platform::EnumToString(adType), error));
        });
        subscriptions_ += behavior.OnClosed().Subscribe(note("Closed"));
        subscriptions_ += behavior.OnFinished().Subscribe(note("Finished"));
        subscriptions_ += behavior.OnShowed().Subscribe(note("Showed"));
        subscriptions_ += behavior.OnFailedShowed().Subscribe(note("FailedShowed"));
        subscriptions_ += behavior.OnClicked().Subscribe(note("Clicked"));
        subscriptions_ += behavior.OnRewardRecieved().Subscribe(
            [this](const std::string& id, const std::string& tag) { lines.push_back(fmt::format("Reward {} [{}]", id, tag)); });
    }
    // Lines since the last call.
    Lines Take() { return std::exchange(lines, {}); }

    Lines lines;

private:
    platform::SubscriptionSet subscriptions_;
};

class MediationTestProject {
public:
    explicit MediationTestProject(bool debugBuild = false) : project(debugBuild) {}

    void Start() {
        project.SetInstaller([this](platform::Container& c) {
            c.Bind<pymo::PymoDataHolder>().AsSingle();
            c.Bind<framework::COPPA>().AsSingle();
            c.Bind<framework::LevelChanger>().AsSingle();
            c.Bind<framework::IInternetConnection>().To<testing_support::FakeInternetConnection>().FromInstance(internet);
            c.Bind<framework::IAskForConsent>().To<testing_support::FakeConsent>().FromInstance(consent);
            c.BindInstance(buildSettings);
            if (extraBindings) extraBindings(c);
            pymo::mediation::MediationInstaller::Install(c);
        });
        project.world.RegisterScene("Empty", [](platform::Scene&) {});
        project.Load("Empty");
        events.Follow(Behavior());
    }

    platform::Container& Project() { return project.Project(); }
    pymo::PymoDataHolder& Holder() { return Project().Resolve<pymo::PymoDataHolder>(); }
    framework::COPPA& Coppa() { return Project().Resolve<framework::COPPA>(); }
    pymo::mediation::MediationController& Controller() { return Project().Resolve<pymo::mediation::MediationController>(); }
    pymo::mediation::MediationFactory& Factory() { return Project().Resolve<pymo::mediation::MediationFactory>(); }
    pymo::mediation::MediationAdBehavior& Behavior() { return Project().Resolve<pymo::mediation::MediationAdBehavior>(); }
    adsdk::FakeAdBackend& Backend() { return Project().Resolve<adsdk::FakeAdBackend>(); }
    platform::MainThreadDispatcher& Dispatcher() { return Project().Resolve<platform::MainThreadDispatcher>(); }

    void Frames(int count) { project.frames.Frames(count); }
    void RunFor(double seconds) { project.frames.RunFor(seconds); }
    // Runs frames until `done` holds, at most `maxSeconds` of app time; whether it holds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        const double end = project.frames.Now() + maxSeconds;
        while (!done() && project.frames.Now() < end) project.frames.Frames(1);
        return done();
    }
    [[nodiscard]] double Now() const { return project.frames.Now(); }

    // Developer log lines that hold `part`.
    [[nodiscard]] Lines LogLines(std::string_view part) const {
        Lines lines;
        for (const auto& line : project.devLog)
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }
    // The position of the first log line that holds `part` (the line count when none does).
    [[nodiscard]] std::size_t LogPosition(std::string_view part) const {
        for (std::size_t i = 0; i < project.devLog.size(); ++i)
            if (project.devLog[i].find(part) != std::string::npos) return i;
        return project.devLog.size();
    }

    testing_support::FakeInternetConnection internet;
    testing_support::FakeConsent consent;
    pymo::BuildSettings buildSettings;
    std::function<void(platform::Container&)> extraBindings;
    AdEventLog events;
    testing_support::TestProject project;
};

}  // namespace pymo_testing
