// The debug panel's modules: the analytics log's intake, filters, bound and overlay, the settings' lists and
// cache clearing, and the scene, popup and example modules.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "framework/IDebugService.h"
#include "framework/IMonetizationController.h"
#include "framework/IAskForConsent.h"
#include "framework/devtools/AnalyticsDebugModule.h"
#include "framework/devtools/DebugInstaller.h"
#include "framework/devtools/DebugModules.h"
#include "framework/devtools/DebugPanel.h"
#include "framework/devtools/DevtoolsFixtures.h"
#include "framework/devtools/PopupsDefaultParams.h"
#include "platform/AppPaths.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "platform/World.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace {

using framework::AnalyticsDebugModule;

// Runs the real debug modules inside a loaded project and checks their effect on fakes,
// preferences and files. The fixture's Start binds the fakes, installs the debug tools and
// resolves the panel; from there a test finds a module by name and a widget by its label, clicks
// it, and reads what changed. Log lines take the real route, through the debug service to the
// analytics module. The wall clock is fixed, so the time in front of each kept line is known. This
// fake notes every forced type in order, so a test can also see that nothing was forced too early.
class RecordingMonetization final : public framework::IMonetizationController {
public:
    [[nodiscard]] framework::MonetizationType MonetizationType() const override { return framework::MonetizationType::Unknown; }
    void SetForcedType(framework::MonetizationType type) override { forced.push_back(type); }
    std::vector<framework::MonetizationType> forced;
};

// Reports a consent that exists and was refused, and counts how often the stored answer is
// cleared; that count is what the restart test reads.
class RecordingConsent final : public framework::IAskForConsent {
public:
    platform::Event<bool>& OnConsentAnswer() override { return answer_; }
    [[nodiscard]] bool ConsentExists() const override { return true; }
    [[nodiscard]] bool ConsentResult() const override { return false; }
    void SetConsentResult(bool) override {}
    void ClearValues() override { ++cleared; }
    int cleared = 0;

private:
    platform::Event<bool> answer_;
};

// Start has to run before the lookups below, since they walk the panel it resolves.
class DebugModulesTest : public ::testing::Test {
protected:
    void Start(std::function<void()> beforeLoad = {}) {
        project.SetInstaller([this](platform::Container& c) {
            c.Bind<framework::LevelChanger>().To<framework::LevelChanger>().FromInstance(levels);
            c.Bind<framework::PopupManager>().To<testing_support::RecordingPopupManager>().FromNewComponentOnNewGameObject();
            c.Bind<framework::IMonetizationController>().To<framework::IMonetizationController>().FromInstance(monetization);
            c.Bind<framework::IAskForConsent>().To<framework::IAskForConsent>().FromInstance(consent);
            c.Bind<platform::IWallClock>().To<platform::IWallClock>().FromInstance(clock);
            c.BindInstance(paths);
            framework::DebugInstaller::Install(c);
        });
        // Runs before the load so that values put into the preferences are already there when the
        // modules are built and read them.
        if (beforeLoad) beforeLoad();
        project.world.RegisterScene("Logo", [](platform::Scene&) {});
        project.Load("Logo");
        panel = &project.Project().Resolve<framework::DebugPanel>();
    }
    // The name picks the module and the cast is unchecked, so a caller has to pair each name with
    // its own type. An unknown name throws, which ends the test with that name in the message.
    template <class T>
    T& Module(std::string_view name) {
        for (const auto& m : panel->Modules())
            if (m->ModuleName() == name) return static_cast<T&>(*m);
        throw std::runtime_error("no module " + std::string(name));
    }
    // Matches the label a button shows at this moment. Switches rename themselves when clicked, so
    // "GD events: enabled" has to be looked up as "GD events: disabled" afterwards. A button
    // without a label matches nothing.
    framework::DebugBaseButton& Button(framework::AbstractDebugModule& module, std::string_view label) {
        for (const auto& item : module.Items())
            if (auto* b = dynamic_cast<framework::DebugBaseButton*>(item.get()); b && b->Label() == label) return *b;
        throw std::runtime_error("no button " + std::string(label));
    }
    // Keeps the module's item order, which the tests index by; the pointers stay owned by the
    // module.
    std::vector<framework::DebugBaseDropDown*> DropDowns(framework::AbstractDebugModule& module) {
        std::vector<framework::DebugBaseDropDown*> out;
        for (const auto& item : module.Items())
            if (auto* d = dynamic_cast<framework::DebugBaseDropDown*>(item.get())) out.push_back(d);
        return out;
    }
    void Log(const std::string& line) { project.Project().Resolve<framework::IDebugService>().Log(line); }

