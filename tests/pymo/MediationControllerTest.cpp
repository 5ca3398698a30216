// The mediation controller: its start gates, the adapters and zones the factory makes from the server's
// data, the choice of a zone id, the caching pass, the mediation ad behaviour and the adapters' versions.

#include "pymo/ads/MediationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/COPPA.h"
#include "framework/LevelChanger.h"
#include "platform/EngineLog.h"
#include "platform/Screen.h"
#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/AbstractMediationNetworkAdapter.h"
#include "pymo/ads/MediationFactory.h"
#include "pymo/ads/MediationUtils.h"
#include "pymo/ads/sdk/PlacementNetSdk.h"

namespace {

using pymo::AdType;
using pymo::MediationNetwork;
using pymo_testing::Format;
using pymo_testing::Mediation;
using pymo_testing::Zone;
using Names = std::vector<std::string>;

// Zones of every outside network that has an adapter class, for each format.
pymo::MediationData EveryFormat() {
    // The keys are left at their default, every network's, so adapters are made for networks
    // without a zone here too.
    return Mediation({
        Format(AdType::Banner, {Zone(MediationNetwork::AdUnitNet, "banner-1")}),
        Format(AdType::Interstitial, {Zone(MediationNetwork::AdUnitNet, "interstitial-1"), Zone(MediationNetwork::InstanceNet, "interstitial-2")}),
        Format(AdType::Rewarded, {Zone(MediationNetwork::InstanceNet, "rewarded-1")}),
    });
}

// Three inputs drive the controller: the app info and the mediation data go through the data
// holder, and the age through COPPA. Each test chooses their order itself, so SetUp does nothing;
// tests that need several starts make further projects, because a controller starts only once.
class MediationControllerTest : public ::testing::Test {
protected:
    // The app info goes in before any mediation data. Once the age is known, publishing the data
    // makes the adapters at once, and without the module switches no outside network gets one.
    void Start(bool thirdPartyAds = true) {
        project.Start();
        project.Holder().SetAppInfoData(pymo_testing::AppInfo(thirdPartyAds));
    }
    // When the age is already known the mediation starts inside this call, so tests check the
    // result straight afterwards without running frames.
    void Publish(pymo::MediationData data = EveryFormat()) { project.Holder().SetMediationData(std::move(data)); }
    [[nodiscard]] std::size_t CachingPasses() const { return project.LogLines("DEBUG_ADS: Mediation: Caching ads").size(); }
    [[nodiscard]] Names Networks() {
        Names names;
        for (auto network : {MediationNetwork::CrosspromoBackFill, MediationNetwork::CrosspromoFeatured, MediationNetwork::BlockNet,
                             MediationNetwork::AdUnitNet, MediationNetwork::PlacementNet, MediationNetwork::InstanceNet,
                             MediationNetwork::TokenNet, MediationNetwork::ReserveNet})
            if (project.Factory().Adapter(network)) names.push_back(platform::EnumToString(network));
        return names;
    }
    // Gives each zone as network and id, such as "InstanceNet<rewarded-1>", in list order. A null
    // ad type gives an empty list, the same as one without zones, so tests for a missing ad type
    // compare the pointer itself.
    [[nodiscard]] static Names ZoneIds(const pymo::mediation::AbstractMediationAds* ads) {
        Names ids;
        if (ads)
            for (const auto& zone : ads->Zones()) ids.push_back(platform::EnumToString(zone->ZoneData().Network) + "<" + zone->ZoneData().ZoneId + ">");
        return ids;
    }

