// The debug panel: its hidden activation, opening and closing with the input block, the module list and
// view, the widgets' building blocks, the game-action strip, and which modules a composition shows.

#include <gtest/gtest.h>

#include <map>

#include "framework/DummyAnalyticsService.h"
#include "framework/IAdvertismentVersionHolder.h"
#include "framework/IMonetizationController.h"
#include "framework/devtools/AbstractDebugActivationButton.h"
#include "framework/devtools/DebugFactory.h"
#include "framework/devtools/DebugInstaller.h"
#include "framework/devtools/DebugModules.h"
#include "framework/devtools/DebugPanel.h"
#include "framework/devtools/DevtoolsFixtures.h"
#include "framework/devtools/RecordingGui.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/Input.h"
#include "platform/InterfaceManager.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "support/TestProject.h"

namespace {

using framework::DebugPanel;

// Builds a project with the debug tools installed and drives the panel by its activation buttons,
// its methods and its drawn GUI. The fixture's Start may run several times in one test, once per
// build kind, and each run drops the old project and resets the unlock, which the buttons share.
// Opening the panel blocks input through the block manager, and disabling or destroying it must
// lift that block again. The version and monetization fakes are bound on request only, since two
// modules depend on them. This one answers with fixed adapter versions, which the map keeps sorted
// by name.
class FakeVersions final : public framework::IAdvertismentVersionHolder {
public:
    std::map<std::string, std::string> GetAdaptersVersions() override { return {{"AdUnitNet", "6.0.0"}, {"InstanceNet", "7.0.3.1-r"}}; }
};

// The type starts as AdsPriority, which is the text the app info module is expected to print.
class FakeMonetization final : public framework::IMonetizationController {
public:
    [[nodiscard]] framework::MonetizationType MonetizationType() const override { return type; }
    void SetForcedType(framework::MonetizationType forced) override { forcedTypes.push_back(forced); }
    framework::MonetizationType type = framework::MonetizationType::AdsPriority;
    std::vector<framework::MonetizationType> forcedTypes;
};

// The activation button's touch hooks, as the interface's events call them.
class TappableActivationButton final : public framework::DebugPanelActivationButton {
public:
    // Starts the hold; how long it lasted is judged when the click arrives.
    void Press() { Presed(); }
    void Click() { Action(); }
};

// The recorder and the fakes live in the fixture, so they outlast each project that Start builds.
class DebugPanelTest : public ::testing::Test {
protected:
    void Start(bool debugBuild, bool withSdk = false) {
        // The unlock is shared by all activation buttons and would otherwise carry over from one
        // run to the next, making a release build act on its first tap.
        framework::AbstractDebugActivationButton::ResetUnlock();
        // Destroyed before the block manager is replaced, because the old panel still has to lift
        // its block from the old manager.
        project.reset();
        project = std::make_unique<testing_support::TestProject>(debugBuild);
        // The three are made in the order in which they depend on each other: input reads the
        // world, the interface reads the input, and the block manager works on the interface.
        input = std::make_unique<platform::Input>(project->world);
        ui = std::make_unique<platform::InterfaceManager>(project->world, *input);
        blocks = std::make_unique<framework::InputBlockManager>(*ui);
        project->SetInstaller([this, withSdk](platform::Container& c) {
            c.BindInstance(*blocks);
            c.Bind<platform::IImmediateGui>().To<platform::IImmediateGui>().FromInstance(gui);
            c.Bind<framework::LevelChanger>().To<framework::LevelChanger>().FromInstance(levels);
            c.Bind<framework::IAnalyticsService>().To<framework::DummyAnalyticsService>();
            // Without these bindings the installer leaves out the AppInfo and Settings modules.
            if (withSdk) {
                c.Bind<framework::IAdvertismentVersionHolder>().To<framework::IAdvertismentVersionHolder>().FromInstance(versions);
                c.Bind<framework::IMonetizationController>().To<framework::IMonetizationController>().FromInstance(monetization);
            }
            framework::DebugInstaller::Install(c);
        });
        project->world.RegisterScene("Logo", [](platform::Scene&) {});
        project->Load("Logo");
        // Each Start gives a new panel, so references taken from an earlier one no longer hold.
        panel = &project->Project().Resolve<DebugPanel>();
    }
    // The world goes first: the panel lifts its block from the manager as it is destroyed.
    void TearDown() override { project.reset(); }
    TappableActivationButton& AddActivationButton() {
        return project->Project().InstantiateComponentOnNewGameObject<TappableActivationButton>("Activation");
    }
    // The names come in the order of the panel's list, so the tests compare both content and
    // order.
    std::vector<std::string> ModuleNames() const {
        std::vector<std::string> names;
        for (const auto& m : panel->Modules()) names.push_back(m->ModuleName());
        return names;
    }

