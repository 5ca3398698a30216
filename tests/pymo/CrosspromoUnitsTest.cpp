// The cross-promotion units and their mediation zones in the whole SDK, offline on the shipped records, with
// the app's canvas over a stand-in video player: the shipped back-fill media when nothing is downloaded,
// clicks that open the store page through the URL allow-list, and zones that report only the shows they
// started, once each.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CrosspromoTestServices.h"
#include "MediationRecords.h"
#include "MediationTestProject.h"
#include "pymo/ads/MediationAdBehavior.h"
#include "pymo/ads/MediationAds.h"
#include "pymo/ads/MediationController.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoController.h"

namespace {

namespace fs = std::filesystem;
using pymo::AdType;
using pymo::MediationNetwork;
using pymo::crosspromo::CrosspromoAdsViewController;
using pymo::crosspromo::CrosspromoController;
using pymo_testing::Format;
using pymo_testing::Lines;
using pymo_testing::Zone;

constexpr MediationNetwork kBackFill = MediationNetwork::CrosspromoBackFill;

class CrosspromoUnits : public testing::Test {
protected:
    // `withoutRecords`: shipped records the app does not have ("Crosspromo/CrosspromoBackFill"); `edit` may
    // change the shipped records (their folder) before the start.
    void Start(const std::vector<std::string>& withoutRecords = {}, const std::function<void(const fs::path&)>& edit = {}) {
        project.ShipTheAppsRecords();
        for (const auto& record : withoutRecords) fs::remove(project.ShippedRoot() / "PYMO/Android" / (record + ".json"));
        // The shipped back-fill picture; the rewarded one ships no video here, so its show goes to the gift.
        const auto served = testing_support::TestConfigServer::TestTree() / "Android/kids/AppsInfo/org.kidscartoons.colors/Resources";
        const auto shipped = project.ShippedRoot() / "PYMO/Android/Crosspromo/BackFillPreCache";
        fs::copy_file(served / "Interstitial/Interstitial_en.png", shipped / "Interstitial.png");
        fs::copy_file(served / "IconBig.png", shipped / "Icon.png");
        if (edit) edit(project.ShippedRoot() / "PYMO/Android");
        project.Start();
        project.Project().Resolve<framework::COPPA>().SetAge(7);
        project.Settle(5);
        events.Follow(project.Project().Resolve<pymo::mediation::MediationAdBehavior>());
    }
    void TearDown() override { World().Shutdown(); }

    platform::World& World() { return project.world.project.world; }
    CrosspromoController& Controller() { return project.Project().Resolve<CrosspromoController>(); }
    CrosspromoAdsViewController& Canvas() { return project.Project().Resolve<CrosspromoAdsViewController>(); }
    pymo::mediation::MediationController& Mediation() { return project.Project().Resolve<pymo::mediation::MediationController>(); }
    template <class ZoneInterface>
    std::vector<ZoneInterface*> ZonesOf(const pymo::mediation::ZoneList& zones) {
        std::vector<ZoneInterface*> typed;
        for (const auto& zone : zones) typed.push_back(dynamic_cast<ZoneInterface*>(zone.get()));
        return typed;
    }