    testing_support::TestProject project{true};
    testing_support::RecordingLevelChanger levels;
    RecordingMonetization monetization;
    RecordingConsent consent;
    // 13:05:09 local time.
    platform::ManualWallClock clock{[] {
        std::tm local{};
        // The standard structure counts years from 1900 and months from zero, so 124 and 4 mean
        // May 2024.
        local.tm_year = 124;
        local.tm_mon = 4;
        local.tm_mday = 1;
        local.tm_hour = 13;
        local.tm_min = 5;
        local.tm_sec = 9;
        // A negative value lets mktime work out whether daylight saving applies, so the hour stays
        // 13 in whatever time zone the test runs.
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }()};
    testing_support::ScratchFolder folder{"devtools"};
    // The config folder lies inside the data folder, which is what makes clearing the data folder
    // while keeping the preferences file a case worth testing.
    platform::AppPaths paths{folder.Path() / "data", folder.Path() / "data" / "config"};
    framework::DebugPanel* panel = nullptr;
};

TEST_F(DebugModulesTest, TheAnalyticsLogTakesAnalyticsLinesOnlyWithoutTheirColourAndWithTheTime) {
    Start();
    auto& analytics = Module<AnalyticsDebugModule>("Analytics");
    struct Row {
        std::string line;
        std::optional<std::string> kept;
    };
    // The clock stands at 13:05:09 and the log prints twelve-hour time, hence 01. The coloured
    // prefix goes together with its markup, while a plain one stays. The third line is refused
    // although it has both the prefix and a GD tag, and the fourth has no analytics prefix.
    const Row rows[] = {
        {"<color=#FF00FF>ANALYTICS: </color>GD_level_start", "01:05:09: GD_level_start"},
        {"ANALYTICS: FE_open", "01:05:09: ANALYTICS: FE_open"},
        {"ANALYTICS: GD 10_SST session", std::nullopt},
        {"DEBUG_ADS: GD zone loaded", std::nullopt},
    };
    for (const auto& row : rows) Log(row.line);
    std::deque<std::string> expected;
    for (const auto& row : rows)
        if (row.kept) expected.push_back(*row.kept);
    // The stored lines keep the order in which they came; only the views turn it round.
    EXPECT_EQ(analytics.Lines(), expected);
    // Newest first in both views.
    EXPECT_EQ(analytics.PanelLogView().Text(), "01:05:09: ANALYTICS: FE_open\n01:05:09: GD_level_start");
    EXPECT_EQ(analytics.OverlayLogView().Text(), analytics.PanelLogView().Text());
}

TEST_F(DebugModulesTest, AFilteredLineShowsWhileAnyOfItsTagsIsEnabled) {
    Start();
    auto& analytics = Module<AnalyticsDebugModule>("Analytics");
    Log("ANALYTICS: GD FE both");
    Log("ANALYTICS: GD only");
    Log("ANALYTICS: BF ALL_users");
    // With GD off, the first line still shows through its FE tag, while the second has no other
    // tag to keep it.
    Button(analytics, "GD events: enabled").Click();
    EXPECT_NE(analytics.PanelLogView().Text().find("GD FE both"), std::string::npos);
    EXPECT_EQ(analytics.PanelLogView().Text().find("GD only"), std::string::npos);
    // The lookup throws if the switch has not taken its new label, so it is the real check here.
    EXPECT_EQ(Button(analytics, "GD events: disabled").Label(), "GD events: disabled");
    // "ALL" is a tag like the others: it matches the letters, not every line.
    for (const char* tag : {"FE", "MO", "BF", "PROPERTY"}) Button(analytics, std::string(tag) + " events: enabled").Click();
    // With the five other tags off, this line is left because "ALL_users" contains the letters of
    // the ALL tag, which is still on.
    EXPECT_EQ(analytics.PanelLogView().Text(), "01:05:09: ANALYTICS: BF ALL_users");
}

