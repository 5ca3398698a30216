// The waterfall: one zone at a time in priority order until two are ready, the time-out, the refusal of a
// second start, the pause of the developer tools, the desktop's gate, and a time-out and an answer that
// land in the same frame.

#include "pymo/ads/MediationWaterfall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/BuildInfo.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ScriptedZone.h"

namespace {

using pymo::AdType;
using pymo::MediationNetwork;
using pymo::mediation::MediationWaterfall;
using pymo_testing::Answer;
using pymo_testing::ScriptedInterstitialZone;
using Journal = std::vector<std::string>;

// The zone list is shared with the waterfall and every zone writes to the one journal, so the
// journal's order is the order in which the pass acted across zones.
class WaterfallTest : public ::testing::Test {
protected:
    void SetUp() override { project.Start(); }

    // The order of calls is the priority order. The returned reference lets a test change the zone
    // later; the list keeps the zone alive, so the reference ends with zones->clear().
    ScriptedInterstitialZone& AddZone(const std::string& name, Answer answer, double delay = 1,
                                      MediationNetwork network = MediationNetwork::AdUnitNet) {
        auto zone = std::make_shared<ScriptedInterstitialZone>(name, journal, project.project.world, network);
        zone->answer = answer;
        zone->delay = delay;
        zones->push_back(zone);
        return *zone;
    }
    // Made on first use, so a test can fill the list beforehand. The pass gives a zone 10 seconds
    // to answer and stops at two ready zones.
    MediationWaterfall& Waterfall() {
        if (!waterfall)
            waterfall = project.Project().Instantiate<MediationWaterfall>(zones, AdType::Interstitial, 10.0f,
                                                                          pymo::mediation::MediationWaterfallSettings{2, true});
        return *waterfall;
    }
    // Frames as the app runs them: the dispatcher's work at the top, the waterfall's tick after.
    void Frame(double seconds = testing_support::FrameDriver::kFrame) {
        project.project.world.Frame(seconds);
        Waterfall().Tick();
    }
    void RunFor(double seconds) {
        // The small tolerance below keeps a rounding remainder from adding one more frame when the
        // clock is practically at the end.
        const double end = project.Now() + seconds;
        while (project.Now() + 1e-9 < end) Frame();
    }
    [[nodiscard]] std::vector<std::string> Completions() const { return project.LogLines("Waterfall completed: Interstitial"); }