    pymo_testing::MediationTestProject project;
};

TEST_F(MediationControllerTest, TheMediationStartsOnceTheDataIsPublishedAndTheAgeIsKnownWhicheverComesFirst) {
    Start();
    Publish();
    // Time alone must not start it: the frames pass with the data there and the age still missing.
    project.Frames(5);
    EXPECT_FALSE(project.Controller().Initiated()) << "no age yet";
    EXPECT_EQ(CachingPasses(), 0u);
    project.Coppa().SetAge(7);
    EXPECT_TRUE(project.Controller().Initiated());
    EXPECT_EQ(CachingPasses(), 1u);

    // A second project is needed for the opposite order, as the first one has already started.
    pymo_testing::MediationTestProject ageFirst;
    ageFirst.Start();
    ageFirst.Coppa().SetAge(5);
    EXPECT_FALSE(ageFirst.Controller().Initiated()) << "no data yet";
    ageFirst.Holder().SetMediationData(EveryFormat());
    EXPECT_TRUE(ageFirst.Controller().Initiated());
}

// A scene load also starts the mediation, but no sooner than the age is known: a children's app must not
// start ad networks for a user whose age it does not know.
TEST_F(MediationControllerTest, ASceneLoadStartsTheMediationOnlyWithTheDataAndTheAge) {
    Start();
    auto& levels = project.Project().Resolve<framework::LevelChanger>();
    // Raising the event directly stands for a scene load, so no real level has to be loaded.
    levels.OnStartLoad.Raise(framework::LevelId::MainMenu);
    EXPECT_FALSE(project.Controller().Initiated()) << "no data";
    Publish();
    levels.OnStartLoad.Raise(framework::LevelId::MainMenu);
    EXPECT_FALSE(project.Controller().Initiated()) << "no age";
    // An age stored by an earlier run, without this run's age event.
    project.project.preferences.SetInt(framework::COPPA::UserAgePrefs, 9);
    // The stored age is read when the scene load is handled, so a preference written without
    // SetAge is enough here.
    levels.OnStartLoad.Raise(framework::LevelId::MainMenu);
    EXPECT_TRUE(project.Controller().Initiated());
}

TEST_F(MediationControllerTest, LaterDataAndSceneLoadsChangeNothingOnceStarted) {
    Start();
    project.Coppa().SetAge(7);
    Publish();
    // The address is kept to show that the ad type is not rebuilt: a new one with equal zones
    // would pass the id check below but not the pointer comparison.
    const auto* reward = project.Controller().MediationReward();
    const std::size_t adapters = project.Factory().AdapterCount();
    // This data differs from the first in network and id, so taking it would show up in the zone
    // list.
    Publish(Mediation({Format(AdType::Rewarded, {Zone(MediationNetwork::AdUnitNet, "other")})}));
    project.Project().Resolve<framework::LevelChanger>().OnStartLoad.Raise(framework::LevelId::MainMenu);
    project.Coppa().SetAge(8);
    EXPECT_EQ(project.Controller().MediationReward(), reward);
    EXPECT_EQ(ZoneIds(reward), (Names{"InstanceNet<rewarded-1>"}));
    EXPECT_EQ(project.Factory().AdapterCount(), adapters);
    EXPECT_EQ(CachingPasses(), 1u);
}

TEST_F(MediationControllerTest, TheFactoryMakesTheAdaptersThatTheDataAndTheBuildEnable) {
    // Each case changes its own fresh copy of the full keys, so no change carries over to another
    // row.
    auto keysWith = [](auto change) {
        auto keys = pymo_testing::EveryNetworksKeys();
        change(keys);
        return keys;
    };
    // One row is one start with its own keys and app info. The expected names follow the order in
    // which the networks are asked for below.
    struct Case {
        const char* name;
        bool thirdPartyAds;
        std::optional<pymo::MediationAdaptersData> keys;
        int appInfo;  // 0 none, 1 with the module switches, 2 without them
        Names expected;
    };
    const std::vector<Case> cases = {
        // 10: no rule enables it; 14 and 15: no class in this build.
        {"every key", true, pymo_testing::EveryNetworksKeys(), 1, {"AdUnitNet", "PlacementNet", "InstanceNet"}},
        {"outside networks switched off", false, pymo_testing::EveryNetworksKeys(), 1, {}},
        {"a key of white space", true, keysWith([](auto& k) { k.AdUnitNetAdapterData->AppId = " \t "; }), 1, {"PlacementNet", "InstanceNet"}},
        {"a network without its record", true, keysWith([](auto& k) { k.InstanceNetAdapterData.reset(); }), 1, {"AdUnitNet", "PlacementNet"}},
        {"no keys at all", true, std::nullopt, 1, {}},
        {"no app record", true, pymo_testing::EveryNetworksKeys(), 0, {}},
        {"an app record without module switches", true, pymo_testing::EveryNetworksKeys(), 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adapters are made only at the start, so every row needs a project of its own.
        pymo_testing::MediationTestProject one;
        one.Start();
        if (c.appInfo == 1) one.Holder().SetAppInfoData(pymo_testing::AppInfo(c.thirdPartyAds));
        if (c.appInfo == 2) one.Holder().SetAppInfoData(pymo::AppInfoData{});
        one.Coppa().SetAge(7);
        // The data comes last and sets off the start, after the app info and the age. Its single
        // zone is for AdUnitNet, yet the first row also expects PlacementNet and InstanceNet: keys
        // and module switches decide on adapters, not zones.
        one.Holder().SetMediationData(Mediation({Format(AdType::Interstitial, {Zone(MediationNetwork::AdUnitNet, "i")})}, c.keys));
        Names names;
        // The two cross-promotion networks are left out, since their adapters are made whatever
        // the record enables and would appear in every row.
        for (auto network : {MediationNetwork::BlockNet, MediationNetwork::AdUnitNet, MediationNetwork::PlacementNet, MediationNetwork::InstanceNet,
                             MediationNetwork::TokenNet, MediationNetwork::ReserveNet})
            if (auto* adapter = one.Factory().Adapter(network)) {
                names.push_back(platform::EnumToString(network));
                EXPECT_EQ(adapter->GetGameObject().Name(), platform::EnumToString(network) + "Adapter");
            }
        EXPECT_EQ(names, c.expected);
        // The start does not depend on having outside adapters; rows that expect none must still
        // report it.
        EXPECT_TRUE(one.Controller().Initiated());
    }
}

TEST_F(MediationControllerTest, ZonesKeepTheServersOrderWithoutThoseThatCannotBeMade) {
    Start();
    project.Coppa().SetAge(7);
    // Three of the six interstitial zones remain. BlockNet and TokenNet have keys but no adapter,
    // and TokenNet's id is empty as well; AdUnitNet has an adapter, but an id of two spaces counts
    // as none. Removing them must not reorder the others.
    Publish(Mediation({
        Format(AdType::Interstitial, {Zone(MediationNetwork::AdUnitNet, "first"), Zone(MediationNetwork::BlockNet, "no adapter"),
                                      Zone(MediationNetwork::TokenNet, ""), Zone(MediationNetwork::AdUnitNet, "  "),
                                      Zone(MediationNetwork::InstanceNet, "second"), Zone(MediationNetwork::PlacementNet, "third")}),
        Format(AdType::Banner, {Zone(MediationNetwork::InstanceNet, "no banners"), Zone(MediationNetwork::PlacementNet, "banner")}),
    }));
    EXPECT_EQ(ZoneIds(project.Controller().MediationInterstitial()), (Names{"AdUnitNet<first>", "InstanceNet<second>", "PlacementNet<third>"}));
    EXPECT_EQ(ZoneIds(project.Controller().MediationBanner()), (Names{"PlacementNet<banner>"}));
    // InstanceNet does have an adapter, so this zone is dropped for its format instead, and that
    // is the one case that is logged.
    EXPECT_EQ(project.LogLines("InstanceNet not supported Banner ad type!").size(), 1u);
    EXPECT_EQ(project.LogLines("not supported").size(), 1u) << "zones without an adapter or an id are dropped silently";
    EXPECT_EQ(project.Controller().MediationReward(), nullptr);
}

TEST_F(MediationControllerTest, AFormatListedTwiceTakesItsFirstEntryAndAbsentListsLeaveNoAdTypes) {
    Start();
    project.Coppa().SetAge(7);
    Publish(Mediation({Format(AdType::Rewarded, {Zone(MediationNetwork::AdUnitNet, "first entry")}),
                       Format(AdType::Unknown, {Zone(MediationNetwork::AdUnitNet, "unknown")}),
                       Format(AdType::Rewarded, {Zone(MediationNetwork::InstanceNet, "second entry")})}));
    // The second Rewarded entry is neither merged nor used as a replacement, and the Unknown one
    // between them makes no ad type.
    EXPECT_EQ(ZoneIds(project.Controller().MediationReward()), (Names{"AdUnitNet<first entry>"}));
    EXPECT_EQ(project.Controller().MediationBanner(), nullptr);
    EXPECT_EQ(project.Controller().MediationInterstitial(), nullptr);
    EXPECT_EQ(project.Controller().CurrentBanner(), nullptr);
    EXPECT_EQ(project.LogLines("Waterfall started").size(), 1u);
    EXPECT_EQ(project.LogLines("Waterfall started: Rewarded").size(), 1u);

    pymo_testing::MediationTestProject empty;
    empty.Start();
    empty.Coppa().SetAge(7);
    // A default record has no formats and no keys. The mediation still starts and runs its caching
    // pass, with nothing to load.
    empty.Holder().SetMediationData(pymo::MediationData{});
    EXPECT_TRUE(empty.Controller().Initiated());
    // The cross-promotion's two sources are made whatever the record enables; nothing else is.
    EXPECT_EQ(empty.Factory().AdapterCount(), 2u);
    EXPECT_EQ(empty.LogLines("Mediation: Caching ads").size(), 1u);
}

TEST_F(MediationControllerTest, TheAdaptersStartTheirNetworksBeforeTheFirstCachingPass) {
    Start();
    project.Coppa().SetAge(7);
    Publish();
    // LogPosition gives the line count when it finds nothing, so a missing adapter line can never
    // count as earlier and fails the check.
    EXPECT_LT(project.LogPosition("Adapter initiating: AdUnitNet"), project.LogPosition("Mediation: Caching ads"));
    EXPECT_LT(project.LogPosition("Adapter initiating: InstanceNet"), project.LogPosition("Mediation: Caching ads"));
    const auto calls = project.Backend().CallsOf("AdUnitNet");
    ASSERT_FALSE(calls.empty());
    // The pause setting must reach the network before it is initialised, so it is the very first
    // call.
    EXPECT_EQ(calls.front(), "pause app on background true");
    // The calls are kept in order, so comparing iterators compares time. A missing "initialise"
    // gives the end iterator, which is not before anything, and fails.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "initialise"), std::find(calls.begin(), calls.end(), "interstitial load interstitial-1"));
    project.Frames(2);  // the components' start hooks do not start them again
    EXPECT_EQ(project.LogLines("Adapter initiating: AdUnitNet").size(), 1u);
}

TEST_F(MediationControllerTest, TheCachingPassRepeatsEveryThirtyToSixtySecondsAndLoadsOnlyWhenItMay) {
    struct Case {
        const char* name;
        bool online;
        bool waterfallState;
        bool adsEnabled;
        Names started;
    };
    // The first two rows differ only in the build's ads setting, which decides whether the banner
    // waterfall starts; the other formats start either way. Being offline or having the waterfalls
    // switched off stops all three.
    const std::vector<Case> cases = {
        {"online", true, true, false, {"Interstitial", "Rewarded"}},
        {"ads enabled in the build", true, true, true, {"Banner", "Interstitial", "Rewarded"}},
        {"offline", false, true, true, {}},
        {"waterfalls switched off", true, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pymo_testing::MediationTestProject one;
        one.buildSettings.AdsEnabled = c.adsEnabled;
        one.internet.online = c.online;
        one.Start();
        one.Holder().SetAppInfoData(pymo_testing::AppInfo(true));
        int caches = 0;
        // Subscribed before the data is published, because the first pass runs inside that call
        // and would otherwise be missed.
        auto subscription = one.Controller().OnCache.Subscribe([&caches] { ++caches; });
        // Also set ahead of the data, so that the first pass already sees the state.
        one.Controller().SetWaterfallState(c.waterfallState);
        one.Coppa().SetAge(7);
        one.Holder().SetMediationData(EveryFormat());
        Names started;
        for (const auto* format : {"Banner", "Interstitial", "Rewarded"})
            if (!one.LogLines(std::string("Waterfall started: ") + format).empty()) started.push_back(format);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(caches, 1) << "the pass still runs";
        EXPECT_GE(one.Controller().CacheRepeateTime(), 30.0f);
        EXPECT_LE(one.Controller().CacheRepeateTime(), 60.0f);
    }

    Start();
    project.Coppa().SetAge(7);
    Publish();
    // Seeded with the first pass, which ran inside Publish, before the subscription below existed.
    std::vector<double> times = {project.Now()};
    std::vector<float> periods = {project.Controller().CacheRepeateTime()};
    // Each pass records its time and the period that is current while OnCache is raised, which is
    // the wait until the following pass. The new period therefore has to be drawn before the
    // event.
    auto subscription = project.Controller().OnCache.Subscribe([&] {
        times.push_back(project.Now());
        periods.push_back(project.Controller().CacheRepeateTime());
    });
    // With the shortest period of 30 seconds, 300 seconds hold at most ten more passes, so eleven
    // times with the seeded one; with 60 seconds there are five more, so six.
    project.RunFor(300);
    ASSERT_GE(times.size(), 6u);
    ASSERT_LE(times.size(), 11u);
    // The gap before pass i is checked against the period drawn at pass i - 1. Passes fall on
    // frames, not on exact times, hence the tolerance.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], periods[i - 1], 0.05);
    EXPECT_GT(std::set<float>(periods.begin(), periods.end()).size(), 1u) << "each pass draws its own period";
}

TEST_F(MediationControllerTest, TheZoneIdOfNetworkTensBannersOnWideScreensIsTheSecondaryOne) {
    struct Case {
        MediationNetwork network;
        AdType adType;
        int width;
        float density;
        std::string secondary;
        std::string expected;
    };
    // The width is divided by the density and must be above 728. So 1600 / 2.0 = 800 and 1458 /
    // 2.0 = 729 are wide, while 1600 / 2.5 = 640 and 1456 / 2.0 = 728 are not. An empty secondary
    // id, another format or another network keeps the default id even on a wide screen.
    const std::vector<Case> cases = {
        {MediationNetwork::BlockNet, AdType::Banner, 1600, 2.0f, "wide", "wide"},
        {MediationNetwork::BlockNet, AdType::Banner, 1600, 2.5f, "wide", "default"},
        {MediationNetwork::BlockNet, AdType::Banner, 1458, 2.0f, "wide", "wide"},
        {MediationNetwork::BlockNet, AdType::Banner, 1456, 2.0f, "wide", "default"},
        {MediationNetwork::BlockNet, AdType::Banner, 1600, 2.0f, "", "default"},
        {MediationNetwork::BlockNet, AdType::Interstitial, 1600, 2.0f, "wide", "default"},
        {MediationNetwork::AdUnitNet, AdType::Banner, 1600, 2.0f, "wide", "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        platform::Screen screen;
        screen.SetSize(c.width, 900);
        // The density is derived from the dpi, so the wanted density is multiplied by the base dpi
        // to get it back exactly as the row states it.
        screen.SetDpi(c.density * pymo::mediation::MediationUtils::kBaseDpi);
        EXPECT_EQ(pymo::mediation::MediationUtils::GetZoneId(Zone(c.network, "default", c.secondary), c.adType, screen), c.expected);
    }
}

TEST_F(MediationControllerTest, TheMediationAdBehaviourShowsThroughTheAdTypesAndRewardsWithTheLastShowsTag) {
    Start();
    project.Coppa().SetAge(7);
    Publish(Mediation({
        Format(AdType::Interstitial, {Zone(MediationNetwork::AdUnitNet, "interstitial-1")}),
        Format(AdType::Rewarded, {Zone(MediationNetwork::AdUnitNet, "rewarded-1")}),
    }));
    auto& behavior = project.Behavior();
    EXPECT_FALSE(behavior.IsAvailable(AdType::Rewarded)) << "nothing loaded yet";
    // The start only requests the loads; the fake backend answers after some app time, so frames
    // have to run before anything is available.
    project.RunFor(3);
    for (auto adType : {AdType::Interstitial, AdType::Rewarded}) EXPECT_TRUE(behavior.IsAvailable(adType));
    for (auto adType : {AdType::Banner, AdType::Unknown}) EXPECT_FALSE(behavior.IsAvailable(adType));
    EXPECT_FALSE(behavior.Initiated());

    // Drops the lines from loading, so that the later search sees only what the shows caused.
    project.events.Take();
    // The interstitial is shown with "U" before the rewarded ad has paid out. The tag is held once
    // for all formats, not per show, so the reward arrives with "U" and not with "T".
    behavior.Show(AdType::Rewarded, "T");
    project.Frames(2);
    behavior.Show(AdType::Interstitial, "U");
    behavior.Hide(AdType::Interstitial);
    project.RunFor(6);
    const auto lines = project.events.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Reward AdUnitNet<rewarded-1> [U]"), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Closed AdUnitNet<interstitial-1> Interstitial"), lines.end());
    // This data has no Banner format, so there is no banner ad type behind these calls; they must
    // return without using it.
    behavior.Show(AdType::Banner, "no banner ad type");
    behavior.SetBannerPause(true);
}

TEST_F(MediationControllerTest, TheVersionMapHoldsTheThreeOutsideNetworksThatHaveAVersionHolder) {
    Start();
    Names logged;
    // Set after the start, so that only lines written while the versions are collected are
    // counted.
    project.project.engineLog.SetSink([&logged](platform::LogLevel, std::string_view text) { logged.emplace_back(text); });
    const auto versions = project.Project().Resolve<pymo::mediation::IAdvertismentVersionHolder>().GetAdaptersVersions();
    // PlacementNet's version is taken from its library's constant, so this entry follows the
    // library, while the other two are fixed text.
    const std::map<std::string, std::string> expected = {
        {"AdUnitNet", "6.0.0"},
        {"PlacementNet", std::string(adsdk::placementnet::PlacementNetAds::kVersion)},
        {"InstanceNet", "7.0.3.1-r"},
    };
    EXPECT_EQ(versions, expected);
    // The map has three entries but four lines are logged: the base class is visited first and
    // logged, and adds no version.
    EXPECT_EQ(logged.size(), 4u) << "every version holder class, the base included";
    EXPECT_EQ(logged.front(), "PYMO.Mediation.AbstractAdapterVersionHolder");
}

}  // namespace
