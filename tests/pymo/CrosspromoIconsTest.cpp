// The cross-promotion icons once the promoted apps' records and icons have arrived from the stand-in
// configuration servers: when a placement may show, the big-icon gift behind its switch, and where a click
// leads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CrosspromoTestServices.h"
#include "pymo/LoadPaths.h"
#include "pymo/crosspromo/AdsShowingCounters.h"
#include "pymo/crosspromo/BigIconController.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/IconController.h"

namespace {

namespace fs = std::filesystem;
using pymo::CrosspromoIconType;
using pymo::crosspromo::IconAd;

// Runs the icon placements and the big-icon gift against records and images fetched from a local
// test server. The fixture copies the test tree, sets the big icon's link, starts the project and
// waits until both icon files are in the cache, because a placement without its icon is not
// available. Some tests then replace the served record with hand-built ones to break one condition
// at a time. The gift test keeps the served record and follows a single show from the switch to
// the opened address and the stored counts.
constexpr const char* kLetters = "org.kidscartoons.letters";
constexpr const char* kLettersStore = "https://store.example/apps/org.kidscartoons.letters";

class CrosspromoIcons : public testing::Test {
protected:
    // `bigIconLink`: the special link the served icon record gives the big icon.
    void Start(const std::string& bigIconLink = "") {
        // Works on a copy, because the record is edited below and the shared test tree has to stay
        // unchanged.
        fs::copy(testing_support::TestConfigServer::TestTree(), tree.Path(), fs::copy_options::recursive);
        const auto record = tree.Path() / "Android/kids/Crosspromo/CrosspromoIcon.json";
        std::string text = pymo_testing::ReadFile(record).value_or("");
        // The second type's settings are the big icon's.
        const auto big = text.find("\"IconType\": \"Big\"");
        ASSERT_NE(big, std::string::npos);
        const std::string empty = "\"SpecialLink\": \"\"";
        // The search starts at the big icon's entry, so links of types listed earlier are left
        // alone. The record must contain an empty link after that point, since replacing at a
        // position that was not found throws.
        text.replace(text.find(empty, big), empty.size(), "\"SpecialLink\": \"" + bigIconLink + "\"");
        pymo_testing::WriteFile(record, text);
        // The server and the project start only after the edited record has been written, so the
        // first download already carries the chosen link.
        server = std::make_unique<testing_support::TestConfigServer>(tree.Path());
        project.ShipTheAppsRecords();
        project.UseServer(*server);
        project.Start();
        project.Project().Resolve<framework::COPPA>().SetAge(7);
        const std::string bigIcon = pymo::LoadPaths::GetCrosspromoIconCachePath(kLetters, CrosspromoIconType::Big);
        const std::string smallIcon = pymo::LoadPaths::GetCrosspromoIconCachePath(kLetters, CrosspromoIconType::Small);
        // Frames run until both downloads have reached the cache; an availability check made
        // earlier would fail for lack of an icon and not for the reason under test.
        ASSERT_TRUE(project.world.RunUntil([&] { return fs::exists(project.CacheFile(bigIcon)) && fs::exists(project.CacheFile(smallIcon)); }, 120));
    }
    void TearDown() override { pymo_testing::CrosspromoTestServices::World(project).Shutdown(); }

    pymo::crosspromo::CrosspromoController& Controller() { return project.Project().Resolve<pymo::crosspromo::CrosspromoController>(); }
    pymo::crosspromo::CrosspromoAdsViewController& Canvas() { return project.Project().Resolve<pymo::crosspromo::CrosspromoAdsViewController>(); }
    void Run(double seconds) {
        for (int i = 0, frames = static_cast<int>(seconds * 60); i < frames; ++i) project.world.project.frames.Frames(1);
    }
    // An icon record with one entry for every language.
    static pymo::IconData Record(pymo::IconLocalizationData entry) {
        pymo::IconData data;
        // With only a default entry and no list, the same entry serves whatever language a test
        // asks for.
        data.Default = std::move(entry);
        return data;
    }
    // Gives an enabled entry with settings for the small icon only. By default it lists the
    // running app, so a test changes just the one condition it wants to break. The click limit of
    // 5 lies above the clicks made here, which leaves the show limit to decide.
    static pymo::IconLocalizationData Entry(std::string bundleId, int limitShow, std::vector<std::string> showIn = {"org.kidscartoons.app"}) {
        pymo::IconTypeSettingsData small;
        small.IconType = CrosspromoIconType::Small;
        small.LimitShow = limitShow;
        small.ClickDisable = 5;
        return {"en", std::move(bundleId), true, {small}, std::move(showIn)};
    }