    pymo_testing::PymoTestProject project;
    pymo_testing::CrosspromoTestServices services{project};
    std::vector<std::string>& opened = services.opened;
    pymo_testing::AdEventLog events;
};

struct ShippedRow {
    const char* name;
    std::vector<std::string> withoutRecords;
};

class ShippedMedia : public CrosspromoUnits, public testing::WithParamInterface<ShippedRow> {};

TEST_P(ShippedMedia, ABackFillInterstitialWithNothingDownloadedShowsTheShippedPictureAndItsClickOpensTheShippedStorePage) {
    Start(GetParam().withoutRecords);
    auto& unit = Controller().BackFill().GetInterstitial();
    EXPECT_TRUE(unit.IsLoaded()) << "a back-fill unit is ready while the switch is on";
    unit.Show();
    auto* view = Canvas().InterstitialView();
    ASSERT_TRUE(view->IsShowed());
    view->Click();
    EXPECT_FALSE(view->IsShowed());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/apps/org.kidscartoons.colors"});
}

INSTANTIATE_TEST_SUITE_P(Units, ShippedMedia,
                         testing::Values(ShippedRow{"WithTheBackFillRecord", {}},
                                         // No record yet: the unit has no turns to take.
                                         ShippedRow{"WithoutTheBackFillRecord", {"Crosspromo/CrosspromoBackFill"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrosspromoUnits, AFeaturedUnitWithoutItsMediaShowsNothing) {
    Start();
    auto& unit = Controller().Featured().GetInterstitial();
    EXPECT_FALSE(unit.IsLoaded());
    unit.Show();
    EXPECT_FALSE(Canvas().InterstitialView()->IsShowed());
    EXPECT_FALSE(Canvas().GetGameObject().ActiveSelf());
}

TEST_F(CrosspromoUnits, AStoreAddressTheAllowListRefusesIsNotOpened) {
    Start({}, [](const fs::path& records) {
        const auto file = records / "Crosspromo/BackFillPreCache/MainAppInfo.json";
        std::string text = pymo_testing::ReadFile(file).value_or("");
        const std::string store = "https://store.example/apps/org.kidscartoons.colors";
        text.replace(text.find(store), store.size(), "file:///etc/passwd");
        pymo_testing::WriteFile(file, text);
    });
    Controller().BackFill().GetInterstitial().Show();
    ASSERT_TRUE(Canvas().InterstitialView()->IsShowed());
    Canvas().InterstitialView()->Click();
    EXPECT_EQ(opened, std::vector<std::string>{});
}

TEST_F(CrosspromoUnits, ZonesReportOnlyTheShowsTheyStartedOnceEachAndRewardEveryClosedRewardedShowOnce) {
    Start({"MediationData"});
    // The back-fill source listed twice for interstitials, once for rewarded videos, without zone ids.
    project.Holder().SetMediationData(pymo_testing::Mediation(
        {Format(AdType::Interstitial, {Zone(kBackFill, ""), Zone(kBackFill, ""), Zone(MediationNetwork::CrosspromoFeatured, "f")}),
         Format(AdType::Rewarded, {Zone(kBackFill, "")})}));
    ASSERT_TRUE(Mediation().Initiated());
    const auto interstitials = ZonesOf<pymo::mediation::IInterstitialZone>(Mediation().MediationInterstitial()->Zones());
    const auto rewarded = ZonesOf<pymo::mediation::IRewardZone>(Mediation().MediationReward()->Zones());
    ASSERT_EQ(interstitials.size(), 3u);
    ASSERT_EQ(rewarded.size(), 1u);
    ASSERT_TRUE(interstitials[0] && interstitials[1] && interstitials[2] && rewarded[0]);
    EXPECT_TRUE(interstitials[0]->IsLoaded());
    // A zone loads inside the caller's call, and the mediation never hears of it.
    events.Take();
    int failed = 0;
    int loaded = 0;
    platform::SubscriptionSet zoneEvents;
    zoneEvents += interstitials[2]->OnFailedLoad().Subscribe([&failed] { ++failed; });
    zoneEvents += interstitials[0]->OnLoad().Subscribe([&loaded] { ++loaded; });
    interstitials[2]->Load();
    interstitials[0]->Load();
    EXPECT_EQ(failed, 1) << "the featured unit has no media";
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(events.Take(), Lines{});

    interstitials[1]->Show("level-end");
    Canvas().Hide(AdType::Interstitial);
    EXPECT_EQ(events.Take(), (Lines{"Showed CrosspromoBackFill<> Interstitial", "Closed CrosspromoBackFill<> Interstitial"}));

    // A show that no zone started is no zone's to report.
    Controller().BackFill().GetInterstitial().Show();
    Canvas().Hide(AdType::Interstitial);
    EXPECT_EQ(events.Take(), Lines{});

    rewarded[0]->Show("coins");
    EXPECT_TRUE(Canvas().BigIconView()->IsShowed()) << "no shipped video: the gift at once";
    Canvas().HideBigIcon();
    // (The zone's reward carries no tag: the mediation adds the tag of its own show.)
    EXPECT_EQ(events.Take(), (Lines{"Showed CrosspromoBackFill<> Rewarded", "Reward CrosspromoBackFill<> []",
                                    "Closed CrosspromoBackFill<> Rewarded"}));
    EXPECT_FALSE(Canvas().GetGameObject().ActiveSelf());
}

}  // namespace
