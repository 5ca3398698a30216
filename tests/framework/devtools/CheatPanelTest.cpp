// The cheat overlay: its layout at a 1080-pixel-high screen, the pages and their slides, the console's log,
// the frame rate, and silence in release builds.

#include <gtest/gtest.h>

#include <string>

#include "framework/AppTimeCounterService.h"
#include "framework/IDebugService.h"
#include "framework/devtools/BuildVersion.h"
#include "framework/devtools/CheatPanel.h"
#include "framework/devtools/DevtoolsFixtures.h"
#include "framework/devtools/RecordingGui.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"
#include "support/TestProject.h"

namespace {

using platform::GuiRect;
using testing_support::RecordingGui;

// Drives the cheat panel through a recording GUI and checks what it draws, stores and asks of
// other services. Start has to come first in each test: it builds the project, binds the panel
// with its fakes and loads an empty scene. Click then queues a press, runs one GUI pass to deliver
// it and lets frames go by so that a slide can finish. The tests usually run a further pass before
// they look up rectangles and texts, because the pass that takes the click comes before the frames
// that move the panel.
class CheatPanelTest : public ::testing::Test {
protected:
    void Start(bool debugBuild, platform::Vec2 screen = {1920, 1080}) {
        project = std::make_unique<testing_support::TestProject>(debugBuild);
        gui.SetScreen(screen);
        // The world's screen gets the same size as the GUI, so whichever of the two the panel
        // measures, the expected rectangles hold.
        project->world.GetScreen().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        tweens.AttachTo(project->world);
        project->SetInstaller([this](platform::Container& c) {
            c.BindInstance(tweens);
            // Bound to the fixture's own object, which is how the tests can read the calls the
            // panel makes.
            c.Bind<platform::IImmediateGui>().To<platform::IImmediateGui>().FromInstance(gui);
            c.Bind<framework::LevelChanger>().To<framework::LevelChanger>().FromInstance(levels);
            c.Bind<framework::PopupManager>().To<testing_support::RecordingPopupManager>().FromNewComponentOnNewGameObject();
            c.Bind<framework::AppTimeCounterService>().FromNewComponentOnNewGameObject();
            c.Bind<framework::CheatPanel>().FromNewComponentOnNewGameObject().NonLazy();
        });
        // The scene is empty: the panel comes from the NonLazy binding of the project and not from
        // anything in a scene.
        project->world.RegisterScene("Logo", [](platform::Scene&) {});
        project->Load("Logo");
        panel = project->Project().TryResolve<framework::CheatPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The world shuts down while the tween engine is still attached, and only then is the
        // engine detached. The check covers a test that ended before Start made a project.
        if (project) project->world.Shutdown();
        tweens.Detach();
    }
    // A pass with a click on the button of that text, then `seconds` of frames.
    void Click(const std::string& text, double seconds = 0.0) {
        // This only arms the press; the button of that text reports it during the pass that
        // follows.
        gui.ClickNext(text);
        gui.Pass();
        project->frames.RunFor(seconds);
    }
    void Log(const std::string& line) { project->Project().Resolve<framework::IDebugService>().Log(line); }

