/*
 * Steps a tween engine by hand, one sixtieth of a second at a time, and checks what its tweens
 * write and when their callbacks run. The first fixture owns an engine with no world around it:
 * tests build tweens on it, advance it with Frames or RunFor, then look at the shared `value` and
 * at `log`, whose entries carry the frame number they were made in. The second fixture attaches
 * the engine to a world instead, so that tweens of transforms and components move as the world's
 * frames are driven. Expected numbers are exact frame counts, so changing the step or the order of
 * calls shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::Vec3;

// Sixty steps make one second, so a 0.5 second delay ends on frame 30 and a one second tween on
// frame 60.
constexpr double kFrame = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
protected:
    // The counter goes up before the engine moves, so a callback that logs during the first update
    // is stamped 1 and not 0.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            engine.Update(kFrame);
        }
    }
    // Rounds to the nearest frame, because the division may land a hair under a whole number and a
    // plain cast would then drop a frame. RunFor(2.2) is 132 frames.
    void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // A linear tween of `value` between two fixed numbers.
    Tween Linear(float from, float to, double seconds) {
        // All tweens made here write the same `value`, so when two run together the later write
        // wins. Tests that need to tell tweens apart use their own variables and engine.Value.
        return engine.Value(from, to, seconds, [this](float v) { value = v; }).SetEase(Ease::Linear);
    }
    // Gives entries such as "complete@90". Outside an update the stamp is the last frame that was
    // run.
    void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(frame)); }

    platform::TweenEngine engine;
    int frame = 0;
    float value = 0;
    std::vector<std::string> log;
};

// The getter supplies the start, here 0, and the setter receives each new value. Out-quad at half
// time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 8 is 6.
TEST_F(TweenTest, ValueFollowsTheDefaultEaseAndLandsExactlyOnTime) {
    int completes = 0;
    auto tween = engine.To([this] { return value; }, [this](float v) { value = v; }, 8.0f, 1.0).OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_NEAR(value, 6.0f, 1e-3f);  // out-quad: three quarters of the way at half time
    // Frame 59 is one step short of the full second, so the tween must still be alive. The next
    // single frame must end it.
    Frames(29);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween.IsAlive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsAlive());
    // A marker outside the range 0 to 8, so that a late write of the end value would show.
    value = -1;
    Frames(10);
    EXPECT_EQ(value, -1);  // an ended tween writes nothing more
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(engine.Count(), 0u);
}

// Order matters in this timeline: the delay covers frames 1 to 30, the start value is read on
// frame 30, and the tween runs from there to frame 90.
TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    int updates = 0;
    engine.To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0)
        .SetEase(Ease::Linear)
        .SetDelay(0.5)
        .OnStart([&] { Log("start " + std::to_string(static_cast<int>(value))); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { Log("complete"); })
        .OnKill([&] { Log("kill"); });
    Frames(10);
    value = 6;  // changed during the delay: this is where it starts from
    // Together with the 10 frames before, this stops at 29, the last frame on which neither the
    // start nor an update may be seen.
    Frames(19);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(updates, 0);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start 6@30"}));
    // Half of the way from 6 to 10 is 8. Had the start been read when the tween was made, from 0,
    // this would be 5.
    RunFor(0.5);
    EXPECT_NEAR(value, 8.0f, 1e-3f);
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"start 6@30", "complete@90", "kill@90"}));
    // The starting frame counts as an update too: frames 30 to 90 inclusive are 61.
    EXPECT_EQ(updates, 61);
}

// One row of the loop test. The tween goes from 0 to 10 in one second per loop, so
// `atOneAndAQuarter` is the value a quarter into the second loop and `final` the value left after
// the last one.
struct LoopCase {
    LoopType type;
    int loops;
    float atOneAndAQuarter;
    float final;
};

// Adds the table row to the common fixture, so each LoopCase runs as its own test with a fresh
// engine.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EachLoopTypeRunsItsCountAndEndsOnItsLastLoop) {
    const auto& c = GetParam();
    int steps = 0, completes = 0;
    Linear(0, 10, 1.0).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    RunFor(1.25);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-3f);
    EXPECT_EQ(steps, 1);
    // Runs up to the frame before the end. With 3 loops that is 105 - 1 = 104 frames after the
    // first 75, which makes 179 of 180. With 2 loops it is 75 + 44 = 119 of 120.
    Frames(static_cast<int>(std::lround((c.loops - 1.25) * 60)) - 1);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1);
    // The last loop reports its step as well as the completion, so steps equal the loop count and
    // are not one less.
    EXPECT_EQ(steps, c.loops);
    EXPECT_NEAR(value, c.final, 1e-4f);
}

// A quarter into loop two, Restart is at 2.5 again, Yoyo is on its way back at 10 - 2.5 = 7.5, and
// Incremental has added a whole loop, 10 + 2.5 = 12.5. An even Yoyo count ends at the start value,
// an odd one at the end value, and three Incremental loops end at 30.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 2.5f, 10.0f}, LoopCase{LoopType::Yoyo, 2, 7.5f, 0.0f},
                                           LoopCase{LoopType::Yoyo, 3, 7.5f, 10.0f},
                                           LoopCase{LoopType::Incremental, 3, 12.5f, 30.0f}));

// Both tweens raise the same `completes` counter. Its final value of 1 therefore also shows that
// killing the first tween did not count as completing it.
TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop) {
    int completes = 0, kills = 0;
    auto yoyo = Linear(0, 10, 1.0).SetLoops(platform::kEndlessLoops, LoopType::Yoyo).OnComplete([&] { ++completes; });
    RunFor(10);
    EXPECT_TRUE(yoyo.IsAlive());
    EXPECT_EQ(yoyo.CompletedLoops(), 10);
    yoyo.Kill();
    EXPECT_FALSE(yoyo.IsAlive());

    float turned = 0;
    auto incremental = engine.Value(0, 10, 1.0, [&](float v) { turned = v; })
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Incremental)
                           .OnComplete([&] { ++completes; })
                           .OnKill([&] { ++kills; });
    // Two whole loops add 20 and the half of the third adds 5. Complete then goes to the end of
    // this third loop, 30, though the tween has no last loop to go to.
    RunFor(2.5);
    EXPECT_NEAR(turned, 25.0f, 1e-3f);
    incremental.Complete();
    EXPECT_NEAR(turned, 30.0f, 1e-4f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

// The time line in seconds: A from 0 to 0.5, the callback at 0.5, a gap until 0.75, then B and C
// side by side. C ends at 1.0 and B at 1.25, where the last callback and the sequence's completion
// follow. As frames these are 30, 45, 60 and 75.
TEST_F(TweenTest, SequencePlaysTweensAndCallbacksInTimeLineOrder) {
    float x = 0, y = 0;
    auto a = engine.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5)
                 .SetEase(Ease::Linear)
                 .OnStart([&] { Log("A start"); })
                 .OnComplete([&] { Log("A complete"); });
    // B is built while x is still 0, but its log entry reads "B start 1": a nested tween takes its
    // start value when its turn comes, which is what lets it carry on from A.
    auto b = engine.To([&] { return x; }, [&](float v) { x = v; }, 3.0f, 0.5)
                 .SetEase(Ease::Linear)
                 .OnStart([&] { Log("B start " + std::to_string(static_cast<int>(x))); })
                 .OnComplete([&] { Log("B complete"); });
    auto c = engine.Value(0, 1, 0.25, [&](float v) { y = v; }).OnStart([&] { Log("C start"); }).OnComplete([&] { Log("C complete"); });
    auto sequence = engine.NewSequence()
                        .Append(a)
                        .AppendCallback([&] { Log("callback"); })
                        .AppendInterval(0.25)
                        .Append(b)
                        .Join(c)
                        .AppendCallback([&] { Log("end"); })
                        .OnComplete([&] { Log("sequence complete"); });
    EXPECT_TRUE(a.IsNested());
    // Tweens taken in by a sequence no longer count on their own, so the engine holds one entry
    // here and not four.
    EXPECT_EQ(engine.Count(), 1u);
    RunFor(1.0);
    EXPECT_NEAR(x, 2.0f, 1e-3f);  // B is half way from where A left it
    EXPECT_FLOAT_EQ(y, 1.0f);
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"A start@1", "A complete@30", "callback@30", "B start 1@45", "C start@45", "C complete@60",
                                             "B complete@75", "end@75", "sequence complete@75"}));
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_FALSE(a.IsAlive());
}

// One pass lasts 2 + 0.4 + 0.4 = 2.8 seconds. The checks fall at 2.2 (half way up), 2.6 (half way
// down), 5.4 (half way down in the second pass) and 8.4 (the end of the third pass).
TEST_F(TweenTest, EndlessSequenceReplaysFromTheStartValuesEachLoop) {
    float scale = 1;
    int passes = 0;
    auto up = engine.To([&] { return scale; }, [&](float v) { scale = v; }, 1.1f, 0.4).SetEase(Ease::Linear);
    auto down = engine.To([&] { return scale; }, [&](float v) { scale = v; }, 1.0f, 0.4).SetEase(Ease::Linear);
    engine.NewSequence().AppendInterval(2).Append(up).Append(down).AppendCallback([&] { ++passes; }).SetLoops(-1);
    RunFor(2.2);
    EXPECT_NEAR(scale, 1.05f, 1e-4f);
    RunFor(0.4);
    EXPECT_NEAR(scale, 1.05f, 1e-4f);
    RunFor(2.8);
    EXPECT_NEAR(scale, 1.05f, 1e-4f);
    EXPECT_EQ(passes, 1);
    // Written as the difference of two points on the time line: 5.4 seconds have been run so far,
    // and 8.4 is exactly three passes.
    RunFor(8.4 - 5.4);
    EXPECT_EQ(passes, 3);
    EXPECT_NEAR(scale, 1.0f, 1e-4f);
}

// At 1.5 seconds the second loop is half way back, at 5, and at 2 seconds it has returned to 0.
// The nested tween has no loop setting of its own and is turned round by the sequence.
TEST_F(TweenTest, YoyoSequenceRunsBackwardsOnItsOddLoops) {
    auto forward = Linear(0, 10, 1.0);
    engine.NewSequence().Append(forward).SetLoops(2, LoopType::Yoyo);
    RunFor(1.5);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    RunFor(0.5);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    int completes = 0;
    // With SetSpeedBased the third argument is units per second and no longer a duration. From 1
    // to 4 is 3 units, and at 2 a second that takes 1.5 seconds, or 90 frames: 1 + 88 + 1.
    auto tween = engine.Value(1, 4, 2.0, [this](float v) { value = v; }).SetSpeedBased().OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_DOUBLE_EQ(tween.Duration(), 1.5);
    Frames(88);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1);

    // Measured when it starts, from where the value is then.
    float position = 0;
    // Position is set to 6 after the tween is made but before the delay ends. The distance is then
    // 4, and at 4 a second the duration is 1.0. Measured from 0 it would have been 2.5.
    auto delayed = engine.To([&] { return position; }, [&](float v) { position = v; }, 10.0f, 4.0).SetSpeedBased().SetDelay(1);
    position = 6;
    RunFor(1.0);
    EXPECT_DOUBLE_EQ(delayed.Duration(), 1.0);

    // No speed: it cannot arrive, so it ends at once instead of holding on forever.
    auto stuck = engine.Value(0, 5, 0.0, [this](float v) { value = v; }).SetSpeedBased();
    Frames(1);
    EXPECT_FALSE(stuck.IsAlive());
    // Ending at once still writes the end value, so whatever depends on the tween sees it arrived.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillRunsTheKillCallbackOnlyUnlessAskedToComplete) {
    int completes = 0, kills = 0;
    auto plain = Linear(0, 10, 1.0).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunFor(0.5);
    plain.Kill();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    // Time goes on after the kill, to show that the value stays where it was stopped and does not
    // jump to the end.
    RunFor(1);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    plain.Kill(true);  // dead handle: nothing
    EXPECT_EQ(completes, 0);

    // Killed while still inside its delay, so it has never written anything. Asking for completion
    // must still write the end value and run the completion before the kill callback.
    auto completed = Linear(0, 10, 1.0).SetDelay(5).OnComplete([&] { Log("complete"); }).OnKill([&] { Log("kill"); });
    completed.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete@" + std::to_string(frame), "kill@" + std::to_string(frame)}));
}

// At half a second the sequence is still in its opening interval and `move` has not started.
// Completing it must bring x to 4 and run the trailing callback, all without another frame, hence
// the stamp 30.
TEST_F(TweenTest, CompletingASequenceRunsWhatIsLeftOfIt) {
    float x = 0;
    auto move = engine.To([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1.0);
    auto sequence = engine.NewSequence().AppendInterval(1).Append(move).AppendCallback([&] { Log("end"); });
    RunFor(0.5);
    sequence.Complete();
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end@30"}));
}

TEST_F(TweenTest, KillTargetEndsEveryTweenOfThatTargetOnly) {
    int label = 0, other = 0, kills = 0;
    float a = 0, b = 0;
    Linear(0, 1, 1).SetTarget(&label).OnKill([&] { ++kills; });
    Linear(0, 1, 1).SetTarget(&label).OnKill([&] { ++kills; });
    auto inner = engine.Value(0, 1, 1, [&](float v) { a = v; }).SetTarget(&label);
    auto sequence = engine.NewSequence().Append(inner);
    auto untouched = engine.Value(0, 1, 1, [&](float v) { b = v; }).SetTarget(&other);
    auto untargeted = Linear(0, 1, 1);
    Frames(1);
    EXPECT_TRUE(engine.IsTweening(&label));
    // Three are counted: the two linear tweens and the sequence, which ends because a tween inside
    // it has this target. Only the first two have kill callbacks, so `kills` is 2.
    EXPECT_EQ(engine.KillTarget(&label), 3);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_FALSE(engine.IsTweening(&label));
    // A null target matches nothing. If it matched tweens that have no target, `untargeted` would
    // be killed here.
    EXPECT_EQ(engine.KillTarget(nullptr), 0);
    EXPECT_TRUE(untargeted.IsAlive());
    const float aBefore = a;
    RunFor(1);
    EXPECT_EQ(a, aBefore);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(untouched.IsAlive());
}

// The callbacks capture the handles by reference, since tweenB, tweenC and self are assigned only
// after the lambdas that use them are written. The handles must outlive the updates.
TEST_F(TweenTest, CallbacksMayKillAndStartTweensSafely) {
    int bKills = 0, selfKills = 0, selfCompletes = 0, cStarts = 0;
    float b = 0;
    Tween tweenB, tweenC;
    Linear(0, 1, 0.1)
        .OnUpdate([&] {
            // This callback runs again on later frames, when B is long dead, so it asks first.
            if (tweenB.IsAlive()) tweenB.Kill();
        })
        .OnComplete([&] { tweenC = engine.Value(0, 1, 1, [](float) {}).OnStart([&] { ++cStarts; }); });
    tweenB = engine.Value(0, 1, 1, [&](float v) { b = v; }).OnKill([&] { ++bKills; });
    Tween self;
    self = engine.Value(0, 1, 1, [](float) {})
               .OnUpdate([&] { self.Kill(); })
               .OnKill([&] { ++selfKills; })
               .OnComplete([&] { ++selfCompletes; });
    Frames(1);
    EXPECT_EQ(bKills, 1);
    EXPECT_EQ(b, 0.0f);  // killed in the same step, before its own turn
    EXPECT_EQ(selfKills, 1);
    EXPECT_EQ(selfCompletes, 0);
    // The first tween lasts 0.1 seconds, which is 6 frames, so this brings it exactly to its
    // completion and to the making of C.
    Frames(5);
    EXPECT_TRUE(tweenC.IsAlive());
    EXPECT_EQ(cStarts, 0);  // made during the step that completed its maker: moves from the next one
    Frames(1);
    EXPECT_EQ(cStarts, 1);

    // Killing everything from inside a callback.
    int laterUpdates = 0;
    // KillAll also ends the tween whose callback is running. The second tween stands after it in
    // the engine and must not get its turn in that same step.
    Linear(0, 1, 1).OnUpdate([&] { engine.KillAll(); });
    engine.Value(0, 1, 1, [](float) {}).OnUpdate([&] { ++laterUpdates; });
    Frames(2);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_EQ(engine.Count(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunOnTheUnscaledFrameTime) {
    float scaled = 0, unscaled = 0;
    engine.Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    engine.Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    // The first argument is the scaled frame time and the second the unscaled one. Thirty steps of
    // a sixtieth move only the unscaled tween, to one half.
    for (int i = 0; i < 30; ++i) engine.Update(0.0, kFrame);  // the game is paused
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenTest, APausedTweenHoldsItsPlaceUntilPlayedAgain) {
    auto tween = Linear(0, 10, 1.0);
    RunFor(0.25);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // A second of pause is longer than what is left of the tween, so a tween that kept counting
    // would have reached 10 by now.
    RunFor(1);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    tween.Play();
    RunFor(0.25);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenTest, AWrappedCompletionRunsTheOriginalFirst) {
    auto tween = Linear(0, 1, 0.5).OnComplete([&] { Log("original"); });
    auto original = tween.CompletionAction();
    // Setting a completion replaces the earlier one, which is why the old one is fetched first and
    // called from inside the new one. Each line appears once in the log.
    tween.OnComplete([&, original] {
        if (original) original();
        Log("then");
    });
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"original@30", "then@30"}));
}

TEST_F(TweenTest, AppendRefusesTweensThatCannotJoin) {
    auto running = Linear(0, 10, 1);
    Frames(1);
    auto sequence = engine.NewSequence();
    // Both appends must be refused without breaking the chain: `running` has already been moved by
    // the engine, and a sequence cannot contain itself.
    sequence.Append(running).Append(sequence);
    EXPECT_FALSE(running.IsNested());
    auto inner = engine.NewSequence();
    sequence.Append(inner);
    inner.Append(sequence);  // would hold itself
    EXPECT_FALSE(sequence.IsNested());
    EXPECT_TRUE(inner.IsNested());
    // Nested tweens are driven by their sequence only.
    auto nested = Linear(0, 1, 1);
    auto owner = engine.NewSequence().Append(nested);
    // The handle's kill is ignored while a sequence owns the tween.
    nested.Kill();
    EXPECT_TRUE(nested.IsAlive());
    Tween none;
    // An empty handle accepts every call made here and does nothing, so chained setters need no
    // check beforehand.
    none.Kill();
    none.SetDelay(1).OnComplete([] {});
    EXPECT_FALSE(none.IsAlive());
}

TEST_F(TweenTest, AlphaKeepsTheCurrentColourAndColourTweensAllChannels) {
    platform::Color color = platform::Color::White();
    platform::AlphaTo(
        engine, [&] { return color; }, [&](platform::Color c) { color = c; }, 0.0f, 1.0)
        .SetEase(Ease::Linear);
    RunFor(0.5);
    color.r = 0.2f;  // someone else changes the colour meanwhile
    // One more frame makes the tween write again after the red was changed. Alpha is then 1 -
    // 31/60, while red must still be the 0.2 set from outside.
    Frames(1);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_NEAR(color.a, 0.5f - 1.0f / 60.0f, 1e-3f);

    platform::Color tinted = platform::Color::Black();
    // Here the end colour's alpha of 0 counts as well: half way, red is 0.5, green 0.25 and alpha
    // has come down from 1 to 0.5.
    platform::ColorTo(
        engine, [&] { return tinted; }, [&](platform::Color c) { tinted = c; }, platform::Color{1, 0.5f, 0, 0}, 1.0)
        .SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(tinted.r, 0.5f, 1e-3f);
    EXPECT_NEAR(tinted.g, 0.25f, 1e-3f);
    EXPECT_NEAR(tinted.a, 0.5f, 1e-3f);
}

class TweenObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
        // From here on the world's frames move the tweens, and no test of this fixture calls the
        // engine's Update itself.
        engine.AttachTo(world);
    }
    // Members are destroyed in reverse order, so the engine goes before the world it is attached
    // to.
    platform::World world;
    platform::TweenEngine engine;
    testing_support::FrameDriver frames{world};
};

TEST_F(TweenObjectTest, TransformTweensMoveScaleAndTurnTheObject) {
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({0, 2, 0});
    // Relative means added to the present value: 2 - 8 = -6. OutBack swings past its end on the
    // way, yet has to finish on it. The check reads the local position, which the parent's own
    // move does not touch.
    platform::MoveLocalY(engine, child, -8, 0.5).SetRelative().SetEase(Ease::OutBack);
    platform::Scale(engine, child, 2.0f, 0.5);
    platform::MoveWorld(engine, parent, {0, 0, 0}, 1.0);
    frames.RunFor(0.5);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, -6.0f, 1e-4f);
    EXPECT_EQ(child.GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    frames.RunFor(0.5);
    EXPECT_NEAR(parent.GetTransform().Position().x, 0.0f, 1e-4f);

    auto& spinner = world.CreateObject("Spinner");
    // After 1.5 turns the incremental spinner has gone on to -360 - 180 = -540, while the
    // restarting one began again from 0 and stands at -180.
    platform::RotateZBy(engine, spinner, -360, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    auto& restarting = world.CreateObject("Restarting");
    platform::RotateZBy(engine, restarting, -360, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    frames.RunFor(1.5);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, -540.0f, 1e-2f);
    EXPECT_NEAR(restarting.GetTransform().LocalEulerAngles().z, -180.0f, 1e-2f);
    EXPECT_EQ(platform::KillTweens(engine, spinner), 1);
    EXPECT_TRUE(engine.IsTweening(&restarting.GetTransform()));
}

TEST_F(TweenObjectTest, SpeedBasedMoveCoversTheDistanceAtThatSpeed) {
    auto& card = world.CreateObject("Card");
    int completes = 0;
    // The distance is taken along the straight line: 3 and 4 give 5, and at 5 a second that is one
    // second, or 60 frames. Going by the longest axis would end it earlier.
    platform::MoveLocal(engine, card, {3, 4, 0}, 5.0).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    frames.Frames(59);
    EXPECT_EQ(completes, 0);
    frames.Frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(card.GetTransform().LocalPosition(), (Vec3{3, 4, 0}));
}

// A component with one plain number to fade, so that a tween can depend on a component's lifetime
// instead of a transform's.
struct Label : platform::Component {
    float alpha = 1;
};

TEST_F(TweenObjectTest, ADestroyedTargetsTweenEndsWithoutAnyCallback) {
    auto& card = world.CreateObject("Card");
    int updates = 0, completes = 0, kills = 0;
    platform::MoveLocal(engine, card, {5, 0, 0}, 1.0)
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    auto& labelObject = world.CreateObject("Label");
    auto& label = labelObject.AddComponent<Label>();
    // Getter and setter hold the label by reference, so they must not run once it is destroyed.
    // The weak pointer given to SetLiveness is how the engine learns of that. The move above sets
    // nothing of the kind and is expected to end the same way.
    auto fade = engine.To([&label] { return label.alpha; }, [&label](float a) { label.alpha = a; }, 0.0f, 1.0)
                    .SetTarget(&label)
                    .SetLiveness(label.weak_from_this())
                    .OnKill([&] { ++kills; });
    frames.Frames(10);
    card.Destroy();
    labelObject.Destroy();
    frames.Frames(1);  // destroyed at the end of this frame
    // Taken after the frame of the destruction, because the tween may still have had its turn in
    // that frame.
    const int updatesAtDestroy = updates;
    frames.RunFor(2);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(completes, 0);
    // This is where a lost target differs from Kill, which does run the kill callback.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(fade.IsAlive());
    EXPECT_EQ(engine.KillTarget(&card.GetTransform()), 0);
    EXPECT_EQ(engine.Count(), 0u);
}

}  // namespace
