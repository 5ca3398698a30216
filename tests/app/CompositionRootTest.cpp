/*
 * Starts the whole application without a window and drives it frame by frame on virtual time. The
 * fixture's constructor builds the application but does not start it, so a test can still replace
 * it with one that has other options. The tests then look at the bindings, at the scene switcher's
 * lifetime and at when the logo scene is left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Application.h"
#include "framework/LevelChanger.h"
#include "platform/AppSettings.h"
#include "platform/World.h"
#include "support/ScratchFolder.h"

namespace {

// The real app, headless, on fresh folders, offline so that no step waits on a server.
class CompositionRoot : public ::testing::Test {
protected:
    CompositionRoot() {
        options.headless = true;
        options.virtualTime = true;
        options.offline = true;
        options.dataDir = (folder.Path() / "data").string();
        options.configDir = (folder.Path() / "config").string();
        application = std::make_unique<app::Application>(options);
    }
    // The limit counts from the app's start, not from the call. The 1e-9 absorbs rounding in the
    // summed 1/60 steps, which could otherwise cost one frame too many.
    void RunUntil(double seconds) {
        while (application->GetWorld().GetTime().TimeSinceStart() + 1e-9 < seconds) application->Frame(1.0 / 60);
    }
    // Declared first and so destroyed last, after the application that works in it.
    testing_support::ScratchFolder folder{"composition"};
    app::AppOptions options;
    std::unique_ptr<app::Application> application;
};

TEST_F(CompositionRoot, EveryBindingCanBeMadeAndTheSettingsAreApplied) {
    ASSERT_TRUE(application->Start());
    auto& project = application->GetWorld().ProjectContainer();
    auto errors = project.Validate();
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto& settings = project.Resolve<platform::AppSettings>();
    EXPECT_EQ(settings.targetFrameRate, 60);
    EXPECT_EQ(settings.sleepTimeout, platform::AppSettings::kNeverSleep);
    EXPECT_FALSE(settings.engineAnalytics || settings.deviceStatistics || settings.performanceReporting);
}

TEST_F(CompositionRoot, TheSameSceneSwitcherServesEveryScene) {
    ASSERT_TRUE(application->Start());
    auto& world = application->GetWorld();
    auto* fromLogo = &world.ActiveScene()->GetContainer().Resolve<framework::LevelChanger>();
    fromLogo->StartLoadLevel(framework::LevelId::VideoPlayer, false);
    application->Frame(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "VideoPlayer");
    // The same address in both scenes shows that one instance outlives the scene change.
    EXPECT_EQ(&world.ActiveScene()->GetContainer().Resolve<framework::LevelChanger>(), fromLogo);
}

TEST_F(CompositionRoot, AnsweredWindowsLeaveTheLogoAtAWholeSecondFromTenOn) {
    options.preferences = {{"TERMSOFUSE_ANSWERED", 0}, {"USER_AGE", 6}};
    // The fixture's application was built without these preferences, so a new one takes its place
    // before the start.
    application = std::make_unique<app::Application>(options);
    ASSERT_TRUE(application->Start());
    RunUntil(9.9);
    EXPECT_EQ(application->GetWorld().ActiveSceneName(), "Logo");
    auto& world = application->GetWorld();
    while (world.ActiveSceneName() == "Logo" && world.GetTime().TimeSinceStart() < 30) application->Frame(1.0 / 60);
    EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
    const double arrived = world.GetTime().TimeSinceStart();
    // Two frames of slack, about 0.033 s: an arrival at 11.02 s passes and one at 11.5 s fails.
    EXPECT_NEAR(arrived, std::round(arrived), 2.0 / 60) << arrived;
}

TEST_F(CompositionRoot, AFirstStartWaitsInTheLogoForTheWindowsToBeAnswered) {
    ASSERT_TRUE(application->Start());
    RunUntil(30);
    EXPECT_EQ(application->GetWorld().ActiveSceneName(), "Logo");
    EXPECT_NE(application->GetWorld().Find("Windows/TermsOfUse/Window"), nullptr);
    EXPECT_TRUE(application->GetWorld().Find("Windows/TermsOfUse/Window")->ActiveSelf());
}

}  // namespace
