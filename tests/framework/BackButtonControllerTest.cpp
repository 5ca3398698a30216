/*
 * Checks who gets the back key. The order that the tests establish is a cross-promotion view that
 * wants it, then the loading flag, which swallows it, then an open popup, the back item and last
 * the close-app item. BackKeyWorld builds a scene with a chosen set of these, PressBack sends one
 * key press through the input, and the fakes record what was reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/BackButton.h"
#include "framework/BackButtonController.h"
#include "framework/BackButtonInstaller.h"
#include "framework/CloseAppButton.h"
#include "framework/IBackButtonListiner.h"
#include "framework/LevelChanger.h"
#include "framework/TemplateSceneController.h"
#include "framework/ui/PopupTestWorld.h"
#include "FakeSystemDialogService.h"
#include "platform/AppSettings.h"
#include "platform/Collider.h"
#include "platform/InterfaceItem.h"

namespace {

using framework::PopupId;

// Stands for the cross-promotion view; a test sets wants to choose whether it claims the key and
// reads clicks to see whether it was given it.
class FakeCrosspromoView final : public framework::IBackButtonListiner {
public:
    [[nodiscard]] bool ActivateForBackButton() const override { return wants; }
    void BackButtonClick() override { ++clicks; }
    bool wants = false;
    int clicks = 0;
};

// A scene controller that counts its back actions.
class CountingSceneController final : public framework::AbstractSceneController {
public:
    void BackButtonAction() override { ++backActions; }
    int backActions = 0;
};

// Chooses which receivers the scene has. The defaults give it both items and no cross-promotion
// view.
struct SceneSetup {
    bool backItem = true;
    bool closeAppItem = true;
    bool crosspromoView = false;
};

// The popup layer's project plus the native dialog, texts and app lifetime, and a scene "VideoPlayer"
// carrying the back-key installer.
class BackKeyWorld {
public:
    explicit BackKeyWorld(SceneSetup setup)
        : w([this](platform::Container& c) {
              // The fakes are bound as instances, so the tests look at the same objects that the
              // code under test uses.
              c.Bind<framework::ISystemDialogService>().To<testing_support::FakeSystemDialogService>().FromInstance(dialogs);
              c.Bind<framework::ILocalizationController>().To<popup_testing::FakeTexts>().FromInstance(texts);
              c.BindInstance(lifetime);
          }) {
        // The texts differ from their keys, so a dialog that showed a raw key would fail the
        // comparison.
        texts.texts = {{"Common.Allert.Attention", "Attention"},
                       {"Common.Allert.CloseApp.Body", "Leave?"},
                       {"Common.Allert.CloseApp.Yes", "Exit"},
                       {"Common.Allert.CloseApp.No", "Stay"}};
        w.world.RegisterScene("VideoPlayer", [this, setup](platform::Scene& scene) {
            // Controller() finds its component through this name.
            auto& root = scene.CreateRoot("Scene");
            auto& controller = root.AddComponentDormant<CountingSceneController>();
            // An item that the setup leaves out stays null and is handed to the installer as null.
            platform::InterfaceItem* back = nullptr;
            platform::InterfaceItem* close = nullptr;
            if (setup.backItem) {
                auto& object = root.CreateChild("Back");
                back = &object.AddComponentDormant<platform::InterfaceItem>();
                object.AddComponentDormant<framework::BackButton>();
            }
            if (setup.closeAppItem) {
                auto& object = root.CreateChild("CloseApp");
                close = &object.AddComponentDormant<platform::InterfaceItem>();
                object.AddComponentDormant<framework::CloseAppButton>();
            }
            // The two item pointers are locals of the scene function and are copied; controller
            // refers to the component itself, so capturing it by reference outlives this function.
            scene.AddInstaller([this, &controller, back, close, setup](platform::Container& c) {
                c.Bind<framework::AbstractSceneController>().FromInstance(controller);
                // Bound under an id, like the view in the SDK composition; without the option
                // there is no such binding at all.
                if (setup.crosspromoView)
                    c.Bind<framework::IBackButtonListiner>()
                        .To<FakeCrosspromoView>()
                        .FromInstance(crosspromo)
                        .WithId(std::string(framework::BackButtonController::CrosspromoAdViewId));
                framework::BackButtonInstaller(back, close).InstallBindings(c);
            });
        });
        (void)w.world.LoadScene("VideoPlayer");
        // Carries out the load requested above, so the scene is active when the constructor
        // returns.
        w.world.ProcessPendingSceneLoad();
        w.frames.Frames(1);
    }

    // One full press, down and up, followed by frames in which it is read and handled.
    void PressBack() {
        w.input.QueueKeyDown("escape");
        w.input.QueueKeyUp("escape");
        w.frames.Frames(3);
    }
    // Usable only while VideoPlayer is active: the MainMenu scene registered further down has no
    // such object, and the null pointer would be dereferenced.
    CountingSceneController& Controller() { return *w.world.Find("Scene")->GetComponent<CountingSceneController>(); }
    // Fetched anew on each call, so after a scene change it gives the new scene's container.
    platform::Container& SceneContext() { return w.world.ActiveScene()->GetContainer(); }
    framework::LevelChanger& Levels() { return w.Project().Resolve<framework::LevelChanger>(); }

    testing_support::FakeSystemDialogService dialogs;
    popup_testing::FakeTexts texts;
    platform::AppLifetime lifetime;
    FakeCrosspromoView crosspromo;
    // Must stay the last member. Its constructor is given a function that binds the fakes above,
    // so they have to exist before it, and they are destroyed after it.
    popup_testing::PopupTestWorld w;
};

TEST(BackButtonControllerTest, OpenPopupClosesBeforeTheBackItemIsClicked) {
    BackKeyWorld s({});
    s.w.Show(PopupId::PopupNoInternet);
    // Lets the popup's opening finish first, so the key meets a popup that is fully open.
    s.w.FinishAnimations();
    ASSERT_TRUE(s.w.manager->IsAnyPopupsOpened());

    s.PressBack();
    s.w.FinishAnimations();
    EXPECT_FALSE(s.w.manager->IsAnyPopupsOpened());
    // One press does one thing: it closes the popup and does not also reach the back item.
    EXPECT_EQ(s.Controller().backActions, 0);
    EXPECT_TRUE(s.dialogs.shown.empty());

    // With the stack empty, the next back key goes to the back item.
    s.PressBack();
    EXPECT_EQ(s.Controller().backActions, 1);
    // Both items are in this scene, so the empty list also shows that the back item comes before
    // the close-app item.
    EXPECT_TRUE(s.dialogs.shown.empty());
}

TEST(BackButtonControllerTest, CloseAppItemAsksOnceUntilAnswered) {
    // Without a back item the key falls through to the close-app item.
    BackKeyWorld s({.backItem = false});
    s.PressBack();
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    const auto& dialog = s.dialogs.shown[0];
    EXPECT_EQ(dialog.TitleText(), "Attention");
    EXPECT_EQ(dialog.BodyText(), "Leave?");
    ASSERT_EQ(dialog.Buttons().size(), 2u);
    // The order matters to the tests below, which tap by index: 0 is Exit and 1 is Stay.
    EXPECT_EQ(dialog.Buttons()[0].ButtonLabel(), "Exit");
    EXPECT_EQ(dialog.Buttons()[1].ButtonLabel(), "Stay");

    s.PressBack();
    EXPECT_EQ(s.dialogs.shown.size(), 1u) << "a second back key while the dialog is open does nothing more";

    // The first number is the dialog and the second its button. An answer of Stay also lets the
    // next key press open a new dialog.
    s.dialogs.Tap(0, 1);  // Stay
    EXPECT_FALSE(s.lifetime.QuitRequested());
    s.PressBack();
    EXPECT_EQ(s.dialogs.shown.size(), 2u);
}

TEST(BackButtonControllerTest, ADialogThatCouldNotShowLeavesTheCloseAppItemUsable) {
    BackKeyWorld s({.backItem = false});
    // The failed attempt must not count as an open dialog, or the item would go on waiting for an
    // answer that cannot come.
    s.dialogs.failing = true;
    s.PressBack();
    EXPECT_TRUE(s.dialogs.shown.empty());
    s.dialogs.failing = false;
    s.PressBack();
    EXPECT_EQ(s.dialogs.shown.size(), 1u) << "the next back key asks again";
}

TEST(BackButtonControllerTest, CloseAppDialogQuitsOnYesAndOnDismiss) {
    for (bool dismiss : {false, true}) {
        // A new world for each round, so a quit requested in the first cannot make the second
        // pass.
        BackKeyWorld s({.backItem = false});
        s.PressBack();
        ASSERT_EQ(s.dialogs.shown.size(), 1u);
        if (dismiss)
            s.dialogs.Dismiss(0);
        else
            s.dialogs.Tap(0, 0);
        EXPECT_TRUE(s.lifetime.QuitRequested()) << (dismiss ? "dismiss" : "yes");
    }
}

TEST(BackButtonControllerTest, LoadScreenShowIgnoresTheBackKeyForTheRestOfTheScene) {
    BackKeyWorld s({});
    // Raised by hand, so the flag is set while the scene stays as it is.
    s.Levels().OnLoadScreenShow.Raise();
    s.PressBack();
    EXPECT_EQ(s.Controller().backActions, 0);
    EXPECT_TRUE(s.dialogs.shown.empty());

    // The scene that follows starts with the flag cleared.
    s.w.world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        // Null for both items: this scene needs only the dispatcher, whose flag is read below.
        scene.AddInstaller([](platform::Container& c) { framework::BackButtonInstaller(nullptr, nullptr).InstallBindings(c); });
    });
    (void)s.w.world.LoadScene("MainMenu");
    s.w.frames.Frames(2);
    ASSERT_EQ(s.w.world.ActiveSceneName(), "MainMenu");
    // The dispatcher belongs to the scene's container, so this is a new object and not the old one
    // reset.
    EXPECT_FALSE(s.SceneContext().Resolve<framework::BackButtonController>().IsSceneLoading());
    // The disposed dispatcher of the old scene no longer follows the event.
    s.Levels().OnLoadScreenShow.Raise();
    // The event sits on the project's LevelChanger, which outlives the scenes, and the new
    // dispatcher listens to it.
    EXPECT_TRUE(s.SceneContext().Resolve<framework::BackButtonController>().IsSceneLoading());
}

TEST(BackButtonControllerTest, CrosspromoViewThatWantsTheKeyComesFirstEvenWhileLoading) {
    // All three claims on the key are set up at once: the view, an open popup and the loading
    // flag.
    BackKeyWorld s({.crosspromoView = true});
    s.w.Show(PopupId::PopupNoInternet);
    s.w.FinishAnimations();
    s.Levels().OnLoadScreenShow.Raise();

    s.crosspromo.wants = true;
    s.PressBack();
    EXPECT_EQ(s.crosspromo.clicks, 1);
    // The popup is still open, so the view used the key up.
    EXPECT_TRUE(s.w.manager->IsAnyPopupsOpened());

    // Once it no longer wants the key, the loading flag swallows it.
    s.crosspromo.wants = false;
    // The popup stays open this time too, which places the loading flag ahead of the popups.
    s.PressBack();
    EXPECT_EQ(s.crosspromo.clicks, 1);
    EXPECT_TRUE(s.w.manager->IsAnyPopupsOpened());
}

TEST(BackButtonControllerTest, EmptyInstallerStillBindsTheDispatcher) {
    BackKeyWorld s({.backItem = false, .closeAppItem = false});
    EXPECT_NE(s.SceneContext().TryResolve<framework::BackButtonController>(), nullptr);
    // Items that were not given are left unbound, so looking up their ids gives null.
    EXPECT_EQ(s.SceneContext().TryResolve<platform::InterfaceItem>("BackButton"), nullptr);
    EXPECT_EQ(s.SceneContext().TryResolve<platform::InterfaceItem>("CloseAppButton"), nullptr);
    s.PressBack();  // nothing to do, nothing breaks
    EXPECT_TRUE(s.dialogs.shown.empty());
}

}  // namespace