    pymo_testing::MediationTestProject project;
    Journal journal;
    std::shared_ptr<pymo::mediation::ZoneList> zones = std::make_shared<pymo::mediation::ZoneList>();
    std::shared_ptr<MediationWaterfall> waterfall;
};

TEST_F(WaterfallTest, ReadyZonesAreCountedAndThoseBeyondTheFirstTwoAreDisposedWithoutAnyLoad) {
    // Marked loaded before the start, so none of them needs a load.
    for (const char* name : {"A", "B", "C"}) AddZone(name, Answer::Loads).loaded = true;
    Waterfall().StartWaterfall();
    // A and B bring the count to two and C, though ready, is let go. No "load" entry appears.
    EXPECT_EQ(journal, (Journal{"C dispose"}));
    // With nothing to wait for, the pass ends inside StartWaterfall(), before any tick.
    EXPECT_FALSE(Waterfall().IsStarted());
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_EQ(project.LogLines("Waterfall started: Interstitial").size(), 1u);
}

TEST_F(WaterfallTest, ZonesLoadOneAfterAnotherInPriorityOrderUntilTwoAreReady) {
    AddZone("A", Answer::Fails);
    AddZone("B", Answer::Loads);
    AddZone("C", Answer::Loads);
    // D is ready from the start but last in line. It doesn't count early: the pass works through
    // A, B and C first.
    AddZone("D", Answer::Loads).loaded = true;
    Waterfall().StartWaterfall();
    EXPECT_EQ(journal, (Journal{"A load"})) << "one zone at a time";
    // A fails after one second and B is asked next; B's own answer is due at about two seconds.
    RunFor(1.5);
    EXPECT_EQ(journal, (Journal{"A load", "B load"}));
    RunFor(5);
    // B and C make two, so D is disposed of even though it was ready.
    EXPECT_EQ(journal, (Journal{"A load", "B load", "C load", "D dispose"}));
    EXPECT_FALSE(Waterfall().IsStarted());
    EXPECT_EQ(Waterfall().Counter(), 2);
}

TEST_F(WaterfallTest, AZoneThatNeverAnswersIsGivenUpAfterTheTimeOutAndItsLateAnswerIsNotCounted) {
    auto& silent = AddZone("A", Answer::Never);
    // Three seconds, so that B is still awaited when A's late answer comes and for the second
    // after it.
    AddZone("B", Answer::Loads, 3);
    AddZone("C", Answer::Loads);
    Waterfall().StartWaterfall();
    RunFor(9.9);
    EXPECT_EQ(journal, (Journal{"A load"}));
    // Takes the clock from 9.9 to 10.1 seconds, just past A's time-out.
    RunFor(0.2);
    EXPECT_EQ(journal, (Journal{"A load", "B load"}));
    silent.AnswerNow(true);  // while B is awaited
    RunFor(1);
    EXPECT_EQ(journal, (Journal{"A load", "B load"})) << "the late answer moved the waterfall on";
    // The zone itself does take the answer; only the pass ignores it.
    EXPECT_TRUE(silent.IsLoaded());
    RunFor(5);
    EXPECT_EQ(journal, (Journal{"A load", "B load", "C load"}));
    // These two are B and C. Had A's late answer counted, B would have completed the pair and C
    // would never have been asked.
    EXPECT_EQ(Waterfall().Counter(), 2);
    EXPECT_EQ(Completions().size(), 1u);
}

TEST_F(WaterfallTest, ASecondStartWhileAPassRunsIsRefusedAndChangesNothing) {
    AddZone("A", Answer::Loads);
    AddZone("B", Answer::Loads);
    Waterfall().StartWaterfall();
    // Refused with a log line; the running pass keeps its place, so A isn't asked a second time.
    Waterfall().StartWaterfall();
    EXPECT_EQ(journal, (Journal{"A load"}));
    EXPECT_EQ(project.LogLines("DEBUG_ADS: Waterfall not started: Interstitial, already in process").size(), 1u);
    RunFor(5);
    EXPECT_EQ(journal, (Journal{"A load", "B load"}));
    EXPECT_EQ(Completions().size(), 1u);
}

TEST_F(WaterfallTest, APausedPassNeitherLoadsNorCompletesAndGoesOnOnceTheStateIsBack) {
    AddZone("A", Answer::Loads);
    AddZone("B", Answer::Never);
    AddZone("C", Answer::Loads);
    Waterfall().StartWaterfall();
    // The state goes off while A's load is under way, so the answer arrives during the pause.
    project.Controller().SetWaterfallState(false);
    RunFor(30);  // A answers, and nothing follows
    EXPECT_EQ(journal, (Journal{"A load"}));
    EXPECT_TRUE(Waterfall().IsStarted());
    // A's answer is still counted; the pause holds back only the next step.
    EXPECT_EQ(Waterfall().Counter(), 1);
    EXPECT_TRUE(Completions().empty());

    project.Controller().SetWaterfallState(true);
    RunFor(0.1);
    EXPECT_EQ(journal, (Journal{"A load", "B load"}));
    project.Controller().SetWaterfallState(false);
    // Three times the time-out, yet B is given up only once the state is back.
    RunFor(30);  // B's time runs out while paused
    EXPECT_EQ(journal, (Journal{"A load", "B load"}));
    project.Controller().SetWaterfallState(true);
    // C is asked straight away and answers a second later, making two with A and completing the
    // pass.
    RunFor(2);
    EXPECT_EQ(journal, (Journal{"A load", "B load", "C load"}));
    EXPECT_EQ(Completions().size(), 1u);
}

TEST_F(WaterfallTest, OffThePhoneOnlyTheBackFillNetworkLoads) {
    struct Case {
        platform::RuntimePlatform platform;
        Journal loads;
    };
    const std::vector<Case> cases = {
        {platform::RuntimePlatform::Android, {"A load", "B load"}},
        {platform::RuntimePlatform::LinuxEditor, {"B load"}},
        {platform::RuntimePlatform::LinuxPlayer, {"B load"}},
    };
    // Each case gets its own project, because the platform has to be set before the project
    // starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        pymo_testing::MediationTestProject desktop;
        desktop.project.buildInfo.platform = c.platform;
        desktop.Start();
        Journal loads;
        auto list = std::make_shared<pymo::mediation::ZoneList>();
        list->push_back(std::make_shared<ScriptedInterstitialZone>("A", loads, desktop.project.world, MediationNetwork::AdUnitNet));
        list->push_back(std::make_shared<ScriptedInterstitialZone>("B", loads, desktop.project.world, MediationNetwork::CrosspromoBackFill));
        auto ownWaterfall = desktop.Project().Instantiate<MediationWaterfall>(list, AdType::Interstitial, 10.0f,
                                                                               pymo::mediation::MediationWaterfallSettings{2, true});
        ownWaterfall->StartWaterfall();
        // Driven by hand, since the fixture's RunFor() moves the fixture's project and waterfall,
        // not these.
        for (int i = 0; i < 300; ++i) {
            desktop.Frames(1);
            ownWaterfall->Tick();
        }
        EXPECT_EQ(loads, c.loads);
        // On Linux only B can become ready, so the pass ends by running out of zones, short of the
        // two it wants.
        EXPECT_FALSE(ownWaterfall->IsStarted());
    }
}

