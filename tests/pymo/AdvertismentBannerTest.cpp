// Beside the ad facade: the banner rotation and its pause, the game's sound muted under full-screen ads, and
// the element that only ad-supported versions keep.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "pymo/AdsFacadeTestWorld.h"
#include "pymo/ads/AdsVersionElement.h"
#include "support/TestProject.h"

namespace {

using pymo::AdType;
using pymo::BuildType;
using pymo_testing::AdsFacadeTestWorld;
using Lines = std::vector<std::string>;

// The master's calls since the last look.
Lines TakeCalls(AdsFacadeTestWorld& world) { return std::exchange(world.master.calls, {}); }

TEST(AdvertismentBannerController, RotationStartsOnlyInABuildThatShowsBannersAndOnlyOnce) {
    struct Row {
        pymo::BuildSettings build;
        bool starts;
    };
    // The first two rows start: ads are on, nothing is unlocked and the type is not Premium. Each
    // later row breaks at least one of these conditions, which shows that any of them alone is
    // enough to keep the rotation off.
    const Row rows[] = {
        {{BuildType::Freemium, true, false}, true},
        {{BuildType::AdsOnly, true, false}, true},
        {{BuildType::Premium, true, false}, false},
        {{BuildType::Freemium, false, false}, false},
        {{BuildType::Freemium, true, true}, false},
        {{BuildType::Freemium, false, true}, false},  // this build's own settings
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("type {} ads {} unlock {}", static_cast<int>(row.build.BuildType), row.build.AdsEnabled, row.build.IsUnlockAll));
        // A new world for each row, because the rotation starts once in a controller's life and
        // the build settings are read from the bindings.
        AdsFacadeTestWorld world({.build = row.build});
        // Before the start nothing switches the rotation on, not even the master's start.
        world.banner->SetRotationState(true);
        pymo_testing::FakeMaster::RaiseFromWorker([&] { world.master.RaiseEveryEvent("Master"); });
        // Delivers what the other thread raised. Without this frame the check below would pass
        // before the events had arrived.
        world.Frames();
        EXPECT_FALSE(world.banner->RotationEnabled());
        world.banner->Show();
        // The second Show must do nothing: the count of each line stays at one where the build
        // allows a start, and at zero elsewhere.
        world.banner->Show();
        EXPECT_EQ(world.banner->RotationEnabled(), row.starts);
        const auto lines = world.AdsLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Banner show"), row.starts ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Banner rotation statred"), row.starts ? 1 : 0);
    }
}

TEST(AdvertismentBannerController, TheFirstStepShowsABannerAtOnceThenEvery33SecondsOrHidesWhenNoneIsLoaded) {
    AdsFacadeTestWorld world;
    world.master.available = {AdType::Banner};
    // Drops the calls made while the project started, so that each later look holds only what the
    // rotation did.
    TakeCalls(world);
    world.banner->Show();
    world.Frames();
    EXPECT_EQ(TakeCalls(world), (Lines{"Show Banner []"}));
    // Stops just short of the period. The 0.2 seconds after it bring the total to 33.1, so exactly
    // one step falls due between the two looks.
    world.RunFor(32.9);
    EXPECT_TRUE(TakeCalls(world).empty());
    world.RunFor(0.2);
    EXPECT_EQ(TakeCalls(world), (Lines{"Show Banner []"}));
    world.master.available.clear();
    // One more period passes with no banner available, so the step hides the old one instead of
    // showing it again.
    world.RunFor(33);
    EXPECT_EQ(TakeCalls(world), (Lines{"Hide Banner"}));
    // Stopped, the timer keeps its value; started again, it goes on from there.
    world.RunFor(10);
    world.banner->SetRotationState(false);
    // The timer counts up, and about 10 seconds of the current period have gone by.
    const float kept = world.banner->Timer();
    world.RunFor(60);
    EXPECT_FLOAT_EQ(world.banner->Timer(), kept);
    EXPECT_TRUE(TakeCalls(world).empty());
    world.banner->SetRotationState(true);
    // With about 10 kept this runs some 22.9 seconds and ends 0.1 short of the step. A timer that
    // had restarted from zero would still be far from it after the next 0.2.
    world.RunFor(33 - kept - 0.1);
    EXPECT_TRUE(TakeCalls(world).empty());
    world.RunFor(0.2);
    EXPECT_EQ(TakeCalls(world), (Lines{"Hide Banner"}));
    // Other lines share this log, so only the presence of these two is checked.
    EXPECT_THAT(world.AdsLines(), ::testing::IsSupersetOf({"AdvertismentBannerController start initialize", "Banner rotation stoped"}));
}