TEST_F(DebugModulesTest, TheAnalyticsLogKeepsItsNewestThousandLinesAndItsTextMatchesAFullRebuild) {
    Start();
    auto& analytics = Module<AnalyticsDebugModule>("Analytics");
    // Switched off before any line arrives, so the text that grows line by line has to leave out
    // the MO lines from the start.
    Button(analytics, "MO events: enabled").Click();
    // Every third number, starting with 0, becomes an MO line. Of the 1010 lines the first ten
    // fall out, which leaves numbers 10 to 1009.
    for (int i = 0; i < 1010; ++i) Log(std::string("ANALYTICS: ") + (i % 3 == 0 ? "MO " : "GD ") + std::to_string(i));
    // The bound counts hidden lines too: the MO lines take places in the list although neither
    // view shows them.
    ASSERT_EQ(analytics.Lines().size(), AnalyticsDebugModule::kMaxLines);
    EXPECT_EQ(analytics.Lines().front(), "01:05:09: ANALYTICS: GD 10");
    const std::string incremental = analytics.PanelLogView().Text();
    // The newest line must stand at the very start of the text, so the search is held to position
    // 0.
    EXPECT_EQ(incremental.rfind("01:05:09: ANALYTICS: GD 1009\n", 0), 0u);
    EXPECT_EQ(incremental.find("MO "), std::string::npos);
    // Switching a filter off and on again rebuilds the text from every line.
    Button(analytics, "FE events: enabled").Click();
    Button(analytics, "FE events: disabled").Click();
    EXPECT_EQ(analytics.PanelLogView().Text(), incremental);
    // Among 10 to 1009 the multiples of three run from 12 to 1008, 333 of them, so 1000 - 333 =
    // 667 lines show. The last line has no break after it, hence the added one.
    EXPECT_EQ(std::count(incremental.begin(), incremental.end(), '\n') + 1, 667);
}

TEST_F(DebugModulesTest, TheOverlayAlphaStartsAtAThirdAndStaysWithinZeroAndOne) {
    Start();
    auto& analytics = Module<AnalyticsDebugModule>("Analytics");
    EXPECT_FLOAT_EQ(analytics.Overlay()._overlayAlpha->Value(), 0.3f);
    EXPECT_EQ(analytics.Overlay()._alphaLabel->Text(), "Overlay alpha: 0.3");
    // One step is 0.05: six bring 0.3 down to 0, and the two more must not go below it.
    for (int i = 0; i < 8; ++i) analytics.OverlayDecAlpha();
    EXPECT_FLOAT_EQ(project.preferences.GetFloat("ANALYTICS_OVERLAY_ALPHA"), 0);
    // Seven steps up from 0 give 0.35. Had the two surplus steps down been counted, this would end
    // at 0.25.
    for (int i = 0; i < 7; ++i) analytics.OverlayIncAlpha();
    EXPECT_EQ(analytics.Overlay()._alphaLabel->Text(), "Overlay alpha: 0.35");
    EXPECT_FLOAT_EQ(analytics.OverlayLogView().Background().a, 0.35f);
    // Thirty steps would lead to 1.85, so the value has to stop at 1.
    for (int i = 0; i < 30; ++i) analytics.OverlayIncAlpha();
    EXPECT_FLOAT_EQ(analytics.Overlay()._overlayAlpha->Value(), 1);
    // The overlay's switch.
    Button(analytics, "Log overlay: disabled").Click();
    // The overlay switch acts on the overlay's own log view and does not need the panel to be
    // open.
    EXPECT_TRUE(analytics.OverlayLogView().IsActive());
}

TEST_F(DebugModulesTest, TheSettingsListsStartOnWhatIsStoredAndWriteWhatIsChosen) {
    Start([this] {
        // This is the number of the type and not a place in the list: 4 stands for the entry at
        // index 2.
        project.preferences.SetInt(framework::IMonetizationController::DebugMonetizationTypePrefsName, 4);
        project.preferences.SetInt(framework::SettingsDebugModule::DebugCrosspromoIconPrefsName, 1);
    });
    auto& settings = Module<framework::SettingsDebugModule>("Settings");
    auto lists = DropDowns(settings);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->Options(), (std::vector<std::string>{"PYMO Value", "AdsPriority", "CustomPriority1"}));
    EXPECT_EQ(lists[0]->Value(), 2);
    EXPECT_EQ(lists[1]->Value(), 1);
    lists[0]->ChangeValue(0);
    lists[1]->ChangeValue(0);
    // Exactly one entry: selecting the stored type at the start must not count as a choice and
    // force it.
    EXPECT_EQ(monetization.forced, std::vector{framework::MonetizationType::Unknown});
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(project.preferences.GetInt(framework::SettingsDebugModule::DebugCrosspromoIconPrefsName, -1), 0);

    Button(settings, "FPS metre: disabled").Click();
    EXPECT_TRUE(settings.fpsMetre.Enabled());
    // The average is still zero, so there is no rate to show and the label has to stay empty
    // instead of dividing by zero.
    settings.fpsMetre.Update(0);  // a frame of no time
    EXPECT_EQ(settings.fpsMetre.Label(), "");
    settings.fpsMetre.Update(0.02);
    // The frame of 0.02 seconds moves the average from 0 by a tenth, to 0.002 seconds, which reads
    // as 2.0 ms and 1 / 0.002 = 500 frames.
    EXPECT_EQ(settings.fpsMetre.Label(), "2.0 ms (500 fps)");
}