    // Members are destroyed in reverse order, so the project goes before the server it talks to,
    // and the server before the folder it serves.
    testing_support::ScratchFolder tree{"crosspromo-icons"};
    std::unique_ptr<testing_support::TestConfigServer> server;
    pymo_testing::PymoTestProject project;
    pymo_testing::CrosspromoTestServices services{project};
};

TEST_F(CrosspromoIcons, APlacementShowsForAnEnabledAppListingTheRunningOneWithItsIconCachedAndWithinItsLimits) {
    Start();
    auto& icons = Controller().Icon();
    struct Row {
        const char* name;
        pymo::IconLocalizationData entry;
        bool available;
    };
    auto disabled = Entry(kLetters, 3);
    disabled.Enabled = false;
    auto noSmallSettings = Entry(kLetters, 3);
    // The only settings now belong to another icon type, which leaves the small icon without any.
    noSmallSettings.IconTypeSettings.front().IconType = CrosspromoIconType::WinPopup;
    // The first row meets every condition and each later one breaks a single condition. A limit of
    // 0 refuses even the first show, so zero does not mean unlimited.
    for (const Row& row : {Row{"listed", Entry(kLetters, 3), true}, Row{"disabled", disabled, false},
                           Row{"another app's placement", Entry(kLetters, 3, {"org.other.app"}), false},
                           Row{"no record of the app", Entry("org.kidscartoons.unknown", 3), false},
                           Row{"no settings for the type", noSmallSettings, false}, Row{"limit reached", Entry(kLetters, 0), false}}) {
        icons.Refresh(Record(row.entry), "en");
        EXPECT_EQ(icons.IsAvailable(CrosspromoIconType::Small), row.available) << row.name;
    }

    // The developer switch lifts the limits, not the other conditions.
    icons.Refresh(Record(Entry(kLetters, 1)), "en");
    // One show uses up the limit of 1, and the icon is refused straight away.
    icons.Show(CrosspromoIconType::Small);
    EXPECT_FALSE(icons.IsAvailable(CrosspromoIconType::Small));
    // The switch works without another Refresh, so the preference is read when availability is
    // asked for.
    project.world.project.preferences.SetInt(std::string(IconAd::DebugCrosspromoIconPrefs), 1);
    EXPECT_TRUE(icons.IsAvailable(CrosspromoIconType::Small));
    icons.Refresh(Record(Entry(kLetters, 1, {"org.other.app"})), "en");
    EXPECT_FALSE(icons.IsAvailable(CrosspromoIconType::Small));
}

TEST_F(CrosspromoIcons, ARecordWithoutAnEntryForTheLanguageLeavesThePlacementsAsTheyWere) {
    Start();
    auto& icons = Controller().Icon();
    EXPECT_TRUE(icons.IsAvailable(CrosspromoIconType::Small)) << "the served record";
    pymo::IconData none;
    // The only listed entry is Russian and has a limit of 0. Had it been applied to the English
    // request, the icon would be refused, so the answer below shows that the earlier placement was
    // kept.
    none.List.push_back(Entry(kLetters, 0));
    none.List.back().LanguageCode = "ru";
    icons.Refresh(none, "en");
    EXPECT_TRUE(icons.IsAvailable(CrosspromoIconType::Small));
    EXPECT_EQ(icons.CurrentAppBundleId(), kLetters);
}

struct GiftRow {
    const char* name;
    std::string specialLink;
    std::string opened;
};

class BigIconGift : public CrosspromoIcons, public testing::WithParamInterface<GiftRow> {};

TEST_P(BigIconGift, OpensOnlyWhenSwitchedOnCountsItsShowAndItsClickOpensTheLinkOrTheStorePage) {
    Start(GetParam().specialLink);
    auto& gift = project.Project().Resolve<pymo::crosspromo::BigIconController>();
    int hidden = 0;
    // A refused attempt leaves the canvas off and does not run the hide action: the count is still
    // expected to be exactly 1 at the end.
    EXPECT_FALSE(gift.TryToShow([&hidden] { ++hidden; })) << "switched off by default";
    EXPECT_FALSE(Canvas().GetGameObject().ActiveSelf());
    gift.SetAvailable(true);
    ASSERT_TRUE(gift.TryToShow([&hidden] { ++hidden; }));
    auto* view = Canvas().BigIconView();
    EXPECT_TRUE(view->IsShowed());
    EXPECT_TRUE(Canvas().BlocksInput());
    // The show is counted when the gift appears, before any tap on it.
    EXPECT_EQ(Controller().Icon().Placement(CrosspromoIconType::Big)->Counters()->Values().ShowCounter, 1);
    // Nobody taps during these six seconds, so the automatic taps alone have to open the gift.
    Run(6);
    ASSERT_TRUE(view->Opened());
    // The gift is open, so this tap is the click action. It hides the view, runs the hide action
    // once, opens one address and stores the click, all before the next frame.
    view->Click();
    EXPECT_FALSE(view->IsShowed());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Canvas().GetGameObject().ActiveSelf()) << "the close action refreshes the canvas";
    EXPECT_FALSE(Canvas().BlocksInput());
    EXPECT_EQ(services.opened, std::vector<std::string>{GetParam().opened});
    EXPECT_EQ(Controller().Icon().Placement(CrosspromoIconType::Big)->Counters()->Values().ClickCounter, 1);
}

// The two rows differ only in the record's special link: when one is given, it is opened instead
// of the store page and not in addition to it.
INSTANTIATE_TEST_SUITE_P(Icons, BigIconGift,
                         testing::Values(GiftRow{"StorePage", "", kLettersStore},
                                         GiftRow{"SpecialLink", "https://gift.example/letters", "https://gift.example/letters"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
