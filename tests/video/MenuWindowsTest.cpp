// The menu's windows in a scene named as the menu: which one the menu opens on, the slide of a switch, the
// window buttons and the settings button that cancels every download and reopens the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/LevelChanger.h"
#include "framework/ui/CameraAnchor.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/TweenEngine.h"
#include "support/FrameDriver.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/DownloadManager.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/PageController.h"
#include "video/VideoTestProject.h"
#include "video/Window.h"
#include "video/WindowButtons.h"
#include "video/WindowController.h"

namespace {

using video::Window;
using video::WindowId;

// SetUp() loads the configuration but does not enter the menu, so a test can first set
// StartWindowId or leftOut. Each load runs BuildMenu again and sets pages, controller and restart
// to the new scene's objects; pointers a test has kept from the scene before must not be used
// after that.
class MenuWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.WriteData("config.json", video_testing::Text(nlohmann::json::array({video_testing::SimplePack("en", 1, 3)})));
        p.WriteData("CrossPromoConfig.json", "{}");
        auto& world = p.project.world;
        world.GetScreen().SetSize(1280, 720);
        tweens.AttachTo(world);
        p.Start([this](platform::World& w) {
            // The scene carries the name the project itself uses for the menu, because a restart
            // loads it through LevelChanger and not through EnterMenu().
            w.RegisterScene("MainMenu", [this](platform::Scene& scene) { BuildMenu(scene); });
        });
        ASSERT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        ASSERT_EQ(p.RunStep<video::LoadConfig>(), 1);
    }

    // The video, games and settings windows (unless left out), a page controller of two pages, the
    // controller, the buttons; the games window holds a part held to the screen's corner.
    void BuildMenu(platform::Scene& scene) {
        scene.AddInstaller([this](platform::Container& c) { c.BindInstance(tweens); });
        auto& cameraObject = scene.CreateRoot("Camera");
        auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
        camera.SetDesignResolution(1280, 720);
        std::vector<Window*> windows;
        for (auto [name, type] : {std::pair{"Video", WindowId::Video}, std::pair{"Games", WindowId::Games}, std::pair{"Settings", WindowId::Settings}}) {
            if (type == leftOut) continue;
            auto& root = scene.CreateRoot(name);
            auto& window = root.AddComponentDormant<Window>();
            window.Type = type;
            windows.push_back(&window);
            if (type == WindowId::Games)
                root.CreateChild("Corner")
                    .AddComponentDormant<framework::CameraAnchor>(framework::AnchorPoint::UpperRight, platform::Vec2{-50, -50})
                    .SetAnchorCamera(&camera);
        }
        auto& pagesObject = scene.CreateRoot("Pages");
        pages = &pagesObject.AddComponentDormant<video::PageController>();
        pages->SetPages({&pagesObject.CreateChild("First"), &pagesObject.CreateChild("Second")}, {});
        controller = &scene.CreateRoot("WindowController").AddComponentDormant<video::WindowController>();
        controller->SetWindows(windows);
        controller->SetPageController(pages);
        // There is a button for each of the three windows even when leftOut has removed one, which
        // lets a test click for a window that is not there.
        for (auto type : {WindowId::Video, WindowId::Games, WindowId::Settings})
            scene.CreateRoot("Open" + std::string(platform::EnumToString(type)))
                .AddComponentDormant<video::ButtonOpenWindow>()
                .Setup(controller, type);
        restart = &scene.CreateRoot("CancelDownloads").AddComponentDormant<video::ButtonSetRestartCondition>();
    }

    // The one frame after the load lets the window controller place the windows before a test
    // reads them.
    void EnterMenu() {
        p.project.Load("MainMenu");
        frames.Frames(1);
    }
    // Throws instead of returning null, so a wrong name ends the test with that name in the
    // message.
    platform::GameObject& Root(const std::string& name) {
        for (const auto& root : p.project.world.ActiveScene()->Roots())
            if (root->Name() == name) return *root;
        throw std::runtime_error("no root " + name);
    }
    // 0 is the place in view and -50 the place where a window waits out of view.
    float Y(const std::string& window) { return Root(window).GetTransform().LocalPosition().y; }
    video::ButtonOpenWindow& Button(WindowId type) {
        return *Root("Open" + std::string(platform::EnumToString(type))).GetComponent<video::ButtonOpenWindow>();
    }
    video::MainMenuConfig& Menu() { return p.project.Project().Resolve<video::MainMenuConfig>(); }

    video_testing::VideoTestProject p;
    testing_support::FrameDriver frames{p.project.world};
    platform::TweenEngine tweens;
    // A value that matches none of the three windows, so by default nothing is left out.
    WindowId leftOut = static_cast<WindowId>(-1);
    video::PageController* pages = nullptr;
    video::WindowController* controller = nullptr;
    video::ButtonSetRestartCondition* restart = nullptr;
};

TEST_F(MenuWindowsTest, TheMenuOpensOnItsStartWindowOnceAndOnTheVideoWindowWithoutOne) {
    // The start window is used once: entering the menu opens it and sets the value back to Video,
    // so the second entry below opens on the video window.
    Menu().StartWindowId = WindowId::Settings;
    EnterMenu();
    EXPECT_FLOAT_EQ(Y("Settings"), 0);
    EXPECT_FLOAT_EQ(Y("Video"), -50);
    EXPECT_FLOAT_EQ(Y("Games"), -50);
    EXPECT_TRUE(Root("Games").ActiveSelf());
    EXPECT_EQ(controller->OpenedWindow()->Type, WindowId::Settings);
    EXPECT_EQ(Menu().StartWindowId, WindowId::Video);
    EnterMenu();
    EXPECT_FLOAT_EQ(Y("Video"), 0);
    EXPECT_FLOAT_EQ(Y("Settings"), -50);
    // A start window the menu does not hold: the video window.
    leftOut = WindowId::Games;
    Menu().StartWindowId = WindowId::Games;
    EnterMenu();
    EXPECT_FLOAT_EQ(Y("Video"), 0);
    EXPECT_EQ(controller->OpenedWindow()->Type, WindowId::Video);
}

