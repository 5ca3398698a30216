/*
 * Building an AdsFacadeTestWorld starts a whole project. Its popups member runs Install while it
 * is being constructed, which binds the services, subscribes to both logs and puts the fake master
 * in place, and only then does the constructor body resolve the pointers that tests use. Tests
 * raise events on the master, run frames so that the facade's listeners receive them, and read the
 * outcome from the recorded calls and log lines. What the options select is settled before the
 * project starts, so a different setup needs a new world.
 */
#pragma once
// The ad facade as its installer binds it (with the banner rotation and the sound switcher) over the popup
// layer, with a master ad behaviour that the test drives: it records every call, answers availability from
// a set, and reports a failed show of the formats it is told to fail from a thread of its own.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "framework/COPPA.h"
#include "framework/DebugService.h"
#include "framework/ui/PopupTestWorld.h"
#include "platform/AudioMixer.h"
#include "platform/BuildInfo.h"
#include "platform/EnumNames.h"
#include "pymo/ads/AdvertismentBannerController.h"
#include "pymo/ads/AdvertismentController.h"
#include "pymo/ads/AdvertismentInstaller.h"
#include "pymo/ads/BuildSettings.h"
#include "pymo/ads/IAdBehavior.h"
#include "support/FakeFrameworkServices.h"

namespace pymo_testing {

class FakeMaster final : public pymo::mediation::AdBehaviorEvents {
public:
    using AdType = pymo::AdType;

    [[nodiscard]] bool Initiated() const override { return initiated; }
    void Init() override {
        initiated = true;
        Note("Init");
    }
    // Showing an ad does not use it up: a format stays available until the test changes the set.
    [[nodiscard]] bool IsAvailable(AdType adType) const override { return available.contains(adType); }
    void Show(AdType adType, const std::string& tag) override {
        Note(fmt::format("Show {} [{}]", platform::EnumToString(adType), tag));
        // The call is noted before the failure is raised. RaiseFromWorker joins its thread, so the
        // event has been raised by the time Show returns, though from another thread than the
        // caller's.
        if (failing.contains(adType)) RaiseFromWorker([this, adType] { _onFailedShowed.Raise(failingId, adType); });
    }
    void Hide(AdType adType) override { Note("Hide " + platform::EnumToString(adType)); }
    void SetBannerPause(bool status) override { Note(fmt::format("BannerPause {}", status)); }

    // Raises on another thread, as an outside network's library does, and waits for it.
    static void RaiseFromWorker(const std::function<void()>& raise) { std::thread(raise).join(); }
    void RaiseShowed(const std::string& id, AdType adType) { _onShowed.Raise(id, adType); }
    void RaiseClosed(const std::string& id, AdType adType) { _onClosed.Raise(id, adType); }
    void RaiseFailedShowed(const std::string& id, AdType adType) { _onFailedShowed.Raise(id, adType); }
    // Every event once, in the order of the facade's table.
    void RaiseEveryEvent(const std::string& id) {
        // The order is not the life of one ad: an interstitial closes here before anything has
        // been shown.
        _onAdvertismentInit.Raise(id);
        _onLoaded.Raise(id, AdType::Interstitial);
        _onFailedLoad.Raise(id, AdType::Rewarded, "No fill");
        _onClosed.Raise(id, AdType::Interstitial);
        _onFinished.Raise(id, AdType::Rewarded);
        _onShowed.Raise(id, AdType::Banner);
        _onFailedShowed.Raise(id, AdType::Interstitial);
        _onClicked.Raise(id, AdType::Banner);
        _onRewardRecieved.Raise(id, "coins");
    }

    std::set<AdType> available;
    // Formats whose Show is followed by a failed-show event. Availability is separate, so a format
    // can be in both sets.
    std::set<AdType> failing;
    std::string failingId = "AdUnitNet<z1>";
    bool initiated = false;
    std::vector<std::string> calls;
    // Entry i is the thread that made calls[i]. That holds only while neither list is emptied
    // without the other.
    std::vector<std::thread::id> callThreads;

private:
    void Note(std::string call) {
        calls.push_back(std::move(call));
        callThreads.push_back(std::this_thread::get_id());
    }
};

// A consent store with no answer yet.
class UnansweredConsent final : public testing_support::FakeConsent {
public:
    // Set in the constructor, so the store already has no answer when the container first hands it
    // out.
    UnansweredConsent() { exists = false; }
};

struct AdsFacadeOptions {
    // False leaves IAdBehavior unbound, for the case of a facade with no master behind it.
    bool master = true;
    bool ageKnown = true;
    bool consentAnswered = true;
    // Type, ads enabled, everything unlocked: the default is a Freemium build that shows ads.
    pymo::BuildSettings build{pymo::BuildType::Freemium, true, false};
    // Bound after the facade.
    std::function<void(platform::Container&)> more;
};

class AdsFacadeTestWorld {
public:
    using AdType = pymo::AdType;

