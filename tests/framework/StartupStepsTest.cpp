/*
 * Plays scripted step lists through the logo scene and the menu scene on simulated time, then
 * checks when the menu was asked for, what was logged and which scene is left. Each step is a
 * TimedStep that signals completion after a set delay. RunLogo turns StepSpec rows into such
 * steps, runs the frames and returns its findings as copies in a LogoRun, because the project ends
 * with that function. The menu test sets up its own project, since it exercises a different
 * runner.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/LevelChanger.h"
#include "framework/LogoInitialization.h"
#include "framework/MenuEntryOperations.h"
#include "platform/GameObject.h"
#include "support/TestProject.h"

namespace {

using framework::GameOperation;
using framework::LevelId;

// A step that completes `seconds` after it starts (at once when 0, inside Execute), `completions` times.
struct TimedStep : GameOperation {
    TimedStep(double seconds, int completions = 1) : seconds(seconds), completions(completions) {}
    double seconds;
    // Above 1, the event fires again straight after the first time, to show that a repeated signal
    // is counted once.
    int completions;
    void Execute() override {
        if (seconds <= 0) {
            // Completes before Execute returns, so the runner is signalled while it is still
            // inside its own call to the step.
            for (int i = 0; i < completions; ++i) InvokeEvent();
            return;
        }
        Steps().After(seconds, [this] {
            for (int i = 0; i < completions; ++i) InvokeEvent();
        });
    }
};

struct StepSpec {
    std::string name;
    double seconds;
    int completions = 1;
};

struct LogoRun {
    std::vector<double> menuRequests;
    std::vector<std::string> devLog;
    std::vector<double> devLogTimes;
    std::string sceneAtEnd;
};

// Runs a logo scene with the given steps until `seconds` of app time.
LogoRun RunLogo(const std::vector<StepSpec>& specs, double seconds) {
    testing_support::TestProject project;
    LogoRun run;
    project.SetInstaller([](platform::Container& c) { c.Bind<framework::LevelChanger>().AsSingle(); });
    project.world.RegisterScene("Logo", [specs](platform::Scene& scene) {
        std::vector<platform::Handle<GameOperation>> steps;
        for (auto& spec : specs) {
            // The spec's name goes on the game object, and the log lines carry it, as in "Download
            // started".
            auto& step = scene.CreateRoot(spec.name).AddComponentDormant<TimedStep>(spec.seconds, spec.completions);
            steps.push_back(platform::Component::MakeHandle<GameOperation>(step));
        }
        scene.CreateRoot("LogoInitialization").AddComponentDormant<framework::LogoInitialization>().SetOperations(steps);
    });
    project.world.RegisterScene("MainMenu", [](platform::Scene&) {});
    project.Load("Logo");
    // Subscribed after Load, so only requests from here on are recorded. The token is declared
    // last and so destroyed first, before the `run` and `project` that its callback refers to.
    auto requests = project.Project().Resolve<framework::LevelChanger>().OnStartLoad.Subscribe([&](LevelId level) {
        if (level == LevelId::MainMenu) run.menuRequests.push_back(project.world.GetTime().TimeSinceStart());
    });
    project.frames.RunUntil(seconds);
    run.devLog = project.devLog;
    run.devLogTimes = project.devLogTimes;
    run.sceneAtEnd = project.world.ActiveSceneName();
    return run;
}

TEST(StartupSteps, LogoAsksForTheMenuOnceAtTenSecondsOrAtTheFirstWholeSecondAfterTheListFinished) {
    struct Row {
        const char* what;
        std::vector<StepSpec> steps;
        double expectedRequest;
    };
    // The later time wins: 1.5 + 2.5 = 4 s is under the minimum, so 10 applies, while 6.0 + 6.4 =
    // 12.4 s goes up to 13.
    const std::vector<Row> rows = {
        {"done at 4 s", {{"A", 1.5}, {"B", 2.5}}, 10.0},
        {"done at 12.4 s", {{"A", 6.0}, {"B", 6.4}}, 13.0},
        {"empty list", {}, 10.0},
        {"a step that completes twice", {{"A", 1.0, 2}, {"B", 1.0}}, 10.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Running to 20 s passes the latest expected request, at 13 s, so a repeated one would
        // show in the count.
        auto run = RunLogo(row.steps, 20);
        ASSERT_EQ(run.menuRequests.size(), 1u);
        EXPECT_NEAR(run.menuRequests[0], row.expectedRequest, 1e-6);
        EXPECT_EQ(run.sceneAtEnd, "MainMenu");
    }
}

TEST(StartupSteps, LogShowsEachStepStartedThenEndInListOrder) {
    // The steps take 1.0 + 0 + 0.5 + 0.5 = 2 s, so all four finish within the 3 s run. The one
    // that completes twice still gets a single end line.
    auto run = RunLogo({{"Download", 1.0}, {"Load", 0.0}, {"Twice", 0.5, 2}, {"Last", 0.5}}, 3);
    EXPECT_THAT(run.devLog, ::testing::ElementsAre("Download started", "Download end", "Load started", "Load end", "Twice started",
                                                   "Twice end", "Last started", "Last end"));
    // A step that completes inside Execute: the next step starts at once, in the same frame.
    EXPECT_DOUBLE_EQ(run.devLogTimes[3], run.devLogTimes[4]);
}

TEST(StartupSteps, AStepThatNeverCompletesKeepsTheLogoScene) {
    // The run goes well past the 10 s minimum, so elapsed time alone must not bring up the menu.
    auto run = RunLogo({{"Stuck", 1e9}}, 30);
    EXPECT_TRUE(run.menuRequests.empty());
    EXPECT_EQ(run.sceneAtEnd, "Logo");
}

TEST(StartupSteps, MenuRunnerLogsStartAndCompletionAndNeverChangesScene) {
    testing_support::TestProject project;
    project.SetInstaller([](platform::Container& c) { c.Bind<framework::LevelChanger>().AsSingle(); });
    project.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        auto& step = scene.CreateRoot("Playlists").AddComponentDormant<TimedStep>(0.2);
        scene.CreateRoot("MenuEntryOperations")
            .AddComponentDormant<framework::MenuEntryOperations>()
            .SetOperations({platform::Component::MakeHandle<GameOperation>(step)});
    });
    project.Load("MainMenu");
    project.frames.RunFor(30);
    EXPECT_THAT(project.devLog, ::testing::ElementsAre("MenuEntryOperations: Start", "Playlists started", "Playlists end",
                                                       "MenuEntryOperations: Complited"));
    EXPECT_EQ(project.world.ActiveSceneName(), "MainMenu");
}

}  // namespace