TEST(AdvertismentBannerPause, AFullScreenCrossPromotionAdPausesTheBannerAndTheRotationUntilItClosesOrAPopupCloses) {
    AdsFacadeTestWorld world;
    world.master.available = {AdType::Banner};
    world.banner->Show();
    world.Frames();
    // The pause object that belongs to the banner controller. Calling it directly stands for any
    // other code that pauses the banner.
    auto& pause = *world.banner->BannerPause();
    TakeCalls(world);
    // Each step starts from the state the one before it left, so the order of the rows matters. An
    // empty list of calls means that the master was told nothing.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool paused;
        Lines calls;
    };
    // Pausing takes both a cross-promotion id and a full-screen format, so the first two rows each
    // lack one of them. While paused, an outside network's close does not resume; the
    // cross-promotion ad's own close does.
    const std::vector<Step> steps = {
        {"an outside network's interstitial", [&] { world.master.RaiseShowed("AdUnitNet<i1>", AdType::Interstitial); }, false, {}},
        {"a cross-promotion banner", [&] { world.master.RaiseShowed("CrosspromoBackFill<>", AdType::Banner); }, false, {}},
        {"a cross-promotion interstitial", [&] { world.master.RaiseShowed("CrosspromoBackFill<>", AdType::Interstitial); }, true, {"BannerPause true"}},
        {"a second pause changes nothing", [&] { pause.Pause(); }, true, {}},
        {"an outside network's close", [&] { world.master.RaiseClosed("InstanceNet<i2>", AdType::Interstitial); }, true, {}},
        {"its close", [&] { world.master.RaiseClosed("CrosspromoBackFill<>", AdType::Interstitial); }, false, {"BannerPause false"}},
        {"a featured rewarded ad", [&] { world.master.RaiseShowed("CrosspromoFeatured<>", AdType::Rewarded); }, true, {"BannerPause true"}},
        {"a popup opens", [&] { world.popups.Show(framework::PopupId::PopupNoInternet); }, true, {}},
        {"any popup that closes resumes", [&] {
             // The popup's animations are run out before Close and again after it, so the check
             // sees a popup that has fully closed.
             world.popups.FinishAnimations();
             world.popups.Close();
             world.popups.FinishAnimations();
         }, false, {"BannerPause false"}},
        {"a caller pauses", [&] { pause.Pause(); }, true, {"BannerPause true"}},
        {"and resumes", [&] { pause.Resume(); }, false, {"BannerPause false"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // No frame is run between an event and this check, so the pause has to take effect while
        // the master is still raising the event.
        EXPECT_EQ(pause.Paused(), step.paused);
        EXPECT_EQ(TakeCalls(world), step.calls);
    }
    // While paused the rotation timer stands still.
    pause.Pause();
    TakeCalls(world);
    const float kept = world.banner->Timer();
    // Longer than the 33 second period, so a timer that was still running would have made a step
    // and a call.
    world.RunFor(40);
    EXPECT_FLOAT_EQ(world.banner->Timer(), kept);
    EXPECT_TRUE(TakeCalls(world).empty());
    pause.Resume();
    // Brings the timer to about 33.1, just past the period. The resume is reported to the master
    // first, and then one step shows the banner.
    world.RunFor(33.1 - kept);
    EXPECT_EQ(TakeCalls(world), (Lines{"BannerPause false", "Show Banner []"}));
}

TEST(AdvertismentSoundSwitcher, FullScreenAdsMuteTheGameAndTheirCloseRestoresIt) {
    AdsFacadeTestWorld world;
    struct Step {
        const char* what;
        bool shown;
        AdType adType;
        float volume;
        // Null where the step must leave the sound alone and log nothing about it.
        const char* line;
    };
    // The volume carries over from row to row. The banner that closes in the third row leaves it
    // at 0, because the rewarded ad is still on screen.
    const Step steps[] = {
        {"banner shown", true, AdType::Banner, 1, nullptr},
        {"rewarded shown", true, AdType::Rewarded, 0, "AdvertismentSoundSwitcher SetGameSound = False"},
        {"banner closed", false, AdType::Banner, 0, nullptr},
        {"rewarded closed", false, AdType::Rewarded, 1, "AdvertismentSoundSwitcher SetGameSound = True"},
        {"interstitial shown", true, AdType::Interstitial, 0, "AdvertismentSoundSwitcher SetGameSound = False"},
        {"interstitial closed", false, AdType::Interstitial, 1, "AdvertismentSoundSwitcher SetGameSound = True"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The log keeps growing over all steps, so its length is noted here and the older lines
        // are cut off after the step.
        const auto before = world.AdsLines().size();
        pymo_testing::FakeMaster::RaiseFromWorker([&] {
            if (step.shown)
                world.master.RaiseShowed("AdUnitNet<z>", step.adType);
            else
                world.master.RaiseClosed("AdUnitNet<z>", step.adType);
        });
        // The event came from another thread and takes effect on the volume only once a frame has
        // delivered it.
        world.Frames();
        EXPECT_FLOAT_EQ(world.mixer.MasterVolume(), step.volume);
        auto lines = world.AdsLines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        // Showing or closing an ad can make other parts write to this log too, so only the lines
        // about the sound are compared.
        std::erase_if(lines, [](const std::string& line) { return line.find("SetGameSound") == std::string::npos; });
        EXPECT_EQ(lines, step.line ? Lines{step.line} : Lines{});
    }
}

TEST(AdsVersionElement, StaysOnlyInAVersionThatShowsAds) {
    struct Row {
        bool settingsBound;
        bool adsEnabled, unlockAll;
        bool stays;
    };
    // The columns are settings bound, ads enabled, everything unlocked, stays. The last row has
    // the values of the first but binds no settings, and the element goes: without settings it
    // counts as a version that shows no ads.
    for (const Row row : {Row{true, true, false, true}, Row{true, false, false, false}, Row{true, true, true, false}, Row{true, false, true, false},
                          Row{false, true, false, false}}) {
        SCOPED_TRACE(fmt::format("bound {} ads {} unlock {}", row.settingsBound, row.adsEnabled, row.unlockAll));
        testing_support::TestProject project;
        pymo::BuildSettings build{BuildType::Freemium, row.adsEnabled, row.unlockAll};
        project.SetInstaller([&](platform::Container& c) {
            if (row.settingsBound) c.BindInstance(build);
        });
        project.world.RegisterScene("Menu", [](platform::Scene& scene) { scene.CreateRoot("AdsOnly").AddComponentDormant<pymo::mediation::AdsVersionElement>(); });
        project.Load("Menu");
        project.frames.Frames(1);
        auto* element = project.world.Find("AdsOnly");
        // The object must still be found when it does not stay, because it is switched off rather
        // than destroyed. The assert also guards the pointer used on the next line.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->ActiveSelf(), row.stays);
    }
}

}  // namespace