    // Install runs inside the initialiser of popups, when the members declared before it are
    // ready. The four pointers come after it, so they are set to null once Install is done and
    // filled in by the body. Install itself must not use them.
    explicit AdsFacadeTestWorld(AdsFacadeOptions options = {}) : options_(options), popups([this](platform::Container& c) { Install(c); }) {
        facade = &popups.Project().Resolve<pymo::mediation::AdvertismentController>();
        banner = &popups.Project().Resolve<pymo::mediation::AdvertismentBannerController>();
        consent = &popups.Project().Resolve<framework::IAskForConsent>();
        coppa = &popups.Project().Resolve<framework::COPPA>();
    }

    // A frame: what the master raised before it reaches the facade's listeners.
    void Frames(int count = 1) { popups.frames.Frames(count); }
    void RunFor(double seconds) { popups.frames.RunFor(seconds); }
    [[nodiscard]] double Now() const { return popups.frames.Now(); }

    // Developer-log lines of the ads area, without their tag.
    [[nodiscard]] std::vector<std::string> AdsLines() const {
        std::vector<std::string> lines;
        const std::string tag = "DEBUG_ADS: ";
        // Searching backwards from position 0 can match only at the start of the line, so a tag
        // further in does not count. "DEBUG_ADS: Banner show" becomes "Banner show".
        for (const auto& line : devLog)
            if (line.rfind(tag, 0) == 0) lines.push_back(line.substr(tag.size()));
        return lines;
    }
    [[nodiscard]] std::vector<std::string> EngineErrors() const { return engineErrors; }

    AdsFacadeOptions options_;
    platform::BuildInfo buildInfo;
    FakeMaster master;
    // Reads options_, which must therefore stay declared above it.
    pymo::BuildSettings build = options_.build;
    popup_testing::SilentBackend audio;
    platform::AudioMixer mixer{audio};
    std::vector<std::string> devLog;
    std::vector<std::string> engineErrors;
    // Declared before popups, so both subscriptions and the lists they fill outlive the project,
    // which may still log while it shuts down.
    platform::Subscription devLogToken_;
    platform::Subscription engineLogToken_;
    // Last: it starts the project, which reads the members above.
    popup_testing::PopupTestWorld popups;

    pymo::mediation::AdvertismentController* facade = nullptr;
    pymo::mediation::AdvertismentBannerController* banner = nullptr;
    framework::IAskForConsent* consent = nullptr;
    framework::COPPA* coppa = nullptr;

private:
    void Install(platform::Container& c) {
        c.Bind<framework::IDebugService, platform::IInitializable, platform::IDisposable>()
            .To<framework::DebugService>()
            .FromMethod([this](platform::Container& c) {
                return std::make_shared<framework::DebugService>(buildInfo, c.Resolve<platform::EngineLog>());
            })
            .NonLazy();
        // Resolving the service here builds it during the install, so lines logged by the bindings
        // below and by the start-up are already captured.
        devLogToken_ = c.Resolve<framework::IDebugService>().OnRawLog().Subscribe([this](const std::string& line) { devLog.push_back(line); });
        engineLogToken_ = c.Resolve<platform::EngineLog>().OnMessage.Subscribe([this](platform::LogLevel level, const std::string& line) {
            if (level == platform::LogLevel::Error) engineErrors.push_back(line);
        });
        c.BindInstance(build);
        c.BindInstance(mixer);
        c.Bind<framework::COPPA>().AsSingle();
        // The age has to be known before the ad installer runs. Without this call the project
        // starts with the age question open.
        if (options_.ageKnown) c.Resolve<framework::COPPA>().SetAge(7);
        c.Bind<framework::IInternetConnection>().To<testing_support::FakeInternetConnection>();
        // Binds the member itself, so the events a test raises on master come from the very object
        // the project uses.
        if (options_.master) c.Bind<pymo::mediation::IAdBehavior>().To<FakeMaster>().FromInstance(master);
        using pymo::mediation::AdvertismentController;
        // The consent store is a template argument, so a choice made at run time needs both
        // instantiations written out.
        if (options_.consentAnswered)
            pymo::mediation::AdvertismentInstaller<AdvertismentController, testing_support::FakeConsent>::Install(c);
        else
            pymo::mediation::AdvertismentInstaller<AdvertismentController, UnansweredConsent>::Install(c);
        if (options_.more) options_.more(c);
    }
};

}  // namespace pymo_testing
