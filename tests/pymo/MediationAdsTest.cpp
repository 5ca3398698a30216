// The ad types: the first loaded zone in priority order, the banner on screen, shows of a format with
// nothing loaded, and the starts of the waterfall.

#include "pymo/ads/MediationAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pymo/MediationTestProject.h"
#include "pymo/ScriptedZone.h"

namespace {

using pymo::mediation::IAdsZone;
using pymo::mediation::MediationBanner;
using pymo::mediation::MediationInterstitial;
using pymo::mediation::MediationReward;
using pymo::mediation::ZoneList;
using pymo_testing::ScriptedBannerZone;
using pymo_testing::ScriptedInterstitialZone;
using pymo_testing::ScriptedRewardZone;
using Journal = std::vector<std::string>;

// Every ad type under test works on scripted zones that write their calls into one shared journal,
// so a test can check both which zone was called and in what order across zones and ad types. The
// project is started in SetUp because Make resolves through its container.
class AdTypesTest : public ::testing::Test {
protected:
    void SetUp() override { project.Start(); }

    // Names the zones by index, so {false, true} gives an unloaded zone A followed by a loaded
    // zone B. The list order is the priority order, and the letters are what the journal lines
    // begin with.
    template <class Zone>
    std::shared_ptr<ZoneList> Zones(const std::vector<bool>& loaded) {
        auto list = std::make_shared<ZoneList>();
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            auto zone = std::make_shared<Zone>(std::string(1, static_cast<char>('A' + i)), journal, project.project.world);
            zone->loaded = loaded[i];
            list->push_back(zone);
        }
        return list;
    }
    // The container builds the ad type, and the zone list and the number are passed as extra
    // arguments beside what it injects itself.
    template <class AdType>
    std::shared_ptr<AdType> Make(std::shared_ptr<ZoneList> zones) {
        return project.Project().Instantiate<AdType>(std::move(zones), 5.0f);
    }

    pymo_testing::MediationTestProject project;
    Journal journal;
};

TEST_F(AdTypesTest, TheFirstLoadedZoneInPriorityOrderIsTheOneToShow) {
    struct Case {
        std::vector<bool> loaded;
        std::optional<std::size_t> expected;
    };
    // An empty list and a list with nothing loaded both expect no zone. With {false, true, true}
    // the answer is index 1: A is skipped, and B wins over C although both are loaded.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{false, false}, std::nullopt},
        {{false, true, true}, 1},
        {{true, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.loaded));
        auto zones = Zones<ScriptedInterstitialZone>(c.loaded);
        auto ads = Make<MediationInterstitial>(zones);
        EXPECT_EQ(ads->IsAvailable(), c.expected.has_value());
        IAdsZone* expected = c.expected ? (*zones)[*c.expected].get() : nullptr;
        EXPECT_EQ(ads->GetAdsZone(), expected);
        EXPECT_EQ(&ads->Zones(), zones.get()) << "the ad type keeps the list it was given";
    }
}

TEST_F(AdTypesTest, ShowsOfAFormatWithNothingLoadedDoNothing) {
    auto interstitial = Make<MediationInterstitial>(Zones<ScriptedInterstitialZone>({false, false}));
    auto reward = Make<MediationReward>(Zones<ScriptedRewardZone>({false}));
    auto banner = Make<MediationBanner>(Zones<ScriptedBannerZone>({false}));
    interstitial->Show("level");
    reward->Show("coins");
    banner->Show();
    // The unloaded zones must not be called at all, as even a refused show would leave a line
    // here.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(banner->ShowedBannerZone(), nullptr);
    EXPECT_TRUE(project.events.lines.empty());
}

TEST_F(AdTypesTest, InterstitialsAndRewardedAdsShowTheirFirstLoadedZoneWithTheTag) {
    // A is not loaded, so B gets the tag; in the next line both are loaded and A wins.
    Make<MediationInterstitial>(Zones<ScriptedInterstitialZone>({false, true}))->Show("level");
    Make<MediationReward>(Zones<ScriptedRewardZone>({true, true}))->Show("coins");
    EXPECT_EQ(journal, (Journal{"B show level", "A show coins"}));
}

TEST_F(AdTypesTest, TheBannerOnScreenIsHiddenBeforeAnyShowAndWhenNothingReplacesIt) {
    auto zones = Zones<ScriptedBannerZone>({true, true});
    auto banner = Make<MediationBanner>(zones);
    banner->Show();
    EXPECT_EQ(journal, (Journal{"A show"}));
    EXPECT_EQ(banner->ShowedBannerZone(), (*zones)[0].get());

    // A still reports loaded and comes first: hidden, then shown again.
    banner->Show();
    EXPECT_EQ(journal, (Journal{"A show", "A hide", "A show"}));

    banner->Pause(true);
    banner->Pause(false);
    EXPECT_EQ(journal, (Journal{"A show", "A hide", "A show", "A pause", "A resume"}));

    // The list holds the zones by their interface. The cast is valid because
    // Zones<ScriptedBannerZone> made every element.
    for (auto& zone : *zones) static_cast<ScriptedBannerZone&>(*zone).loaded = false;
    journal.clear();
    // The old banner is hidden before a loaded zone is looked for, so a show that finds none still
    // clears the screen and the remembered zone.
    banner->Show();
    EXPECT_EQ(journal, (Journal{"A hide"}));
    EXPECT_EQ(banner->ShowedBannerZone(), nullptr);
    banner->Hide();
    banner->Pause(true);
    EXPECT_EQ(journal, (Journal{"A hide"})) << "nothing on screen to hide or pause";
}

TEST_F(AdTypesTest, EveryFormatCachesByItselfSoBothKindsOfLoadStartTheWaterfall) {
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "by hand" : "by the caching pass");
        journal.clear();
        auto reward = Make<MediationReward>(Zones<ScriptedRewardZone>({false}));
        reward->Load(manual);
        EXPECT_EQ(journal, (Journal{"A load"}));
        EXPECT_TRUE(reward->WaterfallSettings().AutoCacheEnabled);
        EXPECT_EQ(reward->WaterfallSettings().CachedZonesCount, 2);
    }
    // Both rounds run in the same project and its log is never cleared, so one start for each
    // round makes two lines.
    EXPECT_EQ(project.LogLines("Waterfall started: Rewarded").size(), 2u);
}

}  // namespace
