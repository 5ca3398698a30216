// Network 13 over its stand-in library: its start in the id-addressed mode, the pause state passed on, and
// process-wide callbacks that reach only the zone whose instance id they name exactly.

#include "pymo/ads/adapters/InstanceNetAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "pymo/NetworkTestProject.h"

namespace {

using pymo::mediation::InstanceNetAdapter;
using pymo::mediation::InstanceNetInterstitialZone;
using pymo::mediation::InstanceNetRewardZone;
using Lines = std::vector<std::string>;

constexpr std::string_view kNetwork = "InstanceNet";

class InstanceNetTest : public ::testing::Test {
protected:
    pymo_testing::NetworkTestProject<InstanceNetAdapter> network;
};

TEST_F(InstanceNetTest, TheLibraryStartsWithTheAppKeyAndHearsTheAppsPauseState) {
    network.StartAdapter();
    network.project.project.world.SendApplicationPause(true);
    network.project.project.world.SendApplicationPause(false);
    EXPECT_EQ(network.Calls(kNetwork), (Lines{"validate integration", "initialise instance-key interstitial rewardedvideo", "application paused true",
                                              "application paused false"}));
}

// Zones "video" and "video-long": callbacks for the longer id belong to its zone alone, so a rewarded ad of
// one zone pays out once.
TEST_F(InstanceNetTest, CallbacksReachOnlyTheZoneWhoseInstanceIdTheyNameExactly) {
    // One id is the beginning of the other, so matching by prefix would reach both zones. The
    // short ones are never loaded, and any loaded state on them would come from a callback meant
    // for the long id.
    auto shortReward = network.MakeZone<InstanceNetRewardZone>("video");
    auto longReward = network.MakeZone<InstanceNetRewardZone>("video-long");
    auto shortInterstitial = network.MakeZone<InstanceNetInterstitialZone>("video");
    auto longInterstitial = network.MakeZone<InstanceNetInterstitialZone>("video-long");
    longReward->Load();
    longInterstitial->Load();
    network.project.RunFor(1.5);
    // The two equal lines come from two zones, the rewarded one and the interstitial, which share
    // the id.
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad video-long", "OnLoad video-long"}));
    EXPECT_FALSE(shortReward->IsLoaded());
    EXPECT_FALSE(shortInterstitial->IsLoaded());
    // Drops the events of the loads, so the next comparison holds the show alone.
    network.project.events.Take();

    longReward->Show("");
    network.project.RunFor(6);
    EXPECT_EQ(network.project.events.Take(),
              (Lines{"Showed InstanceNet<video-long> Rewarded", "Reward InstanceNet<video-long> []", "Closed InstanceNet<video-long> Rewarded"}));
    longInterstitial->Show("");
    network.project.RunFor(6);
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed InstanceNet<video-long> Interstitial", "Closed InstanceNet<video-long> Interstitial"}));
}

TEST_F(InstanceNetTest, AnInterstitialIsUnloadedFromItsShowAndAFailedLoadCarriesTheErrorsDescription) {
    // The first load succeeds and the second fails, which lets a single zone go through both
    // outcomes.
    network.project.Backend().ScriptLoads(kNetwork, "i", {adsdk::LoadOutcome::Ok(), adsdk::LoadOutcome::Failed("No fill")});
    auto zone = network.MakeZone<InstanceNetInterstitialZone>("i");
    zone->Load();
    EXPECT_TRUE(zone->IsLoadingInProgress());
    network.project.RunFor(1.5);
    EXPECT_TRUE(zone->IsLoaded());
    zone->Show("");
    // Checked before the clock moves, so it is the call to Show that unloads the zone, not the
    // later close.
    EXPECT_FALSE(zone->IsLoaded());
    network.project.RunFor(6);
    network.project.events.Take();
    zone->Load();
    network.project.RunFor(1.5);
    EXPECT_EQ(network.project.events.Take(), (Lines{"FailedLoad InstanceNet<i> Interstitial No fill"}));
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad i", "OnFailedLoad i"}));
    // A failure must also end the loading state, not only a success.
    EXPECT_FALSE(zone->IsLoadingInProgress());
}

TEST_F(InstanceNetTest, ALoadedRewardedZoneStartsNoSecondLoad) {
    auto zone = network.MakeZone<InstanceNetRewardZone>("r");
    zone->Load();
    network.project.RunFor(1.5);
    zone->Load();
    network.project.RunFor(1.5);
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad r"}));
    const auto calls = network.Calls(kNetwork);
    // One OnLoad line alone could hide a repeated request, so the library's call list is counted
    // too: the second Load must not reach it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "rewarded video load r"), 1);
}

}  // namespace
