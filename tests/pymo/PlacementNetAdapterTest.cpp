// Network 12 over its stand-in library: its start with the app's game id and the consent metadata, its one
// banner slot shared by every banner zone, and placement callbacks matched whatever their letter case.

#include "pymo/ads/adapters/PlacementNetAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pymo/NetworkTestProject.h"

namespace {

using pymo::mediation::PlacementNetAdapter;
using pymo::mediation::PlacementNetBannerZone;
using pymo::mediation::PlacementNetInterstitialZone;
using pymo::mediation::PlacementNetRewardZone;
using Lines = std::vector<std::string>;
using adsdk::ShowEventKind;

constexpr std::string_view kNetwork = "PlacementNet";

class PlacementNetTest : public ::testing::Test {
protected:
    // Lists the zone ids of whatever the backend has on screen, without filtering by kind, so an
    // empty result means that nothing is shown.
    [[nodiscard]] std::vector<std::string> ShownBanners() {
        std::vector<std::string> zones;
        for (const auto& ad : network.project.Backend().OnScreen()) zones.push_back(ad.zone);
        return zones;
    }

    pymo_testing::NetworkTestProject<PlacementNetAdapter> network;
};

TEST_F(PlacementNetTest, TheLibraryStartsWithTheGameIdAndTheConsentAnswerOnlyWhenTheDataHasAnId) {
    // The answer has to be there before the adapter starts, because the start passes it to the
    // library.
    network.project.consent.result = true;
    network.StartAdapter();
    // The order is part of the check: the consent metadata goes in before the library is
    // initialised.
    EXPECT_EQ(network.Calls(kNetwork), (Lines{"banner position bottom centre", "metadata gdpr consent=True",
                                              "initialise placement-game test mode false per-placement loading true"}));

    // Two ways to have no id: a record whose id is empty, and no record for this network at all
    // (the null case).
    for (const char* appId : std::initializer_list<const char*>{"", nullptr}) {
        auto keys = pymo_testing::EveryNetworksKeys();
        if (appId)
            keys.PlacementNetAdapterData->AppId = appId;
        else
            keys.PlacementNetAdapterData.reset();
        pymo_testing::NetworkTestProject<PlacementNetAdapter> noId(keys);
        noId.StartAdapter();
        EXPECT_TRUE(noId.Calls(kNetwork).empty());
        // The start is still logged, so what the missing id holds back is the calls to the
        // library, not the attempt.
        EXPECT_EQ(noId.project.LogLines("Adapter initiating: PlacementNet").size(), 1u);
    }
}

TEST_F(PlacementNetTest, TheNetworkLoadsOneBannerAtATimeAndTheSlotHoldsTheLastOneLoaded) {
    auto first = network.MakeZone<PlacementNetBannerZone>("first");
    auto second = network.MakeZone<PlacementNetBannerZone>("second");
    first->Load();
    second->Load();  // the first one's load is under way
    // The flag belongs to the adapter, not to a zone: one zone's load blocks the loads of all
    // banner zones until it is answered.
    EXPECT_TRUE(network.adapter->IsAnyBannerLoadStarted());
    network.project.RunFor(1.5);
    EXPECT_TRUE(first->IsLoaded());
    // The refused load isn't queued; `second` stays unloaded until someone calls Load() again.
    EXPECT_FALSE(second->IsLoaded());
    EXPECT_FALSE(network.adapter->IsAnyBannerLoadStarted());
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad first"})) << "the refused load raises nothing";

    // Once that load has answered, a later pass loads the other zone, whose banner takes the slot.
    second->Load();
    network.project.RunFor(1.5);
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_FALSE(first->IsLoaded()) << "its banner left the slot";
    // The slot now holds the other zone's banner, so this must show neither of them.
    first->Show();
    EXPECT_TRUE(ShownBanners().empty());

    second->Show();
    EXPECT_EQ(ShownBanners(), (Lines{"second"}));
    // Pausing takes the banner off screen but keeps it in the slot, so ending the pause brings it
    // back without a load. Hide() below destroys it, and a later Show() has nothing to show.
    second->Pause(true);
    EXPECT_TRUE(ShownBanners().empty());
    second->Pause(false);
    EXPECT_EQ(ShownBanners(), (Lines{"second"}));
    second->Hide();
    EXPECT_TRUE(ShownBanners().empty());
    EXPECT_FALSE(second->IsLoaded()) << "its banner was destroyed";
    second->Show();
    EXPECT_TRUE(ShownBanners().empty());
}

TEST_F(PlacementNetTest, AnotherZonesFailedLoadLeavesTheBannerOnScreen) {
    network.project.Backend().ScriptLoads(kNetwork, "failing", {adsdk::LoadOutcome::Failed("No fill")});
    auto shown = network.MakeZone<PlacementNetBannerZone>("shown");
    auto failing = network.MakeZone<PlacementNetBannerZone>("failing");
    shown->Load();
    network.project.RunFor(1.5);
    shown->Show();
    failing->Load();
    network.project.RunFor(1.5);
    // The failure is reported to the listeners even though the banner on screen stays untouched.
    EXPECT_EQ(network.project.events.Take().back(), "FailedLoad PlacementNet<failing> Banner No fill");
    EXPECT_EQ(ShownBanners(), (Lines{"shown"}));
    EXPECT_TRUE(shown->IsLoaded());
    EXPECT_FALSE(network.adapter->IsAnyBannerLoadStarted());

    // With no other banner in the slot, a zone's failure clears it.
    shown->Hide();
    failing->Load();
    network.project.RunFor(1.5);
    EXPECT_EQ(network.Calls(kNetwork).back(), "banner hide and destroy");
}

TEST_F(PlacementNetTest, CallbacksReachTheZoneWhoseIdTheyNameWhateverTheLetterCase) {
    auto interstitial = network.MakeZone<PlacementNetInterstitialZone>("Video_Main");
    // This id is the start of the other one, so a match by prefix instead of by the whole id would
    // wake the wrong zone.
    auto other = network.MakeZone<PlacementNetInterstitialZone>("video");
    network.project.Backend().ScriptLoads(kNetwork, "video_main", {adsdk::LoadOutcome::Ok(0.5)});
    // Goes straight to the library, past the zone, with the id in lower case; the answer then
    // names an id spelt differently from the zone's.
    network.adapter->Sdk().Load("video_main");  // the library readies the id on its own
    network.project.RunFor(1);
    EXPECT_EQ(network.zoneLines, (Lines{"OnLoad Video_Main"}));
    EXPECT_EQ(network.project.events.Take(), (Lines{"Loaded PlacementNet<Video_Main> Interstitial"}));
    EXPECT_FALSE(other->IsLoaded());
    // Events ignore letter case but this question doesn't: the library readied "video_main" and is
    // asked about "Video_Main".
    EXPECT_FALSE(interstitial->IsLoaded()) << "readiness is asked of the library by the zone's own id";
}

TEST_F(PlacementNetTest, ARewardedAdPaysOnlyWhenWatchedToItsEndAndClosesEitherWay) {
    // Opens at once and closes after three seconds with no reward event between, as when the
    // viewer skips the ad.
    network.project.Backend().ScriptShow(kNetwork, "skipped", {{ShowEventKind::Opened, 0, {}}, {ShowEventKind::Closed, 3, {}}});
    auto watched = network.MakeZone<PlacementNetRewardZone>("watched");
    auto skipped = network.MakeZone<PlacementNetRewardZone>("skipped");
    auto interstitial = network.MakeZone<PlacementNetInterstitialZone>("interstitial");
    watched->Load();
    skipped->Load();
    interstitial->Load();
    network.project.RunFor(1.5);
    EXPECT_TRUE(watched->IsLoaded());
    EXPECT_FALSE(watched->IsLoadingInProgress()) << "this network never marks a load as under way";
    // Drops the load events, so the list compared below begins with the first show.
    network.project.events.Take();

    watched->Show("");
    // Each wait outlasts the ad before it, so the shows don't overlap and the events come in one
    // fixed order. The skipped ad closes at three seconds, hence the shorter wait of four.
    network.project.RunFor(6);
    skipped->Show("");
    network.project.RunFor(4);
    interstitial->Show("");
    network.project.RunFor(6);
    // Only the watched ad has a reward line, placed before its close; the interstitial runs to its
    // end and pays nothing.
    EXPECT_EQ(network.project.events.Take(),
              (Lines{"Showed PlacementNet<watched> Rewarded", "Reward PlacementNet<watched> []", "Closed PlacementNet<watched> Rewarded",
                     "Showed PlacementNet<skipped> Rewarded", "Closed PlacementNet<skipped> Rewarded", "Showed PlacementNet<interstitial> Interstitial",
                     "Closed PlacementNet<interstitial> Interstitial"}));
    // A shown ad is used up, so the zone needs a new load.
    EXPECT_FALSE(watched->IsLoaded());
}

TEST_F(PlacementNetTest, AFailedFullScreenLoadRaisesNothingSoTheWaterfallWaitsForItsTimeOut) {
    network.project.Backend().ScriptLoads(kNetwork, "i", {adsdk::LoadOutcome::Failed("No fill")});
    auto zone = network.MakeZone<PlacementNetInterstitialZone>("i");
    zone->Load();
    network.project.RunFor(2);
    // Neither OnLoad nor OnFailedLoad is raised. A pass waiting on this zone hears nothing and can
    // move on only through its own time limit.
    EXPECT_TRUE(network.zoneLines.empty());
    EXPECT_TRUE(network.project.events.lines.empty());
}

}  // namespace
