// The mediation test screen over the mediation with the stand-in networks: the zone buttons' layout, their
// colours and labels, the tap that loads or shows a zone, the banner on screen, the timers and the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Renderable.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/IAdsZone.h"
#include "pymo/ads/MediationTestSuite.h"
#include "pymo/ads/MediationTestSuiteShowButton.h"
#include "pymo/ads/MediationTestSuiteTemplate.h"

namespace {

using pymo::AdType;
using pymo::MediationNetwork;
using pymo::mediation::MediationTestSuiteAdsZoneButton;
using pymo::mediation::MediationTestSuiteController;
using pymo_testing::Format;
using pymo_testing::Mediation;
using pymo_testing::Zone;

// Ids are the prefix plus an index from 0, so a count of 9 with "b" gives b0 to b8, in that order.
// The tests rely on it to know which zone a button index stands for.
std::vector<pymo::MediationZoneData> Zones(MediationNetwork network, const std::string& prefix, int count) {
    std::vector<pymo::MediationZoneData> zones;
    for (int i = 0; i < count; ++i) zones.push_back(Zone(network, prefix + std::to_string(i)));
    return zones;
}

// Start() must run first in each test: until then `screen` is null and the helpers that read it
// can't be used.
class MediationTestSuiteTest : public ::testing::Test {
protected:
    // `cache`: whether the caching pass at the mediation's start loads the zones.
    void Start(pymo::MediationData data, bool cache = true) {
        // The bindings are set before project.Start(), so the container can resolve the screen
        // further down.
        project.extraBindings = [](platform::Container& c) {
            pymo::mediation::RegisterMediationTestSuiteTemplate(c.GetWorld());
            c.BindInterfacesAndSelfTo<MediationTestSuiteController>().FromComponentInNewPrefab(
                std::string(pymo::mediation::kMediationTestSuiteTemplate));
        };
        project.Start();
        // Loads succeed after one second unless scripted otherwise, which is why the tests run 1.5
        // seconds before they expect a loaded zone. It is set before the mediation data arrives,
        // because that data can set off loads.
        project.Backend().SetDefaultLoad(adsdk::LoadOutcome::Ok(1.0));
        // The state must be in place before the mediation data. With `cache` false the pass that
        // the data sets off finds the waterfall stopped and leaves the zones idle.
        project.Controller().SetWaterfallState(cache);
        project.Holder().SetAppInfoData(pymo_testing::AppInfo(true));
        project.Coppa().SetAge(7);
        project.Holder().SetMediationData(std::move(data));
        screen = &project.Project().Resolve<MediationTestSuiteController>();
        // Turns the waterfall on again whatever `cache` was, so each test body begins with an
        // active waterfall and only the zones' load state differs.
        screen->StartWaterfall();
    }
    // Keeps the order of screen->Buttons(), so an index in the result matches the zone's index in
    // its format, as with banners[7] and b7.
    [[nodiscard]] std::vector<MediationTestSuiteAdsZoneButton*> ButtonsOf(AdType adType) const {
        std::vector<MediationTestSuiteAdsZoneButton*> buttons;
        for (auto* button : screen->Buttons())
            if (button->Zone()->GetAdType() == adType) buttons.push_back(button);
        return buttons;
    }
    // Reads the first text label found under the button, so the button template has to contain
    // one.
    [[nodiscard]] static std::string Label(const MediationTestSuiteAdsZoneButton& button) {
        return button.GetGameObject().GetComponentInChildren<platform::TextLabel>()->Text();
    }
    // The colour sits on the button's first child, not on the button itself. Reordering the
    // template's children would make this read another object.
    [[nodiscard]] static platform::Color Colour(const MediationTestSuiteAdsZoneButton& button) {
        return button.GetGameObject().Child(0)->GetComponent<platform::Renderable>()->GetColor();
    }
    // Matches by substring over AdUnitNet's calls alone: "load i0" would also count a line for a
    // zone called i01, so ids in one test shouldn't be prefixes of each other.
    [[nodiscard]] std::vector<std::string> ZoneLines(std::string_view zone) {
        std::vector<std::string> lines;
        for (const auto& line : project.Backend().CallsOf("AdUnitNet"))
            if (line.find(zone) != std::string::npos) lines.push_back(line);
        return lines;
    }