TEST_F(DebugModulesTest, ClearCacheEmptiesThePreferencesAndTheDataFolderButKeepsTheStoresFile) {
    Start();
    // A folder with a file in it, since clearing has to remove whole trees and not only loose
    // files such as the one below.
    std::filesystem::create_directories(paths.dataDir / "Series_480p");
    std::ofstream(paths.dataDir / "Series_480p" / "e1.mp4") << "video";
    std::ofstream(paths.dataDir / "config.json") << "[]";
    std::filesystem::create_directories(paths.configDir);
    // This file lies below the folder being cleared, so the clearing has to go round it.
    std::ofstream(paths.PreferencesFile()) << "store";
    project.preferences.SetInt("USER_AGE", 5);
    auto& settings = Module<framework::SettingsDebugModule>("Settings");
    Button(settings, "Clear Cache").Click();
    EXPECT_FALSE(project.preferences.HasKey("USER_AGE"));
    EXPECT_TRUE(std::filesystem::exists(paths.dataDir));
    EXPECT_FALSE(std::filesystem::exists(paths.dataDir / "Series_480p"));
    EXPECT_FALSE(std::filesystem::exists(paths.dataDir / "config.json"));
    EXPECT_TRUE(std::filesystem::exists(paths.PreferencesFile()));
}

TEST_F(DebugModulesTest, RestartLogoAsksTheFirstLaunchQuestionsAgain) {
    Start();
    project.preferences.SetInt("TERMSOFUSE_ANSWERED", 1);
    project.preferences.SetInt("USER_AGE", 4);
    // An unrelated key, there to show that a restart does not empty the whole store as Clear Cache
    // does.
    project.preferences.SetInt("Other", 1);
    auto& settings = Module<framework::SettingsDebugModule>("Settings");
    Button(settings, "Restart logo").Click();
    EXPECT_FALSE(project.preferences.HasKey("TERMSOFUSE_ANSWERED"));
    EXPECT_FALSE(project.preferences.HasKey("USER_AGE"));
    EXPECT_TRUE(project.preferences.HasKey("Other"));
    EXPECT_EQ(consent.cleared, 1);
    // The logo scene is loaded once, without the load screen.
    EXPECT_EQ(levels.loads, (std::vector{std::pair{framework::LevelId::Logo, false}}));
}

TEST_F(DebugModulesTest, SceneAndPopupButtonsActAndCloseThePanel) {
    Start();
    // Stored arguments for one popup only, so that the two clicks below cover a popup with
    // arguments and one without.
    project.Project().Resolve<framework::PopupsDefaultParams>().Params[framework::PopupId::PopupRate] = {std::string("arg")};
    panel->SetState(true);
    Button(Module<framework::ScenesDebugModule>("Scenes"), "VideoPlayer").Click();
    EXPECT_EQ(levels.loads, (std::vector{std::pair{framework::LevelId::VideoPlayer, false}}));
    EXPECT_FALSE(panel->IsOpen());
    panel->SetState(true);
    auto& popupsModule = Module<framework::PopupsDebugModule>("Popups");
    ASSERT_EQ(popupsModule.Items().size(), 16u);
    // Click goes straight to the widget, so the second popup opens even after the first click has
    // closed the panel.
    Button(popupsModule, "PopupRate").Click();
    Button(popupsModule, "PopupExit").Click();
    auto& popups = static_cast<testing_support::RecordingPopupManager&>(project.Project().Resolve<framework::PopupManager>());
    ASSERT_EQ(popups.shown.size(), 2u);
    EXPECT_EQ(popups.shown[0].first, framework::PopupId::PopupRate);
    // The cast needs the exact type put in above, a std::string; a bare literal would have been
    // stored as a character pointer and would throw here.
    EXPECT_EQ(std::any_cast<std::string>(popups.shown[0].second.at(0)), "arg");
    // A popup with no stored arguments is still opened, with an empty list.
    EXPECT_TRUE(popups.shown[1].second.empty());
    EXPECT_FALSE(panel->IsOpen());

    auto& example = Module<framework::CustomExampleModule>("Custome Module Example");
    example.IncValue();
    example.IncValue();
    example.DecValue();
    // Two steps up and one down from 0 leave 1, and the label follows each change.
    EXPECT_EQ(static_cast<framework::DebugLabel&>(*example.Items()[0]).Text(), "Value: 1");
    EXPECT_FLOAT_EQ(example.GetHeight(), 100);
}

}  // namespace
