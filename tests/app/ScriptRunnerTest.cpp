/*
 * Runs small text scripts against a world with two empty scenes. LoadText returns an error text
 * for a bad script and nothing for a good one, which is why the tests assert false on it. Run then
 * ticks the runner once per frame until it finishes, asks to quit or runs out of time. A failure
 * while running shows in Failed and FailureMessage.
 */
#include "app/ScriptRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        world.RegisterScene("Logo", [](platform::Scene&) {});
        world.RegisterScene("MainMenu", [](platform::Scene&) {});
        (void)world.LoadScene("Logo");
        // LoadScene only requests the scene; this call makes it active before a script starts.
        world.ProcessPendingSceneLoad();
    }
    // Runs frames until the script ends, at most `seconds` of app time.
    void Run(double seconds) {
        while (!runner.Finished() && !runner.QuitRequested() && world.GetTime().TimeSinceStart() < seconds) {
            world.Update(1.0 / 60);
            runner.Tick();
            world.EndFrame();
        }
    }
    // Declared before the runner, which is constructed with a reference to it.
    platform::World world;
    app::ScriptRunner runner{world};
};

TEST_F(ScriptRunnerTest, WaitsOnAppTimeAndChecksTheScene) {
    // A command registered by the test stands next to the built-in ones. It only requests the
    // scene, so the script waits for MainMenu before it expects it.
    runner.Register("go-menu", 0, 0, [this](const auto&, double) {
        (void)world.LoadScene("MainMenu");
        return app::ScriptRunner::Outcome::Done();
    });
    ASSERT_FALSE(runner.LoadText("# comment\n\nexpect-scene Logo\nwait 2\ngo-menu\nwait-scene MainMenu 1\nexpect-scene MainMenu\n"));
    Run(10);
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed()) << runner.FailureMessage();
    // Only the wait of 2 s may take noticeable time; the tolerance is three frames.
    EXPECT_NEAR(world.GetTime().TimeSinceStart(), 2.0, 0.05);
}

TEST_F(ScriptRunnerTest, FirstFailedExpectationEndsTheRunNamingItsLine) {
    // The last wait is far beyond Run's limit of 10 s, so the run must end at the failed second
    // line.
    ASSERT_FALSE(runner.LoadText("wait 1\nexpect-scene MainMenu\nwait 100\n"));
    Run(10);
    ASSERT_TRUE(runner.Failed());
    EXPECT_THAT(runner.FailureMessage(), ::testing::HasSubstr("line 2"));
    EXPECT_THAT(runner.FailureMessage(), ::testing::HasSubstr("\"Logo\""));
}

TEST_F(ScriptRunnerTest, WaitSceneTimesOut) {
    ASSERT_FALSE(runner.LoadText("wait-scene MainMenu 3\n"));
    Run(10);
    ASSERT_TRUE(runner.Failed());
    EXPECT_THAT(runner.FailureMessage(), ::testing::HasSubstr("within 3 s"));
}

TEST_F(ScriptRunnerTest, BadScriptsFailBeforeAnythingRuns) {
    // A script that loads would give the empty fallback, which contains none of the expected
    // fragments.
    EXPECT_THAT(runner.LoadText("wait 1\nteleport 3\n").value_or(""), ::testing::HasSubstr("line 2: unknown command"));
    EXPECT_THAT(runner.LoadText("wait\n").value_or(""), ::testing::HasSubstr("takes 1 arguments"));
    EXPECT_THAT(runner.LoadText("expect-text \"a b\n").value_or(""), ::testing::HasSubstr("quote"));
}

TEST(ScriptRunnerWords, QuotesGroupWords) {
    // The outer quotes join two words into one argument and are dropped, while the escaped ones
    // stay in it as plain quotes.
    auto words = std::get<std::vector<std::string>>(app::ScriptRunner::SplitWords(R"(expect-text Menu/Title "Hello \"you\" there")"));
    EXPECT_THAT(words, ::testing::ElementsAre("expect-text", "Menu/Title", "Hello \"you\" there"));
}

}  // namespace