    // The recorder, the tweens and the level changer are declared before the project, so they are
    // destroyed after it and outlive the objects that use them.
    RecordingGui gui;
    platform::TweenEngine tweens;
    testing_support::RecordingLevelChanger levels;
    std::unique_ptr<testing_support::TestProject> project;
    framework::CheatPanel* panel = nullptr;
};

void ExpectRect(const RecordingGui::Call* call, GuiRect expected) {
    // A lookup that matches nothing gives null, and the fatal check leaves this helper before the
    // rectangle is read.
    ASSERT_NE(call, nullptr);
    EXPECT_NEAR(call->rect.x, expected.x, 0.01);
    EXPECT_NEAR(call->rect.y, expected.y, 0.01);
    EXPECT_NEAR(call->rect.width, expected.width, 0.01);
    EXPECT_NEAR(call->rect.height, expected.height, 0.01);
}

TEST_F(CheatPanelTest, At1080PixelsTheSidePanelAndItsButtonsStandWhereTheMeasuresPutThem) {
    Start(true);
    EXPECT_EQ(panel->BtnHeigth(), 127);
    EXPECT_EQ(panel->FontSize(), 42);
    EXPECT_EQ(panel->AngleSize(), 118);
    EXPECT_EQ(panel->EarSizeY(), 626);

    gui.Pass();
    // Hidden at first: the side panel a quarter of the height off the left edge, its slide button at the edge.
    ExpectRect(gui.Find("box", "Cheat panel"), {-270 + 45, 180, 270, 63});
    // The button is centred on the height: 432 + 216 / 2 = 540, half of 1080.
    ExpectRect(gui.Find("button", ">"), {0, 432, 90, 216});
    EXPECT_EQ(gui.Find("button", ">")->fontSize, 42);
    // Three quarters of 42 is 31.5, kept as 31.
    EXPECT_EQ(gui.Find("box", "Cheat panel")->fontSize, 31);  // the label style: three quarters of F

    // 0.6 seconds outlasts the slide, so the origin checked below is the final one.
    Click(">", 0.6);
    EXPECT_TRUE(panel->CheatPanelActive());
    EXPECT_FLOAT_EQ(panel->CheatPanelOrigin(), 0);
    gui.Pass();
    const char* labels[] = {"Settings", "Console", "Change\nlevel", "Open\npopup"};
    // The first button starts right under the title box, at 180 + 63 = 243, and the others follow
    // every 127 pixels at 370, 497 and 624. With a height of 112, that leaves 15 pixels between
    // two buttons.
    for (int k = 0; k < 4; ++k) ExpectRect(gui.Find("button", labels[k]), {15, static_cast<float>(180 + 63 + k * 127), 239, 112});
    // The slide button travels with the panel: its x is now the panel's width, and its arrow
    // points the other way.
    ExpectRect(gui.Find("button", "<"), {270, 432, 90, 216});
    // The frame rate, black while no page is shown.
    const auto* fps = gui.All("box")[3];
    ExpectRect(fps, {1792, 0, 240, 45});
    EXPECT_EQ(fps->text, "<color=#000000>" + std::to_string(panel->Fps()) + " fps</color>");
}

TEST_F(CheatPanelTest, TheConsolePageShowsTheLogAndTheSessionTimesAndClearLeavesAnEmptyLine) {
    Start(true);
    // The log already has three lines before the test writes one.
    ASSERT_EQ(panel->LogList().size(), 3u);
    EXPECT_EQ(panel->LogList()[0], "QUELLOR Corporation");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the line begins with this text. The number after the bracket is left open.
    EXPECT_EQ(panel->LogList()[1].rfind(" v 1.0.0("), 0u);  // the app's name is the text table's, none here
    Log("a line");
    Click("Console", 0.6);
    EXPECT_TRUE(panel->ConsoleActive());
    EXPECT_FLOAT_EQ(panel->UpperPanelOrigin(), 0);
    gui.Pass();
    // The box is looked up by the whole joined log, so finding it also proves that the page shows
    // every kept line.
    const auto* console = gui.Find("box", panel->Log());
    ExpectRect(console, {0, 0, 1920, 540});
    EXPECT_EQ(console->fontSize, 33);
    EXPECT_EQ(console->alignment, platform::GuiAlignment::LowerLeft);
    // The button is two button heights wide, 2 * 127 = 254, and centred on 960, half of the
    // screen's width.
    ExpectRect(gui.Find("button", "Clear"), {960 - 127, 0, 254, 127});
    // The session times beside the frame rate, which turns white over a page.
    EXPECT_NE(gui.Find("box", "  Total:0.0"), nullptr);
    ExpectRect(gui.Find("box", "Session:0.0"), {1920 - 274, 135, 480, 45});
    EXPECT_EQ(gui.All("box").back()->text, "Session:0.0");

    Click("Clear");
    // Clearing leaves one empty line instead of an empty list, so code that reads the last line
    // still finds one. Joined, that single line gives an empty text without a line break.
    EXPECT_EQ(panel->LogList(), std::deque<std::string>{""});
    EXPECT_EQ(panel->Log(), "");
    // Closing the page brings back the strip with the last line: an empty one now.
    Click("Console", 0.6);
    EXPECT_FALSE(panel->ConsoleActive());
    gui.Pass();
    // The strip is taken by its place in the drawing order, as the third box, since its text is
    // empty.
    const auto* strip = gui.All("box")[2];
    ExpectRect(strip, {0, -5, 1920, 216});
    EXPECT_EQ(strip->text, "");
}

TEST_F(CheatPanelTest, TheLogKeepsTwentyLinesAndDropsTheAdsLines) {
    Start(true);
    for (int i = 0; i < 25; ++i) Log("line " + std::to_string(i));
    Log("DEBUG_ADS: a zone loaded");
    ASSERT_EQ(panel->LogList().size(), 20u);
    EXPECT_EQ(panel->LogList().front(), "line 5");
    EXPECT_EQ(panel->LogList().back(), "line 24");
    // Each of the two lines has six characters and a line break, which makes the 14 compared here.
    EXPECT_EQ(panel->Log().substr(0, 14), "line 5\nline 6\n");
    gui.Pass();
    EXPECT_NE(gui.Find("box", "line 24"), nullptr);
}

TEST_F(CheatPanelTest, AReleaseBuildDrawsNothingAndCollectsNoLine) {
    // The panel is bound and resolved in a release build as well, so the silence checked below is
    // not due to a missing panel.
    Start(false);
    Log("a line");
    gui.Pass();
    EXPECT_TRUE(gui.calls.empty());
    EXPECT_TRUE(panel->LogList().empty());
}

TEST_F(CheatPanelTest, AFrameOfNoTimeLeavesTheRateAsItWas) {
    Start(true);
    // A time scale of zero makes frames that last no time, from which no rate can be worked out;
    // the value has to stay at its initial 0.
    project->world.GetTime().SetTimeScale(0);
    project->frames.Frames(3);
    EXPECT_EQ(panel->Fps(), 0);
    project->world.GetTime().SetTimeScale(1);
    project->frames.Frames(600);
    EXPECT_NEAR(panel->Fps(), 60, 1);
}

TEST_F(CheatPanelTest, APageOpenedWhileTheLastOneSlidesAwayStaysOpen) {
    Start(true);
    Click("Console", 0.6);
    Click("Console", 0.2);  // closing, its tween half way
    // The closing tween of the console is still running here. Its end must not hide the page that
    // has just opened or move its origin, and one second is enough for both slides to end.
    Click("Change\nlevel", 1.0);
    EXPECT_TRUE(panel->ScenePanelActive());
    EXPECT_FLOAT_EQ(panel->UpperPanelOrigin(), 0);
    gui.Pass();
    // Columns of four names, a fifth of the screen each.
    ExpectRect(gui.Find("button", "Logo"), {0, 0, 384, 135});
    // A fifth of 1920 is 384 and a quarter of the page's 540 is 135, so y = 270 is the third row
    // of the first column.
    ExpectRect(gui.Find("button", "VideoPlayer"), {0, 270, 384, 135});
}

TEST_F(CheatPanelTest, ScenesLoadWithTheLoadScreenAndPopupsOpenAsThePageSlidesAway) {
    Start(true);
    Click("Change\nlevel", 0.6);
    Click("MainMenu", 1.5);
    ASSERT_EQ(levels.loads.size(), 1u);
    // The second value is the flag that asks for the load screen.
    EXPECT_EQ(levels.loads[0], std::pair(framework::LevelId::MainMenu, true));
    EXPECT_FALSE(panel->ScenePanelActive());

    Click("Open\npopup", 0.6);
    gui.Pass();
    // Counted from zero the popup is number 9: 9 / 4 gives column 2, x = 2 * 384 = 768, and the
    // remainder 1 gives y = 135.
    ExpectRect(gui.Find("button", "PopupPushN"), {768, 135, 384, 135});  // the tenth popup: third column, second row
    // The wait is shorter than a whole slide: the popup must have been asked for, and the page
    // marked as closed, by then.
    Click("PopupRate", 0.15);
    // The cast holds because Start binds the manager to the recording type.
    auto& popups = static_cast<testing_support::RecordingPopupManager&>(project->Project().Resolve<framework::PopupManager>());
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0].first, framework::PopupId::PopupRate);
    EXPECT_FALSE(panel->PopupPanelActive());
}