    testing_support::RecordingGui gui;
    testing_support::RecordingLevelChanger levels;
    FakeVersions versions;
    FakeMonetization monetization;
    std::unique_ptr<testing_support::TestProject> project;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::InterfaceManager> ui;
    std::unique_ptr<framework::InputBlockManager> blocks;
    DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, ActivationActsAtOnceInDebugBuildsAndAfterAHoldInReleaseBuilds) {
    struct Step {
        double heldSeconds;
        bool toggles;
    };
    struct Row {
        const char* name;
        bool debugBuild;
        std::vector<Step> steps;
    };
    // The limit lies between 2.9 and 3.05 seconds. The hold that unlocks does not act itself, so
    // the third row toggles only from its second tap on; in a debug build even 0.1 seconds is
    // enough.
    const Row rows[] = {
        {"debug: every tap toggles", true, {{0.1, true}, {0.1, true}}},
        {"release: a short tap does nothing", false, {{0.5, false}, {2.9, false}}},
        {"release: a long hold unlocks without toggling, the next tap toggles", false, {{3.05, false}, {0.1, true}, {0.1, true}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.debugBuild);
        auto& first = AddActivationButton();
        auto& second = AddActivationButton();
        bool enabled = panel->Enabled();
        EXPECT_EQ(enabled, row.debugBuild);  // the stored default of the build kind
        // The taps alternate between the two buttons: after the first has been held, it is the
        // second that toggles, which shows that the unlock belongs to all of them.
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            // After the unlock, any activation button acts.
            auto& button = i % 2 == 0 ? first : second;
            button.Press();
            project->frames.RunFor(row.steps[i].heldSeconds);
            button.Click();
            if (row.steps[i].toggles) enabled = !enabled;
            EXPECT_EQ(panel->Enabled(), enabled) << "step " << i;
            // The state is written with every toggle and not just when the panel goes away.
            EXPECT_EQ(project->preferences.GetInt(DebugPanel::EnabledPrefsName), enabled ? 1 : 0);
        }
    }
}

TEST_F(DebugPanelTest, AScenePlacesItsOwnActivationButtonThatTakesTouchesOverItsHitBox) {
    // Counts through a pointer to the test's own variable, because the button belongs to the scene
    // and is made anew for each build kind.
    struct CountingActivation final : framework::AbstractDebugActivationButton {
        int* activations = nullptr;
        explicit CountingActivation(int* count) : activations(count) {}
        void Activation() override { ++*activations; }
    };
    int activations = 0;
    for (bool debugBuild : {true, false}) {
        SCOPED_TRACE(debugBuild ? "debug" : "release");
        Start(debugBuild);
        activations = 0;
        CountingActivation* button = nullptr;
        project->world.RegisterScene("TestScreen", [&](platform::Scene& scene) {
            // The last argument is passed on to the button's constructor; the pair before it is
            // the size of the hit box.
            button = &framework::AddDebugActivationButton<CountingActivation>(scene.CreateRoot("Screen"), "Switch", {2, 1}, &activations);
        });
        project->Load("TestScreen");
        // The pointer is set by the scene's builder, so it means nothing until the load has run
        // it.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetGameObject().GetComponent<platform::Collider>()->Size(), (platform::Vec2{2, 1}));
        auto* item = button->UiItem();
        ASSERT_NE(item, nullptr);
        if (!debugBuild) {
            // A release build's first hold unlocks without acting.
            item->OnDown.Raise();
            // Just over the three seconds that a release build asks for.
            project->frames.RunFor(3.05);
            item->OnClick.Raise();
            EXPECT_EQ(activations, 0);
        }
        // A press and a click with no frame between them: after the unlock, or in a debug build,
        // no hold is needed.
        item->OnDown.Raise();
        item->OnClick.Raise();
        EXPECT_EQ(activations, 1);
    }
}

TEST_F(DebugPanelTest, OpeningBlocksInputAndDisablingOrDestroyingThePanelLiftsTheBlock) {
    // A release build starts with the panel disabled, which is what the first call below relies
    // on.
    Start(false);
    panel->SetState(true);  // ignored while disabled
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(blocks->IsInputEnabled());

    panel->SetEnabled(true);
    panel->SetState(true);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(blocks->IsInputEnabled());
    // Disabling an open panel has to close it as well. Otherwise the block would stay on a panel
    // that can no longer be closed by hand.
    panel->SetEnabled(false);
    EXPECT_TRUE(blocks->IsInputEnabled());
    EXPECT_FALSE(panel->IsOpen());

    panel->SetEnabled(true);
    panel->SetState(true);
    panel->GetGameObject().Destroy();
    // The destruction takes effect as the frame runs, and the panel pointer must not be used after
    // it.
    project->frames.Frames(1);
    EXPECT_TRUE(blocks->IsInputEnabled());
}

TEST_F(DebugPanelTest, WithoutTheServicesSdkTheTwoModulesThatNeedItAreLeftOut) {
    Start(true);
    // The order is fixed, and later tests reach modules and their buttons by index in it.
    EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"Analytics", "Scenes", "Popups", "Custome Module Example"}));
    Start(true, true);
    EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"AppInfo", "Analytics", "Settings", "Scenes", "Popups", "Custome Module Example"}));
    // One button per module in the list, labelled with its name, and every module hidden until chosen.
    const auto& buttons = panel->ModulesList().Items();
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(static_cast<framework::DebugModuleButton&>(*buttons[2]).Label(), "Settings");
    // The flag on each module's parent node is what hides it; the list of buttons stays separate
    // from that.
    for (const auto& module : panel->Modules()) EXPECT_FALSE(module->Parent()->active) << module->ModuleName();
}

