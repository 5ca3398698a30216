// The stand-in networks' backend: scripted answers on the app's clock, a show's timeline, the list of ads
// on screen, and objects that hear nothing once destroyed or dropped.

#include "pymo/ads/sdk/FakeAdBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pymo/MediationTestProject.h"
#include "pymo/ads/sdk/AdUnitNetSdk.h"

namespace {

using adsdk::LoadOutcome;
using adsdk::ShowEventKind;
using Lines = std::vector<std::string>;

class FakeAdBackendTest : public ::testing::Test {
protected:
    void SetUp() override { project.Start(); }
    adsdk::FakeAdBackend& Backend() { return project.Backend(); }
    // Asks for a load and notes its answer with the app time it came at.
    void Load(const std::string& zone) {
        Backend().Load("Net", zone, [this, zone](const LoadOutcome& outcome) {
            answers.push_back(zone + (outcome.kind == LoadOutcome::Kind::Succeed ? " ok" : " failed " + outcome.message));
        });
    }

    pymo_testing::MediationTestProject project;
    Lines answers;
};

TEST_F(FakeAdBackendTest, LoadsTakeTheirZonesScriptInOrderAndTheLastOutcomeRepeats) {
    // The three loads of "z" below take the failure at 0.5, the success at 2, and then that
    // success again because the script has run out.
    Backend().ScriptLoads("Net", "z", {LoadOutcome::Failed("No fill", 0.5), LoadOutcome::Ok(2)});
    Backend().ScriptLoads("Net", "quiet", {LoadOutcome::Silent()});
    for (const char* zone : {"z", "z", "z", "quiet", "other"}) Load(zone);
    project.RunFor(0.6);
    EXPECT_EQ(answers, (Lines{"z failed No fill"}));
    project.RunFor(0.6);
    EXPECT_EQ(answers, (Lines{"z failed No fill", "other ok"})) << "an unscripted zone loads after a second";
    // The clock now stands at 2.2, past the two successes due at 2.
    project.RunFor(1);
    EXPECT_EQ(answers, (Lines{"z failed No fill", "other ok", "z ok", "z ok"}));
    project.RunFor(60);
    EXPECT_EQ(answers.size(), 4u) << "a silent outcome never answers";
    // The silent load must not leave a pending entry behind either.
    EXPECT_EQ(Backend().ScheduledCount(), 0u);
}

TEST_F(FakeAdBackendTest, ADestroyedOrDroppedObjectHearsNothingButItsAdStaysOnScreenUntilTheTimelineCloses) {
    adsdk::adunitnet::MobileAds sdk(Backend());
    Lines heard;
    auto destroyed = adsdk::adunitnet::InterstitialAd::Create(sdk, "destroyed");
    auto subscription = destroyed->OnAdLoaded.Subscribe([&] { heard.push_back("destroyed loaded"); });
    destroyed->LoadAd({});
    // Destroyed before any time passes, so its load answer is still due when the object goes.
    destroyed->Destroy();

    Backend().ScriptShow("AdUnitNet", "shown", {{ShowEventKind::Opened, 0, {}}, {ShowEventKind::Closed, 3, {}}});
    auto shown = adsdk::adunitnet::InterstitialAd::Create(sdk, "shown");
    shown->LoadAd({});
    // Outlasts the one second that an unscripted load takes.
    project.RunFor(1.5);
    ASSERT_TRUE(shown->IsLoaded());
    auto closed = shown->OnAdClosed.Subscribe([&] { heard.push_back("shown closed"); });
    shown->Show();
    project.RunFor(1);
    ASSERT_EQ(Backend().OnScreen().size(), 1u);
    EXPECT_EQ(Backend().OnScreen().front().zone, "shown");
    shown.reset();  // the app dropped the object; the ad runs its course
    // The object went one second into the show; three more pass the scripted close at 3.
    project.RunFor(3);
    EXPECT_TRUE(Backend().OnScreen().empty());
    EXPECT_TRUE(heard.empty()) << ::testing::PrintToString(heard);
    destroyed->Show();
    EXPECT_EQ(Backend().CallsOf("AdUnitNet").back(), "interstitial show destroyed after its destroy");
}

}  // namespace