TEST_F(CheatPanelTest, TheMockUpsAreStoredAndDrawnAtTheScreensEdges) {
    Start(true);
    Click("Settings", 0.6);
    Click("ShowBanner");
    Click("iPhoneX = OFF");
    EXPECT_EQ(project->preferences.GetInt(framework::CheatPanel::IsDrawBannerPrefs), 1);
    EXPECT_EQ(project->preferences.GetInt(framework::CheatPanel::IsIPhoneXPrefs), 1);
    // Nothing was clicked for this one: the panel stores it by itself.
    EXPECT_EQ(project->preferences.GetInt(framework::CheatPanel::IsNotFirstLaunchPrefs), 1);
    gui.Pass();
    const auto textures = gui.All("texture");
    ASSERT_EQ(textures.size(), 5u);
    // A negative size draws from the given corner back into the screen and mirrors the picture:
    // this one covers x from 1802 to 1920.
    ExpectRect(textures[1], {1920, 0, -118, 118});
    ExpectRect(textures[3], {1920, 1080, -118, -118});
    // The notch is centred on the left edge: (1080 - 626) / 2 = 227.
    ExpectRect(textures[4], {0, 227, 118, 626});
    const auto boxes = gui.All("box");
    // Five home bars, then the banner (its height 13.5 hundredths with the notch).
    ExpectRect(boxes[boxes.size() - 2], {720, 1080 - 10 * 3.3777f, 480, 11.88f});
    // The banner is centred, with 480 pixels on either side of its 960. It ends 187.92 - 135 =
    // 52.92 pixels above the lower edge.
    ExpectRect(boxes.back(), {480, 1080 - 187.92f, 960, 135});
}

TEST_F(CheatPanelTest, AFirstStartOnAPortraitScreenStoresTheSecondAnchor) {
    Start(true, {1080, 1920});
    EXPECT_EQ(panel->CurrentAnchor(), 1);
    // The anchor chosen for the portrait screen is written at once, without any turn by the user.
    EXPECT_EQ(project->preferences.GetInt(framework::CheatPanel::PanelAnchorPrefs), 1);
    EXPECT_FALSE(panel->IsDrawBanner());
    panel->TurnAnchor();
    panel->TurnAnchor();
    panel->TurnAnchor();
    EXPECT_EQ(panel->CurrentAnchor(), 0);
}

}  // namespace
