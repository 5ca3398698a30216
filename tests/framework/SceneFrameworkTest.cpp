/*
 * Runs the scene layer inside small worlds built by hand: game states, camera lookup, scene
 * bindings, level buttons and singletons. A test registers a scene with a callback that builds its
 * objects, asks for it by LoadScene or through the level changer, and then lets the load happen by
 * processing it directly or by running frames. Processing the load without a frame leaves a gap in
 * which the objects exist but have not started, and some tests use it to subscribe. Most results
 * are read from fakes that record calls, or by comparing object names and addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/AbstractGameplaySceneController.h"
#include "framework/BaseSceneInstaller.h"
#include "framework/ICrosspromoIconButton.h"
#include "framework/LevelChanger.h"
#include "framework/LevelChangerButton.h"
#include "framework/LevelChangerReloadSceneButton.h"
#include "framework/SceneCameras.h"
#include "framework/SingletonComponent.h"
#include "framework/TemplateSceneController.h"
#include "framework/TemplateSceneInstaller.h"
#include "framework/TemplateSceneUiController.h"
#include "framework/ui/PopupTestWorld.h"
#include "platform/Camera.h"
#include "platform/InterfaceItem.h"

namespace {

using framework::GameState;

class FakeIcon final : public framework::ICrosspromoIconButton {
public:
    void CheckForShow() override { ++checks; }
    int checks = 0;
};

// Records its entries; the state machine under test is the base's.
class RecordingGameplayController final : public framework::AbstractGameplaySceneController {
public:
    // The order matters: the start test reads the last entry to see what had run when an event
    // arrived.
    std::vector<std::string> entries;

protected:
    void Init() override { entries.push_back("Init"); }
    void Gameplay() override { entries.push_back("Gameplay"); }
    void Loose() override { entries.push_back("Loose"); }
    void Win() override { entries.push_back("Win"); }
};

// Each test has its own singleton classes: their memory lives as long as the process.
class MadeOnDemand final : public framework::SingletonComponent<MadeOnDemand> {};
class PlacedTwice final : public framework::SingletonComponent<PlacedTwice> {};
class MenuController final : public framework::SceneController<MenuController> {};

class NoIconUiController final : public framework::AbstractSceneUiController {
protected:
    // Refuses the icon whatever the auto-show flag says, so that half of the condition can be
    // tested alone.
    [[nodiscard]] bool CrosspromoIconNeedToShow() const override { return false; }
};

// The rows fix the less obvious rules: a game not yet started may go straight to Win, Loose may
// return to Gameplay but not turn into Win, and Win does not lead back to Gameplay. Repeating
// Gameplay, Loose or Win is refused.
TEST(GameStateTest, TransitionTable) {
    constexpr GameState None = framework::kGameNotStarted;
    struct Case {
        GameState from, to;
        bool accepted;
    };
    const Case cases[] = {
        {None, GameState::Init, true},          {None, GameState::Win, true},
        {GameState::Init, GameState::Gameplay, true}, {GameState::Gameplay, GameState::Init, false},
        {GameState::Gameplay, GameState::Gameplay, false}, {GameState::Gameplay, GameState::Loose, true},
        {GameState::Gameplay, GameState::Win, true},  {GameState::Loose, GameState::Win, false},
        {GameState::Loose, GameState::Gameplay, true}, {GameState::Loose, GameState::Loose, false},
        {GameState::Win, GameState::Gameplay, false}, {GameState::Win, GameState::Win, false},
    };
    // IsAccepted is static, so the table needs neither a world nor a controller.
    for (const auto& c : cases)
        EXPECT_EQ(framework::AbstractGameplaySceneController::IsAccepted(c.from, c.to), c.accepted)
            << platform::EnumToString(c.from) << " -> " << platform::EnumToString(c.to);
}

TEST(GameStateTest, StartRunsInitThenGameplayAndEventsFollowEntries) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) { scene.CreateRoot("Game").AddComponentDormant<RecordingGameplayController>(); });
    (void)w.world.LoadScene("MainMenu");
    // Builds the scene without running a frame. The controller exists but has not started, so the
    // subscription below still catches the Init event.
    w.world.ProcessPendingSceneLoad();
    auto& game = *w.world.Find("Game")->GetComponent<RecordingGameplayController>();
    std::vector<std::string> events;
    // Joins the last entry with the announced state. An event raised too early would show up as
    // "Init/Gameplay".
    auto token = game.OnGameStateChange.Subscribe([&](GameState s) { events.push_back(game.entries.back() + "/" + platform::EnumToString(s)); });
    w.frames.Frames(1);
    EXPECT_EQ(game.entries, (std::vector<std::string>{"Init", "Gameplay"}));
    EXPECT_EQ(game.CurrentGameState(), GameState::Gameplay);
    // Each event comes after its state's entry has run.
    EXPECT_EQ(events, (std::vector<std::string>{"Init/Init", "Gameplay/Gameplay"}));

    EXPECT_TRUE(game.ChangeGameState(GameState::Loose));
    // A refused change returns false and runs no entry. Of the five calls here three are accepted,
    // which with the two entries from the start makes the five expected below.
    EXPECT_FALSE(game.ChangeGameState(GameState::Win));
    EXPECT_TRUE(game.ChangeGameState(GameState::Gameplay));
    EXPECT_TRUE(game.ChangeGameState(GameState::Win));
    EXPECT_FALSE(game.ChangeGameState(GameState::Gameplay));
    EXPECT_EQ(game.entries, (std::vector<std::string>{"Init", "Gameplay", "Loose", "Gameplay", "Win"}));

    // The game is already in Win at this point, and pausing still works: the pause state is kept
    // apart from the game state.
    std::vector<bool> pauses;
    auto pauseToken = game.OnPauseStateChange.Subscribe([&](bool p) { pauses.push_back(p); });
    game.ChangePauseState(true);
    EXPECT_TRUE(game.PauseState());
    EXPECT_EQ(pauses, std::vector<bool>{true});
}

TEST(SceneCamerasTest, LooksUpCamerasByIdAndIndex) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Cameras");
        auto& cameras = root.AddComponentDormant<framework::SceneCameras>();
        // Each camera sits on a child object of its own, so the object's name tells the cameras
        // apart in the checks.
        auto make = [&root](const char* name) -> platform::Camera& { return root.CreateChild(name).AddComponentDormant<platform::Camera>(); };
        cameras.SetMainCamera(framework::BaseSceneCamera(make("Main")));
        cameras.SetUiCamera(framework::BaseSceneCamera(make("Ui")));
        // Two additional cameras share one id on purpose. Lookup by id gives the one added first;
        // the second can be told apart only by its index.
        cameras.AddAdditionalCamera(framework::AdditionalCamera("Map", make("Map1")));
        cameras.AddAdditionalCamera(framework::AdditionalCamera("Map", make("Map2")));
    });
    (void)w.world.LoadScene("MainMenu");
    w.world.ProcessPendingSceneLoad();
    auto& cameras = *w.world.Find("Cameras")->GetComponent<framework::SceneCameras>();
    // Lookups may return null, which is turned into "none" so that a miss can be compared like any
    // name.
    auto nameOf = [](framework::BaseSceneCamera* c) { return c ? c->Camera()->GetGameObject().Name() : std::string("none"); };

    EXPECT_EQ(nameOf(cameras.GetCamera("MainCamera")), "Main");
    EXPECT_EQ(nameOf(cameras.GetCamera("UiCamera")), "Ui");
    EXPECT_EQ(nameOf(cameras.GetCamera("Map")), "Map1") << "the first camera with the id";
    EXPECT_EQ(nameOf(cameras.GetCamera("Nothing")), "none");
    EXPECT_EQ(nameOf(cameras.GetAdditionalCamera(1)), "Map2");
    // With two additional cameras the valid indexes are 0 and 1. Both 2 and -1 give null instead
    // of reading outside the list.
    EXPECT_EQ(cameras.GetAdditionalCamera(2), nullptr);
    EXPECT_EQ(cameras.GetAdditionalCamera(-1), nullptr);
    EXPECT_EQ(cameras.MainCamera().Transform(), &cameras.MainCamera().Camera()->GetTransform());
}

TEST(SceneInstallerTest, BindsControllersUnderBaseAndOwnClassAndShowsTheIcon) {
    // Declared before the world, so it is destroyed after it and outlives the component that is
    // given its address.
    FakeIcon icon;
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [&icon](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Scene");
        auto& cameras = root.AddComponentDormant<framework::SceneCameras>();
        auto& controller = root.AddComponentDormant<framework::TemplateSceneController>();
        auto& ui = root.AddComponentDormant<framework::TemplateSceneUiController>();
        // Set while the scene is being built, since the icon is checked once the UI controller
        // starts.
        ui.SetCrosspromoIconButton(&icon);
        scene.AddInstaller([&](platform::Container& c) { framework::TemplateSceneInstaller(cameras, controller, ui).InstallBindings(c); });
    });
    (void)w.world.LoadScene("MainMenu");
    w.world.ProcessPendingSceneLoad();
    // The frame starts the components, and with them comes the single icon check expected below.
    w.frames.Frames(1);
    auto& c = w.world.ActiveScene()->GetContainer();
    auto* root = w.world.Find("Scene");
    // Addresses are compared, not just types: base class and own class must both lead to the
    // component placed in the scene, and a second instance made by the container would fail here.
    EXPECT_EQ(&c.Resolve<framework::AbstractSceneController>(), root->GetComponent<framework::TemplateSceneController>());
    EXPECT_EQ(&c.Resolve<framework::TemplateSceneController>(), root->GetComponent<framework::TemplateSceneController>());
    EXPECT_EQ(&c.Resolve<framework::AbstractSceneUiController>(), root->GetComponent<framework::TemplateSceneUiController>());
    EXPECT_EQ(&c.Resolve<framework::TemplateSceneUiController>(), root->GetComponent<framework::TemplateSceneUiController>());
    EXPECT_EQ(&c.Resolve<framework::SceneCameras>(), root->GetComponent<framework::SceneCameras>());
    EXPECT_EQ(icon.checks, 1);
    // Asked of the project container, which must not see what the scene installer bound; otherwise
    // a controller could be resolved after its scene is gone.
    EXPECT_EQ(w.Project().TryResolve<framework::AbstractSceneController>(), nullptr) << "scene bindings stay in the scene";
}

TEST(SceneUiControllerTest, IconIsAskedOnlyWhenWantedAndAutoShowIsOn) {
    struct Case {
        bool autoShow;
        bool controllerWants;
        int checks;
    };
    // Only the case with both conditions true asks the icon. Each of the other two switches off
    // one condition, so neither can be ignored unnoticed. The world is new for each case, and the
    // icon count starts from 0.
    for (const Case& k : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        FakeIcon icon;
        popup_testing::PopupTestWorld w;
        w.world.RegisterScene("MainMenu", [&icon, k](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Scene");
            framework::AbstractSceneUiController* ui = nullptr;
            if (k.controllerWants)
                ui = &root.AddComponentDormant<framework::TemplateSceneUiController>();
            else
                ui = &root.AddComponentDormant<NoIconUiController>();
            // Both settings are made before the first frame, because the controller acts on them
            // when it starts.
            ui->SetAutoShowCrosspromoIconButton(k.autoShow);
            ui->SetCrosspromoIconButton(&icon);
        });
        (void)w.world.LoadScene("MainMenu");
        w.world.ProcessPendingSceneLoad();
        w.frames.Frames(1);
        EXPECT_EQ(icon.checks, k.checks) << "autoShow " << k.autoShow << ", wants " << k.controllerWants;
    }
}

TEST(LevelChangerButtonTest, ReloadButtonLoadsItsOwnSceneAgain) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        auto& object = scene.CreateRoot("Reload");
        object.AddComponentDormant<platform::InterfaceItem>();
        object.AddComponentDormant<framework::LevelChangerReloadSceneButton>();
    });
    auto& levels = w.Project().Resolve<framework::LevelChanger>();
    // The first load goes through the level changer instead of LoadScene, so its record of the
    // previous scene is known before the click.
    levels.StartLoadLevel(framework::LevelId::MainMenu, false);
    // Two frames are enough for the requested load to finish and the new scene to become active.
    w.frames.Frames(2);
    ASSERT_EQ(w.world.ActiveSceneName(), "MainMenu");
    ASSERT_EQ(levels.PreviousScene(), framework::LevelId::Logo);

    int loads = 0;
    // Subscribed after the first load, so only the reload is counted.
    auto token = levels.OnEndLoad.Subscribe([&](framework::LevelId) { ++loads; });
    // The click goes to the interface item, which shows that the reload button reacts to the item
    // on its own object.
    w.world.Find("Reload")->GetComponent<platform::InterfaceItem>()->SimulateClick();
    w.frames.Frames(2);
    EXPECT_EQ(w.world.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(loads, 1);
    // The active scene has the same name before and after, so the name proves nothing. The
    // previous scene moving from Logo to MainMenu, together with the one finished load, shows that
    // a reload took place.
    EXPECT_EQ(levels.PreviousScene(), framework::LevelId::MainMenu);
    EXPECT_FALSE(levels.IsLoadingStarted());
}

TEST(LevelChangerButtonTest, LevelButtonLoadsItsLevel) {
    popup_testing::PopupTestWorld w;
    // The target scene is registered empty; only its name is checked after the click.
    w.world.RegisterScene("VideoPlayer", [](platform::Scene&) {});
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        auto& object = scene.CreateRoot("Play");
        object.AddComponentDormant<platform::InterfaceItem>();
        object.AddComponentDormant<framework::LevelChangerButton>(framework::LevelId::VideoPlayer, false);
    });
    (void)w.world.LoadScene("MainMenu");
    w.frames.Frames(2);
    auto* button = w.world.Find("Play")->GetComponent<framework::LevelChangerButton>();
    EXPECT_EQ(button->GetLevelId(), framework::LevelId::VideoPlayer);
    // Clicks through the button component itself, where the reload test goes through the interface
    // item.
    button->SimulateClick();
    w.frames.Frames(2);
    EXPECT_EQ(w.world.ActiveSceneName(), "VideoPlayer");
}

TEST(SingletonComponentTest, MadeOnceOnDemandAndNeverAgainAfterItWent) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene&) {});
    // Instance creates the object when there is none, while Existing only looks. No scene has been
    // loaded yet, so creation does not depend on one.
    auto* first = MadeOnDemand::Instance(w.world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "~MadeOnDemand");
    // A second request returns the same object and makes nothing new.
    EXPECT_EQ(MadeOnDemand::Instance(w.world), first);
    (void)w.world.LoadScene("MainMenu");
    w.frames.Frames(2);
    EXPECT_EQ(MadeOnDemand::Existing(), first) << "kept across scene changes";

    // The effect of Destroy is checked after a frame has run.
    first->GetGameObject().Destroy();
    w.frames.Frames(1);
    EXPECT_EQ(MadeOnDemand::Existing(), nullptr);
    // Callers have to expect null from Instance once the object has been destroyed, for example
    // while the application is closing down.
    EXPECT_EQ(MadeOnDemand::Instance(w.world), nullptr) << "nothing is made after the instance went";
    EXPECT_EQ(w.world.Find("~MadeOnDemand"), nullptr);
}

TEST(SingletonComponentTest, ASecondCopyDestroysItselfAndLeavesTheInstanceReachable) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        // Creation order decides: the copy on "First" becomes the instance, and the later one
        // removes its whole object.
        scene.CreateRoot("First").AddComponentDormant<PlacedTwice>();
        scene.CreateRoot("Second").AddComponentDormant<PlacedTwice>();
    });
    (void)w.world.LoadScene("MainMenu");
    w.frames.Frames(2);
    auto* instance = PlacedTwice::Existing();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().Name(), "First");
    EXPECT_EQ(w.world.Find("Second"), nullptr);
    // If the copy's end set the destroyed mark, Instance would return null from then on although
    // "First" is still alive.
    EXPECT_FALSE(PlacedTwice::IsDestroyed()) << "the copy's destruction is not the instance's";
    EXPECT_EQ(PlacedTwice::Instance(w.world), instance);
}

TEST(SceneControllerTest, OnlyTheRememberedControllerClearsTheInstance) {
    popup_testing::PopupTestWorld w;
    w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        scene.CreateRoot("Controller").AddComponentDormant<MenuController>();
        // The second controller must go without touching the remembered one.
        scene.CreateRoot("Stray").AddComponentDormant<MenuController>();
    });
    w.world.RegisterScene("VideoPlayer", [](platform::Scene&) {});
    (void)w.world.LoadScene("MainMenu");
    w.frames.Frames(2);
    ASSERT_NE(MenuController::Instance(), nullptr);
    // Were the stray allowed to clear the pointer as it is destroyed, Instance would already be
    // null here while the real controller still runs.
    EXPECT_EQ(MenuController::Instance()->GetGameObject().Name(), "Controller");
    EXPECT_EQ(w.world.Find("Stray"), nullptr);

    (void)w.world.LoadScene("VideoPlayer");
    // Leaving the scene destroys the remembered controller, and this time the pointer has to be
    // cleared or it would point to a dead object.
    w.frames.Frames(2);
    EXPECT_EQ(MenuController::Instance(), nullptr) << "not kept across scenes";
}

}  // namespace