TEST_F(DebugPanelTest, TheAppInfoModuleListsTheBackEndsAndTheAdaptersVersions) {
    Start(true, true);
    // AppInfo comes first only when the fakes are bound, as in this Start.
    auto& appInfo = *panel->Modules()[0];
    std::vector<std::string> lines;
    // Every item of this module is a label or a separator, and both are abstract labels, so the
    // cast fits them all.
    for (const auto& item : appInfo.Items()) lines.push_back(static_cast<framework::AbstractLabel&>(*item).Text());
    EXPECT_EQ(lines, (std::vector<std::string>{"---------------  Common  ---------------", "Graphic platform: ", "Language: ", "Raw language: ",
                                               "Monetization Type: AdsPriority", "Analytics: Dummy ", "------------  Advertisment  ------------",
                                               "AdUnitNet: 6.0.0", "InstanceNet: 7.0.3.1-r"}));
}

TEST_F(DebugPanelTest, ModuleButtonsShowTheirModuleAndShowingTheShownOneAgainKeepsItsScroll) {
    Start(true);
    auto& list = panel->ModulesList().Items();
    // Without the two optional modules the list is Analytics, Scenes, Popups and the example, so
    // index 1 is Scenes and index 2 Popups.
    auto& scenesButton = static_cast<framework::DebugModuleButton&>(*list[1]);
    auto& popupsButton = static_cast<framework::DebugModuleButton&>(*list[2]);
    panel->SetState(true);
    scenesButton.Click();
    auto& view = panel->ModuleView();
    EXPECT_EQ(view.Title(), "Scenes");
    EXPECT_TRUE(view.IsActive());
    EXPECT_FLOAT_EQ(view.ScrollRect().ContentHeight(), 3 * framework::DebugFactory::kButtonHeight);
    EXPECT_EQ(scenesButton.ImageColor(), framework::DebugModuleButton::ActiveColor);
    // A position that is neither end, so that a reset to 1 on the next click would be noticed.
    view.ScrollRect().SetVerticalNormalizedPosition(0.25f);
    scenesButton.Click();
    EXPECT_FLOAT_EQ(view.ScrollRect().VerticalNormalizedPosition(), 0.25f);
    popupsButton.Click();
    // Another module starts from 1 again, since the old position means nothing for its content.
    EXPECT_FLOAT_EQ(view.ScrollRect().VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scenesButton.ImageColor(), framework::DebugModuleButton::InactiveColor);
    // Closing hides the module and the view.
    panel->SetState(false);
    EXPECT_FALSE(view.IsActive());
    // The view must also let go of the module, so that opening the panel again does not start with
    // a stale one.
    EXPECT_EQ(view.CurrentModule(), nullptr);
    EXPECT_EQ(popupsButton.ImageColor(), framework::DebugModuleButton::InactiveColor);
}

TEST_F(DebugPanelTest, ThePanelDrawsItsOpenButtonAndOnceOpenItsModulesAndItsCloseButton) {
    Start(true);
    gui.Pass();
    EXPECT_NE(gui.Find("button", "Debug"), nullptr);
    EXPECT_EQ(gui.Find("button", "Scenes"), nullptr);
    gui.ClickNext("Debug");
    gui.Pass();
    EXPECT_TRUE(panel->IsOpen());
    gui.ClickNext("Popups");
    gui.Pass();
    EXPECT_EQ(panel->ModuleView().Title(), "Popups");
    // One more pass after the choice, so that the buttons of the chosen module are recorded before
    // one is looked up.
    gui.Pass();
    EXPECT_NE(gui.Find("button", "PopupExit"), nullptr);
    gui.ClickNext("PopupExit");
    gui.Pass();
    EXPECT_FALSE(panel->IsOpen());  // a popup preview closes the panel
}

