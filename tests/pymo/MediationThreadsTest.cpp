// The outside networks answer from a thread of their own: the answers still reach the zones, the waterfall
// and the mediation's listeners on the main loop, and a pass completes as it does with answers from the
// frame.

#include <gtest/gtest.h>

#include <thread>

#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/MediationWaterfall.h"

namespace {

using pymo::AdType;
using pymo::MediationNetwork;
using pymo_testing::Format;
using pymo_testing::Zone;

TEST(MediationThreads, AnswersFromAWorkerThreadReachTheMediationOnTheMainLoop) {
    pymo_testing::MediationTestProject project;
    project.Start();
    auto& backend = project.Backend();
    backend.SetDelivery(adsdk::Delivery::WorkerThread);
    for (const char* zone : {"i1", "i2"}) backend.ScriptLoads("AdUnitNet", zone, {adsdk::LoadOutcome::Ok(0.2)});
    backend.ScriptLoads("InstanceNet", "i3", {adsdk::LoadOutcome::Failed("No fill", 0.1)});
    const auto mainThread = std::this_thread::get_id();
    int offMain = 0;
    auto count = [&](auto&&...) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    };
    auto& behavior = project.Behavior();
    platform::SubscriptionSet subscriptions;
    subscriptions += behavior.OnLoaded().Subscribe(count);
    subscriptions += behavior.OnFailedLoad().Subscribe(count);

    project.Holder().SetAppInfoData(pymo_testing::AppInfo(true));
    project.Coppa().SetAge(7);
    project.Holder().SetMediationData(pymo_testing::Mediation({Format(
        AdType::Interstitial, {Zone(MediationNetwork::InstanceNet, "i3"), Zone(MediationNetwork::AdUnitNet, "i1"), Zone(MediationNetwork::AdUnitNet, "i2")})}));
    auto& waterfall = project.Controller().MediationInterstitial()->Waterfall();
    const double end = project.Now() + 20;
    while (waterfall.IsStarted() && project.Now() < end) {
        project.Frames(1);
        backend.WaitForDeliveries();  // what the worker took this frame is posted before the next one
    }
    EXPECT_FALSE(waterfall.IsStarted());
    EXPECT_EQ(waterfall.Counter(), 2);
    EXPECT_EQ(project.events.lines,
              (pymo_testing::Lines{"FailedLoad InstanceNet<i3> Interstitial No fill", "Loaded AdUnitNet<i1> Interstitial", "Loaded AdUnitNet<i2> Interstitial"}));
    EXPECT_EQ(offMain, 0);
}

}  // namespace