TEST_F(MenuWindowsTest, ASwitchSlidesTheOldWindowDownAndTheNewOneUpTogether) {
    EnterMenu();
    auto* cornerObject = Root("Games").Find("Corner");
    ASSERT_NE(cornerObject, nullptr);
    auto* corner = &cornerObject->GetTransform();
    // The offset of -50 pixels is 0.5 units, so the part stands at 3.1 when its window is in view.
    // While the window waits at -50 the same part is at 3.1 - 50 = -46.9, which shows that it
    // follows its window and not the screen.
    const float cornerInView = 3.6f - 0.5f;  // the view's top (720 / 2 / 100) less the anchor's offset
    EXPECT_NEAR(corner->Position().y, cornerInView - 50, 1e-3);
    Button(WindowId::Games).SimulateClick();
    // Somewhere in the middle of the slide. The margins of 1 at both ends show that both windows
    // are moving at the same time, not one after the other.
    frames.RunFor(0.125);
    EXPECT_LT(Y("Video"), -1);
    EXPECT_GT(Y("Video"), -49);
    EXPECT_LT(Y("Games"), -1);
    EXPECT_GT(Y("Games"), -49);
    // A part held to the screen's corner moves with its window.
    EXPECT_NEAR(corner->Position().y, cornerInView + Y("Games"), 1e-3);
    // 0.275 s have passed in all, enough for the slide to have ended.
    frames.RunFor(0.15);
    EXPECT_FLOAT_EQ(Y("Video"), -50);
    EXPECT_FLOAT_EQ(Y("Games"), 0);
    EXPECT_NEAR(corner->Position().y, cornerInView, 1e-3);
    EXPECT_EQ(controller->LastOpenedWindow()->Type, WindowId::Video);
    EXPECT_TRUE(Root("Video").ActiveSelf());  // out of view, still alive
}

TEST_F(MenuWindowsTest, TheWindowInViewOnlyResetsThePagesAndAMissingOneKeepsIt) {
    EnterMenu();
    pages->Select(1);
    // The video window is already open, so the click does not slide anything; it only turns the
    // pages back to the first. As no switch took place, there is still no last opened window.
    Button(WindowId::Video).SimulateClick();
    EXPECT_EQ(pages->SelectedIndex(), 0);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(Y("Video"), 0);
    EXPECT_EQ(controller->LastOpenedWindow(), nullptr);

    leftOut = WindowId::Settings;
    EnterMenu();
    Button(WindowId::Settings).SimulateClick();
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(Y("Video"), 0);
    EXPECT_EQ(controller->OpenedWindow()->Type, WindowId::Video);
}

TEST_F(MenuWindowsTest, CancellingAllDownloadsEmptiesTheQueueAbortsAndReopensOnTheSettingsWindow) {
    EnterMenu();
    auto& queue = p.project.Project().Resolve<video::DownloadManager>();
    std::vector<std::shared_ptr<video::Series>> episodes;
    // All episodes go on the queue, but only the first is started, which is why a single request
    // is expected at the end.
    for (const auto& series : p.Manager().GetLocalizedSeasonList()[0]->Series) {
        episodes.push_back(series);
        queue.AddToLoadStack(series);
    }
    ASSERT_TRUE(p.downloader.running);
    ASSERT_EQ(episodes.front()->State, video::SeriesState::IsDownloading);

    restart->SimulateClick();
    // These checks run before another frame does, so the queue is emptied, the transfer stopped
    // and every episode made ready within the click itself. Only the reload of the menu waits.
    EXPECT_TRUE(queue.VideoDownloadStack.empty());
    EXPECT_EQ(p.downloader.aborts, 1);
    EXPECT_FALSE(p.downloader.running);
    for (const auto& episode : episodes) EXPECT_EQ(episode->State, video::SeriesState::IsReady);
    auto& levels = p.project.Project().Resolve<framework::LevelChanger>();
    EXPECT_FALSE(levels.IsLoadingStarted());  // 0.1 s later
    // Long enough for the 0.1 s wait and the load after it, so the positions below are those of
    // the new scene.
    frames.RunFor(0.15);
    EXPECT_EQ(levels.PreviousScene(), framework::LevelId::MainMenu);
    EXPECT_FLOAT_EQ(Y("Settings"), 0);
    EXPECT_FLOAT_EQ(Y("Video"), -50);
    // Nothing was offered again: no download runs.
    EXPECT_EQ(p.downloader.requests.size(), 1u);
    // The settings window was asked for once only; the next entry is back on the video window.
    EnterMenu();
    EXPECT_FLOAT_EQ(Y("Video"), 0);
}

TEST_F(MenuWindowsTest, AWindowButtonReloadsTheMenuOnItsWindowWhenARestartIsDue) {
    EnterMenu();
    // Set by hand to stand for a change that needs the menu rebuilt. The click clears the flag,
    // aborts the downloader even though nothing was queued, and leaves the wanted window as the
    // start window of the reload.
    Menu().NeedToRestartScene = true;
    Button(WindowId::Games).SimulateClick();
    EXPECT_FALSE(Menu().NeedToRestartScene);
    EXPECT_EQ(p.downloader.aborts, 1);
    // Two frames are enough because the new scene places its windows at once, with no slide to
    // wait for.
    frames.Frames(2);
    EXPECT_FLOAT_EQ(Y("Games"), 0);
    EXPECT_FLOAT_EQ(Y("Video"), -50);
}

}  // namespace