TEST(DebugSeparatorLabel, TheTitleStandsFramedInTheMiddleOfAFortyCharacterLine) {
    struct Row {
        std::string title;
        std::string expected;
    };
    // The title gets two spaces on each side and dashes share the rest: "Common" takes 10 of 40
    // and leaves 15 on each side. "Other" takes 9, and the odd dash goes to the right. A title of
    // 36 leaves no dash, and of 50 characters only 38 fit after the leading spaces.
    const Row rows[] = {
        {"", std::string(40, '-')},
        {"Common", std::string(15, '-') + "  Common  " + std::string(15, '-')},
        {"Other", std::string(15, '-') + "  Other  " + std::string(16, '-')},
        {std::string(36, 'x'), "  " + std::string(36, 'x') + "  "},
        // Longer than the line: cut to it.
        {std::string(50, 'y'), "  " + std::string(38, 'y')},
    };
    for (const auto& row : rows) {
        framework::DebugSeparatorLabel separator;
        separator.SetTitle(row.title);
        EXPECT_EQ(separator.Text(), row.expected) << row.title;
        EXPECT_EQ(separator.Text().size(), 40u);
    }
    framework::DebugLabel label;
    label.SetText("x2");
    // Without a title the text stands alone; the colon appears only once there is a title.
    EXPECT_EQ(label.Text(), "x2");
    label.SetTitle("Graphic platform");
    EXPECT_EQ(label.Text(), "Graphic platform: x2");
}

TEST_F(DebugPanelTest, BuildingBlocksRelabelAfterAClickAndDropDownsRunTheChosenAction) {
    Start(true);
    auto& factory = project->Project().Resolve<framework::DebugFactory>();
    auto dropdown = factory.CreateBaseDropDown();
    std::vector<std::string> ran;
    dropdown->Init({{"a", [&ran] { ran.push_back("a"); }}, {"b", [&ran] { ran.push_back("b"); }}, {"c", {}}});
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"a", "b", "c"}));
    dropdown->ChangeValue(1);
    dropdown->ChangeValue(2);  // no action: nothing runs
    dropdown->SetEnabled(false);
    dropdown->ChangeValue(0);
    // Only "b" ran: "c" has no action, and "a" was chosen while the list was disabled.
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
    // The value follows the choice even in a disabled list; being disabled only keeps the action
    // from running.
    EXPECT_EQ(dropdown->Value(), 0);

    auto button = factory.CreateBaseButton();
    // Takes the label object away, so the next call has nothing to write to and must do nothing.
    button->SetLabelObject(std::nullopt);
    button->SetLabel("ignored");  // a button without a label skips the label
    EXPECT_FALSE(button->Label().has_value());
}

TEST_F(DebugPanelTest, TheGameActionStripFollowsRegistrationsAndEmptiesAtEverySceneLoad) {
    Start(true);
    auto& strip = panel->GameActions();
    int wins = 0;
    // Only the addresses of these two matter: they serve as the identities of two owners.
    const int owner = 0, other = 0;
    strip.Register(&owner, "Win", [&wins] { ++wins; });
    // The same name under another owner is a separate entry, and an empty action is allowed.
    strip.Register(&other, "Win", {});
    EXPECT_TRUE(strip.IsActive());
    strip.Unregister(&owner, "Lose");  // no such entry
    strip.Unregister(&owner, "Win");
    ASSERT_EQ(strip.Buttons().size(), 1u);
    // Entries are told apart by owner and name together, so the other "Win" has to survive.
    EXPECT_EQ(strip.Buttons()[0].first->Object, &other);
    // Registered again, the entry goes to the end, which is why it is found at index 1 below.
    strip.Register(&owner, "Win", [&wins] { ++wins; });
    gui.ClickNext("Win");
    gui.Pass();
    gui.Pass();
    EXPECT_EQ(wins, 0);  // the first "Win" drawn is the other owner's
    // Clicked through its object, since a lookup by text stops at the other owner's button.
    strip.Buttons()[1].second->Click();
    EXPECT_EQ(wins, 1);

    panel->SetEnabled(false);  // whatever the panel's state
    // The strip listens to the level changer itself, so it is emptied even while the panel is
    // disabled, and no action is left pointing at objects of the old scene.
    levels.OnStartLoad.Raise(framework::LevelId::MainMenu);
    EXPECT_TRUE(strip.Buttons().empty());
}

}  // namespace