    pymo_testing::MediationTestProject project{true};
    MediationTestSuiteController* screen = nullptr;
};

TEST(MediationTestSuiteLayout, ZonesStandInCentredColumnsOfSevenFromTheTop) {
    struct Case {
        int k, n;
        float x, y;
    };
    // Columns are 450 apart, rows 100 apart, and the set of columns is centred on x = 0. Button 8
    // of 9 is in column 1, row 1 of two columns: x = (1 - 0.5) * 450 = 225, y = -100. With 15
    // buttons there are three columns, at -450, 0 and 450.
    const Case cases[] = {{0, 7, 0, 0},      {6, 7, 0, -600},     {0, 9, -225, 0},   {6, 9, -225, -600},
                          {7, 9, 225, 0},    {8, 9, 225, -100},   {0, 15, -450, 0},  {14, 15, 450, 0},  {0, 1, 0, 0}};
    for (const auto& c : cases) {
        const auto p = MediationTestSuiteController::ButtonPosition(c.k, c.n);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.k << " of " << c.n;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.k << " of " << c.n;
    }
}

TEST_F(MediationTestSuiteTest, OpeningMakesAButtonPerZoneNamedAfterItAndThePickerShowsOneFormat) {
    Start(Mediation({Format(AdType::Banner, Zones(MediationNetwork::AdUnitNet, "b", 9)),
                     Format(AdType::Interstitial, Zones(MediationNetwork::InstanceNet, "i", 2))}));
    EXPECT_FALSE(screen->IsShowed());
    screen->Show();
    const auto banners = ButtonsOf(AdType::Banner);
    // An assertion that stops the test, since banners[7] is read below.
    ASSERT_EQ(banners.size(), 9u);
    EXPECT_EQ(ButtonsOf(AdType::Interstitial).size(), 2u);
    EXPECT_TRUE(ButtonsOf(AdType::Rewarded).empty()) << "a format without an ad type has no buttons";
    EXPECT_EQ(banners[7]->GetGameObject().Name(), "AdUnitNet<b7>");
    const auto position = banners[7]->GetGameObject().GetTransform().LocalPosition();
    // b7 is the eighth of nine, so it tops the second column at 225 pixels, scaled here to world
    // units.
    EXPECT_FLOAT_EQ(position.x, 225 * MediationTestSuiteController::kUnitsPerPixel);
    EXPECT_FLOAT_EQ(position.y, 0);
    EXPECT_EQ(Label(*banners[0]), "AdUnitNet\nb0");

    // Each format's buttons share one parent object, and the picker switches formats by turning
    // these groups on and off. The buttons of the other formats still exist, just under an
    // inactive parent.
    const auto* bannerGroup = banners[0]->GetGameObject().Parent();
    const auto* interstitialGroup = ButtonsOf(AdType::Interstitial)[0]->GetGameObject().Parent();
    EXPECT_TRUE(bannerGroup->ActiveSelf());
    EXPECT_FALSE(interstitialGroup->ActiveSelf());
    // The index follows the picker's formats: 1 is the interstitial, while the banner is what the
    // screen opens with.
    screen->SwitchAdType(1);
    EXPECT_FALSE(bannerGroup->ActiveSelf());
    EXPECT_TRUE(interstitialGroup->ActiveSelf());

    screen->Hide();
    project.Frames(1);
    screen->Show();
    project.Frames(1);
    // Nine banners and two interstitials make 11; adding to the old list would give 22.
    EXPECT_EQ(screen->Buttons().size(), 11u) << "the buttons are made afresh, not added again";
}

TEST_F(MediationTestSuiteTest, TheHiddenSwitchOpensTheScreen) {
    Start(Mediation({Format(AdType::Banner, Zones(MediationNetwork::AdUnitNet, "b", 2))}));
    // Made through the project's container, the same one that holds the screen the switch has to
    // open.
    auto& button = project.Project().InstantiateComponentOnNewGameObject<pymo::mediation::MediationTestSuiteShowButton>("Switch");
    button.Activation();
    EXPECT_TRUE(screen->IsShowed());
}

TEST(MediationTestSuiteSwitch, WithoutTheScreenTheSwitchDoesNothing) {
    // A project of its own rather than the fixture's, whose Start() would bind the screen.
    pymo_testing::MediationTestProject project{true};
    project.Start();
    auto& button = project.Project().InstantiateComponentOnNewGameObject<pymo::mediation::MediationTestSuiteShowButton>("Switch");
    // Confirms the precondition: nothing is bound, so the activation below has no screen to open.
    // The test then passes if the activation and the next frame run through.
    EXPECT_EQ(project.Project().TryResolve<MediationTestSuiteController>(), nullptr);
    button.Activation();
    project.Frames(1);
}

TEST_F(MediationTestSuiteTest, ATapLoadsAnIdleZoneStoppingTheWaterfallAndTheNextShowsIt) {
    // The zone stays idle: the caching pass at the start found the waterfall stopped.
    Start(Mediation({Format(AdType::Interstitial, {Zone(MediationNetwork::AdUnitNet, "i0")})}), false);
    screen->Show();
    // Only the picked format's buttons follow their zones.
    screen->SwitchAdType(1);
    auto* button = ButtonsOf(AdType::Interstitial).at(0);
    // The count so far is the baseline, so the later check measures only what the taps add.
    const auto loadsBefore = ZoneLines("load i0").size();
    ASSERT_TRUE(project.Controller().WaterfallState());
    EXPECT_EQ(Colour(*button), MediationTestSuiteAdsZoneButton::kIdle);
    // Compares from the first bracket to the end of the text, leaving out whatever stands before
    // it.
    EXPECT_EQ(screen->TimersText().substr(screen->TimersText().find('(')), "(active)\n");

    button->Click();
    EXPECT_FALSE(project.Controller().WaterfallState()) << "manual loads stop the automatic waterfall";
    EXPECT_NE(screen->TimersText().find("(not active)"), std::string::npos);
    EXPECT_EQ(Colour(*button), MediationTestSuiteAdsZoneButton::kLoading);
    // This second tap comes while the first tap's load is under way and must not ask the network
    // again.
    button->Click();
    project.RunFor(1.5);
    EXPECT_EQ(Colour(*button), MediationTestSuiteAdsZoneButton::kLoaded);
    EXPECT_EQ(ZoneLines("load i0").size(), loadsBefore + 1) << "a tap while loading does nothing: " << ::testing::PrintToString(project.Backend().CallsOf("AdUnitNet"));

    // The zone is loaded now, so the same tap shows it instead of loading it.
    button->Click();
    project.Frames(2);
    EXPECT_EQ(project.events.Take().back(), "Showed AdUnitNet<i0> Interstitial");
    screen->StartWaterfall();
    EXPECT_TRUE(project.Controller().WaterfallState());
}

TEST_F(MediationTestSuiteTest, ATapOnTheBannerOnScreenHidesItAndOnAnotherLoadedBannerReplacesIt) {
    Start(Mediation({Format(AdType::Banner, Zones(MediationNetwork::AdUnitNet, "b", 2))}));
    screen->Show();
    auto banners = ButtonsOf(AdType::Banner);
    // A tap loads an idle zone and does nothing to one already loading, so both banners are loaded
    // after 1.5 seconds whichever of them the caching pass had begun with.
    for (auto* b : banners) b->Click();
    project.RunFor(1.5);
    // What a tap does depends on the zone's state, so the rest of the test means something only if
    // both are loaded.
    ASSERT_EQ(Colour(*banners[0]), MediationTestSuiteAdsZoneButton::kLoaded);
    ASSERT_EQ(Colour(*banners[1]), MediationTestSuiteAdsZoneButton::kLoaded);
    auto& banner = *project.Controller().MediationBanner();

    banners[0]->Click();
    // The banner changes within the tap itself; no frame is needed before this check.
    EXPECT_EQ(banner.ShowedBannerZone(), banners[0]->Zone().get());
    EXPECT_TRUE(banners[0]->IsThisCurrentBanner());
    // The labels catch up with the zones on a frame, so one has to pass before the (*) mark can be
    // read.
    project.Frames(1);
    EXPECT_EQ(Label(*banners[0]), "AdUnitNet(*)\nb0");
    EXPECT_EQ(Label(*banners[1]), "AdUnitNet\nb1");

    banners[1]->Click();
    EXPECT_EQ(banner.ShowedBannerZone(), banners[1]->Zone().get()) << "another loaded banner replaces the one on screen";
    // The same button as the tap before, but its zone is on screen by now, so the tap hides it and
    // leaves no banner shown.
    banners[1]->Click();
    EXPECT_EQ(banner.ShowedBannerZone(), nullptr) << "a tap on the banner on screen hides it";
}

TEST_F(MediationTestSuiteTest, TheLogKeepsTheFiftyNewestAdvertisingLinesNewestFirst) {
    Start(Mediation({}));
    pymo::mediation::MediationTestSuiteLogPanel panel;
    for (int i = 0; i < 51; ++i) panel.LogHandler("DEBUG_ADS: line " + std::to_string(i));
    panel.LogHandler("PYMO: not an advertising line");
    ASSERT_EQ(panel.Lines().size(), 50u);
    EXPECT_EQ(panel.Lines().front(), "DEBUG_ADS: line 50");
    EXPECT_EQ(panel.Lines().back(), "DEBUG_ADS: line 1");
}

}  // namespace
