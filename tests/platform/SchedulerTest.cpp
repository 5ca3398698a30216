/*
 * Drives a scheduler by hand through fixed frames of 1/60 second and checks when delayed,
 * repeated, next-frame and end-of-frame steps run. Each frame first advances the clock, then runs
 * the update pass, then the end-of-frame pass. Steps belong to an owner object, and stopping or
 * destroying it must cancel them.
 */
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Time.h"

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void Frame() {
        time.BeginFrame(1.0 / 60.0);
        scheduler.RunDue(platform::StepPhase::Update);
        scheduler.RunDue(platform::StepPhase::EndOfFrame);
    }
    // The small allowance absorbs rounding in the summed frame times. Without it a sum just short
    // of the target would cost one extra frame.
    void RunUntil(double seconds) {
        while (time.TimeSinceStart() + 1e-9 < seconds) Frame();
    }
    platform::Time time;
    platform::Scheduler scheduler{time};
};

TEST_F(SchedulerTest, WaitFiresOnceAtItsDueFrameDespiteRounding) {
    platform::TimedSteps steps(scheduler);
    std::vector<double> fired;
    steps.After(10, [&] { fired.push_back(time.TimeSinceStart()); });
    RunUntil(20);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 10.0, 1e-6);
}

// The step fires at 1, 2 and 3 seconds and is stopped at 3.5, so running on to 6 must add nothing.
TEST_F(SchedulerTest, RepeatKeepsItsPeriodAndStopsByName) {
    platform::TimedSteps steps(scheduler);
    std::vector<double> fired;
    steps.Every(1, [&] { fired.push_back(time.TimeSinceStart()); }, "poll");
    RunUntil(3.5);
    steps.Stop("poll");
    RunUntil(6);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[2], 3.0, 1e-6);
    EXPECT_FALSE(steps.IsRunning("poll"));
}

// Left alive, the owner would give seven calls in three seconds: one delayed and six repeated. The
// pending count shows that the entries are removed, not just skipped.
TEST_F(SchedulerTest, AStepNeverRunsAfterItsOwnerIsGone) {
    int calls = 0;
    auto steps = std::make_unique<platform::TimedSteps>(scheduler);
    steps->After(1, [&] { ++calls; });
    steps->Every(0.5, [&] { ++calls; });
    steps.reset();
    RunUntil(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, NextFrameIsNeverThePassThatScheduledIt) {
    platform::TimedSteps steps(scheduler);
    int calls = 0;
    // A step that re-arms itself for the next frame runs once per frame, not in a loop.
    std::function<void()> again = [&] {
        ++calls;
        steps.NextFrame(again);
    };
    steps.NextFrame(again);
    EXPECT_EQ(calls, 0);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(calls, 3);
}

// A single Frame() must run both, because the inner step is scheduled during the update pass and
// the end-of-frame pass is still to come.
TEST_F(SchedulerTest, EndOfFrameRunsAfterTheUpdatePassOfTheSameFrame) {
    platform::TimedSteps steps(scheduler);
    std::vector<std::string> order;
    steps.NextFrame([&] {
        order.push_back("update");
        steps.EndOfFrame([&] { order.push_back("end of frame"); });
    });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end of frame"}));
}

// Both one-second steps fall due in the same pass, so StopAll must also cancel a step that is
// already due, not only the one at two seconds.
TEST_F(SchedulerTest, StopAllInsideAStepEndsTheRest) {
    platform::TimedSteps steps(scheduler);
    int later = 0;
    steps.After(1, [&] { steps.StopAll(); });
    steps.After(1, [&] { ++later; });
    steps.After(2, [&] { ++later; });
    RunUntil(3);
    EXPECT_EQ(later, 0);
}

}  // namespace
