// Network 11 over its stand-in library: the banner's size per device class, its two views, the release of
// a closed interstitial, the order of a reward and its close, a zone without an id, and a zone whose ad is
// on screen, which no load may replace.

#include "pymo/ads/adapters/AdUnitNetAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DeviceInfo.h"
#include "platform/Device.h"
#include "platform/Screen.h"
#include "pymo/NetworkTestProject.h"

namespace {

using pymo::mediation::AdUnitNetAdapter;
using pymo::mediation::AdUnitNetBannerZone;
using pymo::mediation::AdUnitNetInterstitialZone;
using pymo::mediation::AdUnitNetRewardZone;
using Lines = std::vector<std::string>;

constexpr std::string_view kNetwork = "AdUnitNet";

class AdUnitNetTest : public ::testing::Test {
protected:
    // Looks for the phrase that marks a call on a destroyed ad. An empty list passes too, so the
    // answer means something only in a test that has recorded calls.
    bool NoCallAfterADestroy() {
        const auto calls = network.Calls(kNetwork);
        return std::none_of(calls.begin(), calls.end(), [](const std::string& call) { return call.find("after its destroy") != std::string::npos; });
    }
    [[nodiscard]] std::size_t OnScreen() { return network.project.Backend().OnScreen().size(); }

    pymo_testing::NetworkTestProject<AdUnitNetAdapter> network;
};

TEST_F(AdUnitNetTest, TheAdapterStartsTheLibraryAndNamesItsEventsAfterTheNetwork) {
    auto& adapter = network.StartAdapter();
    // The whole list is compared, so the background-pause setting must reach the library before it
    // is initialised, with no other call around them.
    EXPECT_EQ(network.Calls(kNetwork), (Lines{"pause app on background true", "initialise"}));
    EXPECT_EQ(network.project.LogLines("DEBUG_ADS: Adapter initiating: AdUnitNet").size(), 1u);
    // Without a zone the name stands alone. With one, the id follows in angle brackets, the same
    // form that the event lines below carry.
    EXPECT_EQ(adapter.GetZoneIdString(nullptr), "AdUnitNet");
    const pymo::mediation::MediationZoneDataProxy zone{pymo::MediationNetwork::AdUnitNet, "z"};
    EXPECT_EQ(adapter.GetZoneIdString(&zone), "AdUnitNet<z>");
}

TEST_F(AdUnitNetTest, TheBannerIsTheLeaderboardOnATabletAndTheStandardBannerOnAPhone) {
    struct Case {
        platform::DeviceClass device;
        const char* created;
    };
    for (const auto& c : {Case{platform::DeviceClass::Tablet, "banner create b 728x90 bottom"},
                          Case{platform::DeviceClass::Phone, "banner create b 320x50 bottom"}}) {
        SCOPED_TRACE(c.created);
        // The device parts are built before the project and, being locals, are destroyed after it.
        // The fixture's own project plays no part here, because each case needs a device class of
        // its own.
        platform::Screen screen;
        platform::Device device(screen, {std::nullopt, c.device});
        framework::DeviceInfo info(device);
        pymo_testing::NetworkTestProject<AdUnitNetAdapter> one;
        one.MakeZone<AdUnitNetBannerZone>("b")->Load();
        // No time has been run since Load, so the banner is created, with its size already chosen,
        // inside that call.
        EXPECT_TRUE(one.Called(kNetwork, c.created));
    }
}

TEST_F(AdUnitNetTest, AShownBannerLeavesTheZoneUnloadedAndAHiddenOneIsDestroyedForGood) {
    auto zone = network.MakeZone<AdUnitNetBannerZone>("b");
    zone->Load();
    EXPECT_TRUE(zone->IsLoadingInProgress());
    network.project.RunFor(1.5);
    EXPECT_TRUE(zone->IsLoaded());
    EXPECT_FALSE(zone->IsLoadingInProgress());
    EXPECT_EQ(OnScreen(), 0u) << "a loaded banner waits hidden";
    EXPECT_EQ(network.project.events.Take(), (Lines{"Loaded AdUnitNet<b> Banner"}));
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad b"}));

    zone->Show();
    // Showing moves the waiting view to the screen and leaves the zone with nothing loaded,
    // although a banner is visible. The zone can then load the next one behind it.
    EXPECT_FALSE(zone->IsLoaded());
    EXPECT_EQ(OnScreen(), 1u);
    zone->Show();  // nothing waiting
    const auto calls = network.Calls(kNetwork);
    // The second Show found nothing waiting and must not have reached the library, so the count
    // stays at one.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "banner show b"), 1);

    // A pause can be undone: the views on screen go from 1 to 0 and back to 1. Hide cannot,
    // because it destroys the view.
    zone->Pause(true);
    EXPECT_EQ(OnScreen(), 0u);
    zone->Pause(false);
    EXPECT_EQ(OnScreen(), 1u);
    zone->Hide();
    EXPECT_EQ(OnScreen(), 0u);
    EXPECT_TRUE(network.Called(kNetwork, "banner destroy b"));
    // The view on screen is gone: nothing may reach it again.
    zone->Pause(false);
    zone->Hide();
    EXPECT_EQ(OnScreen(), 0u);
    EXPECT_TRUE(NoCallAfterADestroy()) << ::testing::PrintToString(network.Calls(kNetwork));
}

TEST_F(AdUnitNetTest, AFailedLoadReachesTheMediationWithItsErrorBeforeTheWaterfall) {
    // Scripts the result of the load for id "i", so that it ends in an error instead of an ad.
    network.project.Backend().ScriptLoads(kNetwork, "i", {adsdk::LoadOutcome::Failed("No fill")});
    auto zone = network.MakeZone<AdUnitNetInterstitialZone>("i");
    Lines seenFirst;
    // Copies the event lines at the moment the zone's own signal fires. Looking only after the run
    // could not tell which of the two came first.
    auto subscription = zone->OnFailedLoad().Subscribe([&] { seenFirst = network.project.events.lines; });
    zone->Load();
    network.project.RunFor(1.5);
    EXPECT_EQ(seenFirst, (Lines{"FailedLoad AdUnitNet<i> Interstitial No fill"}));
    EXPECT_FALSE(zone->IsLoaded());
    EXPECT_FALSE(zone->IsLoadingInProgress());
    // A failed ad is destroyed as well, so the zone keeps nothing from the attempt.
    EXPECT_TRUE(network.Called(kNetwork, "interstitial destroy i"));
}

TEST_F(AdUnitNetTest, AClosedInterstitialIsReleasedBeforeItsCloseIsReported) {
    auto zone = network.MakeZone<AdUnitNetInterstitialZone>("i");
    zone->Load();
    network.project.RunFor(1.5);
    ASSERT_TRUE(zone->IsLoaded());
    // Drops the line of the load, so that the Take after the show holds only the show and the
    // close.
    network.project.events.Take();
    bool releasedAtClose = false;
    // Samples the state inside the close event. Once the run is over the ad is released either
    // way, and a release that came too late would go unnoticed.
    auto subscription = network.project.Behavior().OnClosed().Subscribe(
        [&](const std::string&, pymo::AdType) { releasedAtClose = network.Called(kNetwork, "interstitial destroy i") && !zone->IsLoaded(); });
    zone->Show("tag");
    network.project.RunFor(6);
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed AdUnitNet<i> Interstitial", "Closed AdUnitNet<i> Interstitial"}));
    EXPECT_TRUE(releasedAtClose);
}

TEST_F(AdUnitNetTest, ARewardedAdThatPaysOutReportsTheRewardBeforeItsClose) {
    auto zone = network.MakeZone<AdUnitNetRewardZone>("r");
    zone->Load();
    network.project.RunFor(1.5);
    network.project.events.Take();
    zone->Show("tag");
    network.project.RunFor(6);
    // The list is compared in order, so a reward that arrived after the close would fail here. The
    // brackets of the reward line are empty in this case.
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed AdUnitNet<r> Rewarded", "Reward AdUnitNet<r> []", "Closed AdUnitNet<r> Rewarded"}));
    EXPECT_FALSE(zone->IsLoaded());
}

// The caching pass comes round while the ad is on screen: the zone reports busy, refuses a new load, and
// its reward and close still arrive.
TEST_F(AdUnitNetTest, AZoneWhoseAdIsOnScreenIsBusyUntilItClosesAndKeepsItsEvents) {
    auto interstitial = network.MakeZone<AdUnitNetInterstitialZone>("i");
    auto reward = network.MakeZone<AdUnitNetRewardZone>("r");
    interstitial->Load();
    reward->Load();
    network.project.RunFor(1.5);
    network.project.events.Take();
    interstitial->Show("");
    reward->Show("");
    // One second into the show both ads are still up. The zones report loading in progress
    // although nothing loads, and that keeps a caller which checks the flag from asking again.
    network.project.RunFor(1);
    EXPECT_TRUE(interstitial->IsLoadingInProgress());
    EXPECT_TRUE(reward->IsLoadingInProgress());
    interstitial->Load();
    reward->Load();
    const auto calls = network.Calls(kNetwork);
    // Each count covers both Load calls. A second create would mean that the ad on screen had been
    // replaced and its remaining events lost.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "interstitial create i"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "rewarded create r"), 1);
    // With the second already run this makes six since the shows, the same span in which the tests
    // above see an ad close.
    network.project.RunFor(5);
    const auto lines = network.project.events.Take();
    // Looks for each line on its own, because two ads are running and the order between their
    // events is not fixed here.
    for (const char* line : {"Closed AdUnitNet<i> Interstitial", "Reward AdUnitNet<r> []", "Closed AdUnitNet<r> Rewarded"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_FALSE(interstitial->IsLoadingInProgress());
    EXPECT_FALSE(reward->IsLoadingInProgress());
}

TEST_F(AdUnitNetTest, AZoneWithoutAnIdLogsItsRedLineOnEveryLoadAndRaisesNothing) {
    auto banner = network.MakeZone<AdUnitNetBannerZone>("");
    auto interstitial = network.MakeZone<AdUnitNetInterstitialZone>("");
    auto reward = network.MakeZone<AdUnitNetRewardZone>("");
    for (int i = 0; i < 2; ++i) {
        banner->Load();
        interstitial->Load();
        reward->Load();
    }
    // Gives a late load result time to arrive, so that the empty lists below cover delayed events
    // too.
    network.project.RunFor(3);
    // Two rounds of loads give two lines for each zone, so the message is not held back after its
    // first use.
    EXPECT_EQ(network.project.LogLines("AdUnitNetBanner zone id IsNullOrEmpty").size(), 2u);
    EXPECT_EQ(network.project.LogLines("AdUnitNetIntestitial zone id IsNullOrEmpty").size(), 2u);
    EXPECT_EQ(network.project.LogLines("AdUnitNetReward zone id IsNullOrEmpty").size(), 2u);
    EXPECT_TRUE(network.zoneLines.empty());
    EXPECT_TRUE(network.project.events.lines.empty());
    // Only the start-up calls are there: six loads added nothing to what the library was asked to
    // do.
    EXPECT_EQ(network.Calls(kNetwork), (Lines{"pause app on background true", "initialise"}));
}

}  // namespace
