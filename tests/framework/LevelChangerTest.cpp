/*
 * Drives LevelChanger through scene changes and checks the order and timing of its four events,
 * with and without a load screen. Start builds the project, loads MainMenu and subscribes to the
 * events; a test then requests a level, advances the frames and compares the recorded strings. A
 * load completes only as frames run, so frames must be stepped before the arrival is checked. The
 * last test looks at what LevelChangerInstaller binds.
 */
#include "framework/LevelChanger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/LevelChangerInstaller.h"
#include "framework/LoadscreenManager.h"
#include "platform/GameObject.h"
#include "support/TestProject.h"

namespace {

using framework::LevelChanger;
using framework::LevelId;

class LevelChangerTest : public ::testing::Test {
protected:
    // Must come first in each test, because changer is null until it has run.
    void Start(bool withLoadScreen) {
        project.SetInstaller([withLoadScreen](platform::Container& c) {
            c.Bind<LevelChanger>().AsSingle();
            if (withLoadScreen) {
                c.Bind<framework::LoadscreenManager>().FromNewComponentOnNewGameObject("LoadScreen").NonLazy();
            }
        });
        for (const char* name : {"Logo", "MainMenu", "VideoPlayer"}) project.world.RegisterScene(name, [](platform::Scene&) {});
        project.Load("MainMenu");
        project.frames.Frames(1);  // the load screen's start hook has run
        changer = &project.Project().Resolve<LevelChanger>();
        // Subscribed only after MainMenu has loaded, so that first load leaves nothing in events.
        tokens += changer->OnStartLoad.Subscribe([this](LevelId l) { Record("start " + platform::EnumToString(l)); });
        tokens += changer->OnEndLoad.Subscribe([this](LevelId l) { Record("end " + platform::EnumToString(l)); });
        tokens += changer->OnLoadScreenShow.Subscribe([this] { Record("screen show"); });
        tokens += changer->OnLoadScreenHide.Subscribe([this] { Record("screen hide"); });
    }
    void Record(const std::string& what) {
        // Rounds to the nearest tenth, so the exact frame length does not matter: 0.12 s gives 1.2
        // + 0.5 = 1.7, cut to "@1".
        events.push_back(what + " @" + std::to_string(static_cast<int>(project.world.GetTime().TimeSinceStart() * 10 + 0.5)));
    }
    testing_support::TestProject project;
    LevelChanger* changer = nullptr;
    std::vector<std::string> events;  // "what @tenths of a second"
    // Declared last and so destroyed first, before events, which the handlers write to, and before
    // project.
    platform::SubscriptionSet tokens;
};

TEST_F(LevelChangerTest, LoadWithoutLoadScreenRecordsThePreviousSceneAndRaisesStartThenEnd) {
    Start(false);
    changer->StartLoadLevel(LevelId::VideoPlayer, false);
    // The previous scene is set by the request itself, before any frame runs; the current level is
    // checked only after the frame.
    EXPECT_EQ(changer->PreviousScene(), LevelId::MainMenu);
    EXPECT_TRUE(changer->IsLoadingStarted());
    project.frames.Frames(1);
    EXPECT_THAT(events, ::testing::ElementsAre("start VideoPlayer @0", "end VideoPlayer @0"));
    EXPECT_EQ(changer->CurrentLevel(), LevelId::VideoPlayer);
    EXPECT_FALSE(changer->IsLoadingStarted());
}

TEST_F(LevelChangerTest, SecondRequestWhileLoadingIsIgnoredAndAcceptedAfterArrival) {
    Start(false);
    changer->StartLoadLevel(LevelId::VideoPlayer, false);
    // The second request is dropped, not queued: the next frame arrives at VideoPlayer, and Logo
    // does not turn up later as the previous scene.
    changer->StartLoadLevel(LevelId::Logo, true);
    project.frames.Frames(1);
    EXPECT_EQ(project.world.ActiveSceneName(), "VideoPlayer");
    changer->StartLoadLevel(LevelId::MainMenu, false);
    project.frames.Frames(1);
    EXPECT_EQ(project.world.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(changer->PreviousScene(), LevelId::VideoPlayer);
}

TEST_F(LevelChangerTest, LoadScreenRequestedButNoneBoundShowsNoScreenAndNeverHides) {
    Start(false);
    changer->StartLoadLevel(LevelId::VideoPlayer, true);
    // Runs well past the arrival, so a late hide event would show up in the list. The show event
    // is raised even though there is no screen to show.
    project.frames.RunFor(1);
    EXPECT_THAT(events, ::testing::ElementsAre("screen show @0", "start VideoPlayer @0", "end VideoPlayer @0"));
}

TEST_F(LevelChangerTest, BoundLoadScreenShowsLoadsAndHidesWithItsTimes) {
    Start(true);
    changer->StartLoadLevel(LevelId::VideoPlayer, true);
    project.frames.RunFor(1);
    // The load waits for the screen: start comes about a tenth after show, and hide about a tenth
    // after the end. Without a bound screen, start falls in the same tenth as show.
    EXPECT_THAT(events, ::testing::ElementsAre("screen show @0", "start VideoPlayer @1", "end VideoPlayer @1", "screen hide @2"));
    EXPECT_FALSE(project.Project().Resolve<framework::LoadscreenManager>().IsLoadScreenShowed());
}

}  // namespace

TEST(LevelChangerInstallerTest, ATemplateAddsTheLoadScreenMadeAtStartWithoutOneOnlyTheSwitcher) {
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "with a template" : "without one");
        testing_support::TestProject project;
        int made = 0;
        // Counts how often the prefab is built. The count is checked before and after resolving,
        // so a second screen made on request would be noticed.
        project.world.RegisterPrefab("Test/LoadScreen", [&made](platform::GameObject& root) {
            ++made;
            root.AddComponentDormant<framework::LoadscreenManager>();
        });
        project.SetInstaller([withTemplate](platform::Container& c) {
            framework::LevelChangerInstaller<framework::LoadscreenManager>::Install(
                c, withTemplate ? std::optional<std::string>("Test/LoadScreen") : std::nullopt);
        });
        project.world.RegisterScene("Logo", [](platform::Scene&) {});
        project.Load("Logo");
        // Made at start, before anything asks for it.
        EXPECT_EQ(made, withTemplate ? 1 : 0);
        // TryResolve gives null for a type that is not bound, which is the expected result without
        // a template.
        auto* loadScreen = project.Project().TryResolve<framework::LoadscreenManager>();
        EXPECT_EQ(loadScreen != nullptr, withTemplate);
        EXPECT_NE(project.Project().TryResolve<LevelChanger>(), nullptr);
        EXPECT_EQ(made, withTemplate ? 1 : 0);
    }
}
