// Network 10 over its stand-in library, where it differs from network 11: the consent answer at start,
// the fixed banner size, an interstitial that reports its close as soon as it is on screen, and a rewarded
// ad that reports its close only after a reward.

#include "pymo/ads/adapters/BlockNetAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DeviceInfo.h"
#include "platform/Device.h"
#include "platform/Screen.h"
#include "pymo/NetworkTestProject.h"

namespace {

using pymo::mediation::BlockNetAdapter;
using pymo::mediation::BlockNetBannerZone;
using pymo::mediation::BlockNetInterstitialZone;
using pymo::mediation::BlockNetRewardZone;
using Lines = std::vector<std::string>;
using adsdk::ShowEventKind;

constexpr std::string_view kNetwork = "BlockNet";

class BlockNetTest : public ::testing::Test {
protected:
    // Returns a zone whose load has finished. The run of 1.5 leaves time for the load to be
    // answered, and Take then discards its events, so a test sees only what its own show causes.
    template <class Zone>
    std::shared_ptr<Zone> Loaded(const std::string& zoneId) {
        auto zone = network.MakeZone<Zone>(zoneId);
        zone->Load();
        network.project.RunFor(1.5);
        network.project.events.Take();
        return zone;
    }

    pymo_testing::NetworkTestProject<BlockNetAdapter> network;
};

TEST_F(BlockNetTest, TheLibraryIsToldTheConsentAnswerAndNeedsNoInitialiseCall) {
    for (const bool consent : {false, true}) {
        // Each answer gets its own project, because the consent has to be in place before the
        // adapter starts.
        pymo_testing::NetworkTestProject<BlockNetAdapter> one;
        one.project.consent.result = consent;
        one.StartAdapter();
        // The list is compared whole, so an additional initialise call would fail the test as
        // well.
        EXPECT_EQ(one.Calls(kNetwork), (Lines{consent ? "consent true" : "consent false"}));
    }
}

TEST_F(BlockNetTest, TheBannerIsAlwaysTheStandardSizeAtTheBottomCentre) {
    platform::Screen screen;
    platform::Device device(screen, {std::nullopt, platform::DeviceClass::Tablet});
    framework::DeviceInfo info(device);
    auto zone = Loaded<BlockNetBannerZone>("b");
    EXPECT_TRUE(network.Called(kNetwork, "banner create b 320x50 bottom centre"));
    EXPECT_TRUE(zone->IsLoaded());
    zone->Show();
    // Once shown, the banner no longer counts as loaded.
    EXPECT_FALSE(zone->IsLoaded());
    zone->Hide();
    // Ending a pause after the banner was hidden must not bring it back on screen.
    zone->Pause(false);
    EXPECT_TRUE(network.project.Backend().OnScreen().empty());
    const auto calls = network.Calls(kNetwork);
    // The library marks calls made on an object already destroyed. None may appear after the hide
    // and the unpause.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.find("after its destroy") != std::string::npos; }));
}

TEST_F(BlockNetTest, TheInterstitialReportsItsCloseAsSoonAsItIsOnScreenAndIsReleased) {
    auto zone = Loaded<BlockNetInterstitialZone>("i");
    zone->Show("tag");
    network.project.RunFor(0.5);
    // Both events arrive within half a unit of time, although the ad itself may still be on
    // screen.
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed BlockNet<i> Interstitial", "Closed BlockNet<i> Interstitial"}));
    EXPECT_TRUE(network.Called(kNetwork, "interstitial destroy i"));
    EXPECT_FALSE(zone->IsLoadingInProgress());
    // Leaves time for later callbacks of the same ad, such as its real close, which must not be
    // reported a second time.
    network.project.RunFor(6);
    EXPECT_TRUE(network.project.events.lines.empty()) << "nothing after the release";
}

TEST_F(BlockNetTest, ARewardedAdReportsTheRewardThenItsCloseAndADismissalWithoutRewardReportsNothing) {
    auto paid = Loaded<BlockNetRewardZone>("paid");
    paid->Show("");
    network.project.RunFor(6);
    // The close comes after the reward, and the empty tag of the show appears as empty brackets.
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed BlockNet<paid> Rewarded", "Reward BlockNet<paid> []", "Closed BlockNet<paid> Rewarded"}));

    // This script opens the ad and closes it at 2 with no reward in between, the case in which the
    // zone stays silent about the close.
    network.project.Backend().ScriptShow(kNetwork, "skipped", {{ShowEventKind::Opened, 0, {}}, {ShowEventKind::Closed, 2, {}}});
    auto skipped = Loaded<BlockNetRewardZone>("skipped");
    skipped->Show("");
    // The loading flag also covers the time on screen, which keeps a new load from starting under
    // a running ad.
    EXPECT_TRUE(skipped->IsLoadingInProgress()) << "busy while on screen";
    // Runs past the scripted close at 2, so the missing Closed line is not just a matter of time.
    network.project.RunFor(3);
    EXPECT_EQ(network.project.events.Take(), (Lines{"Showed BlockNet<skipped> Rewarded"}));
    EXPECT_FALSE(skipped->IsLoadingInProgress()) << "free to load again once dismissed";
    // A silent dismissal must still leave the zone usable, so a second load has to complete.
    skipped->Load();
    network.project.RunFor(1.5);
    EXPECT_TRUE(skipped->IsLoaded());
}

TEST_F(BlockNetTest, AFailedShowReleasesTheRewardedAdAndAFailedLoadReleasesOnlyThatZonesObject) {
    // The failure is scripted for the show alone, so the helper can still load the ad first.
    network.project.Backend().ScriptShow(kNetwork, "r", {{ShowEventKind::FailedToShow, 0, "Ad expired"}});
    auto reward = Loaded<BlockNetRewardZone>("r");
    reward->Show("");
    network.project.RunFor(0.5);
    EXPECT_EQ(network.project.events.Take(), (Lines{"FailedShowed BlockNet<r> Rewarded"}));
    EXPECT_TRUE(network.Called(kNetwork, "rewarded destroy r"));
    EXPECT_FALSE(reward->IsLoadingInProgress());

    // This zone is made by hand because the helper would throw away the failed load's event, which
    // is checked here.
    network.project.Backend().ScriptLoads(kNetwork, "i", {adsdk::LoadOutcome::Failed("No fill")});
    auto interstitial = network.MakeZone<BlockNetInterstitialZone>("i");
    interstitial->Load();
    network.project.RunFor(1.5);
    EXPECT_EQ(network.project.events.Take(), (Lines{"FailedLoad BlockNet<i> Interstitial No fill"}));
    EXPECT_FALSE(network.Called(kNetwork, "interstitial destroy i")) << "a failed interstitial load keeps its object";
}

TEST_F(BlockNetTest, AZoneWithoutAnIdLogsItsRedLineOnEveryLoadAndRaisesNothing) {
    auto banner = network.MakeZone<BlockNetBannerZone>("");
    auto interstitial = network.MakeZone<BlockNetInterstitialZone>("");
    auto reward = network.MakeZone<BlockNetRewardZone>("");
    // Loading twice shows that the message is repeated on each attempt and not limited to the
    // first.
    for (int i = 0; i < 2; ++i) {
        banner->Load();
        interstitial->Load();
        reward->Load();
    }
    // Gives a delayed event time to turn up before the lists are checked for being empty.
    network.project.RunFor(3);
    for (const char* line : {"BlockNetBanner zone id IsNullOrEmpty", "BlockNetInterstitial zone id IsNullOrEmpty", "BlockNetReward zone id IsNullOrEmpty"})
        EXPECT_EQ(network.project.LogLines(line).size(), 2u) << line;
    EXPECT_TRUE(network.zoneLines.empty());
    EXPECT_TRUE(network.project.events.lines.empty());
}

}  // namespace