// The answer reaches the zone in the same frame as its time runs out: the pass moves on by one zone, once.
TEST_F(WaterfallTest, ATimeOutAndAnAnswerInTheSameFrameAdvanceThePassOnce) {
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads ? "an answer that loads" : "an answer that fails");
        // Each round starts afresh: the list is emptied in place, and dropping the waterfall makes
        // Waterfall() build a new one. `late` is taken anew as well, because the old zone goes
        // with the list.
        journal.clear();
        zones->clear();
        waterfall.reset();
        auto& late = AddZone("A", Answer::Never);
        // Two seconds, so B is still loading at the first check, half a second after the time-out.
        AddZone("B", Answer::Loads, 2);
        AddZone("C", Answer::Loads, 2);
        Waterfall().StartWaterfall();
        const double start = project.Now();
        while (project.Now() - start < 9.9) Frame();
        // Posted rather than called, so the answer runs at the top of the next frame, ahead of the
        // waterfall's tick.
        project.Dispatcher().Post([&late, loads] { late.AnswerNow(loads); });
        // One long frame carries the clock from about 9.9 to about 10.15 seconds, over the
        // 10-second limit.
        Frame(0.25);  // the answer at the top of the frame, the time-out in its tick
        RunFor(0.5);
        // If the answer and the time-out each moved the pass on, C would already be loading here.
        EXPECT_EQ(journal, (Journal{"A load", "B load"}));
        RunFor(10);
        // An answer that loads counts A, so B completes the two and C isn't needed. After a
        // failure the two are B and C.
        const Journal expected = loads ? Journal{"A load", "B load"} : Journal{"A load", "B load", "C load"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(Waterfall().Counter(), 2);
        EXPECT_FALSE(Waterfall().IsStarted());
    }
}

TEST_F(WaterfallTest, AWaterfallWithoutZonesCompletesAtOnceAndAnIdleOneGivesUpOnNothing) {
    // The first tick builds the waterfall, then twice the time-out passes with no pass started,
    // and nothing is logged.
    RunFor(20);
    EXPECT_TRUE(project.LogLines("Waterfall").empty());
    Waterfall().StartWaterfall();
    // An empty list completes within the start call, with no zone ready.
    EXPECT_EQ(Completions().size(), 1u);
    EXPECT_FALSE(Waterfall().IsStarted());
}

}  // namespace
