/*
 * Plays window, full-screen and scrolling popups on a tween engine whose time moves only when a
 * test runs frames. SetUp registers the two popup templates in a test world; tests then show and
 * close popups, step the time to either side of an expected moment and read positions, scales,
 * events, sounds or the camera fit. The checks therefore pin time windows and not exact durations.
 * The sound flags are shared with the window template and take effect on the next popup built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/DeviceInfo.h"
#include "framework/FakeDeviceServices.h"
#include "framework/ui/PopupScreenFullscreen.h"
#include "framework/ui/PopupScreenWindow.h"
#include "framework/ui/PopupSettingsScrollAutosize.h"
#include "framework/ui/PopupTestWorld.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"

namespace {

using framework::PopupId;
using platform::Vec3;
using popup_testing::PopupTestWorld;

constexpr PopupId kWindow = PopupId::PopupPushN;
constexpr PopupId kFullscreen = PopupId::PopupNotReadyGame;

// Popups of the real kinds on a real tween engine, driven on virtual time.
class PopupScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<PopupTestWorld>([this](platform::Container& c) { c.BindInstance(tweens); });
        tweens.AttachTo(w->world);
        w->world.RegisterPrefab("Test/RealWindow", [this](platform::GameObject& root) {
            auto& screen = root.AddComponentDormant<framework::PopupScreenWindow>();
            auto& window = root.CreateChild("Window");
            screen.SetWindow(&window);
            auto& close = window.CreateChild("Close");
            screen.SetCloseButton(&close);
            // Read when a popup is built, not when the template is registered, which lets a test
            // change the flags between two shows.
            screen._isShowSound = showSound;
            screen._isHideSound = hideSound;
            screen._settings._cameraFit = platform::AutoScale::FitHeight;
            screen._settings._cameraFit2x1 = platform::AutoScale::FitWidth;
        });
        w->world.RegisterPrefab("Test/RealFullscreen", [](platform::GameObject& root) {
            auto& screen = root.AddComponentDormant<framework::PopupScreenFullscreen>();
            screen._settings._popupType = framework::PopupType::fullscreen;
            auto& background = root.CreateChild("Background");
            background.AddComponentDormant<platform::Sprite>();
            screen.SetMainBackground(&background.AddComponentDormant<framework::ToolkitUniversalSprite>());
        });
    }
    void TearDown() override {
        // The world goes first, while the tween engine it is attached to and the flags its
        // template reads are still alive.
        w.reset();
    }
    // Needs an open popup, since back() on an empty stack is undefined. Gives null when the top
    // popup is of another kind, which WindowPos and CloseScale do not check.
    framework::PopupScreenWindow* Window() const { return dynamic_cast<framework::PopupScreenWindow*>(w->manager->Stack().back()); }
    Vec3 WindowPos() const { return Window()->Window()->GetTransform().LocalPosition(); }
    Vec3 CloseScale() const { return Window()->CloseButton()->GetTransform().LocalScale(); }

    platform::TweenEngine tweens;
    bool showSound = false;
    bool hideSound = false;
    std::unique_ptr<PopupTestWorld> w;
};

TEST_F(PopupScreensTest, AWindowSlidesInAndOutInItsTimesAndItsCallbacksRunAtTheEnd) {
    w->Show(kWindow);
    EXPECT_NEAR(WindowPos().y, -20.48f, 1e-4) << "it starts below the screen";
    // At 0.1 s the slide is still under way and at 0.25 s it is over, so a show time outside that
    // window fails here.
    w->frames.RunFor(0.1);
    EXPECT_TRUE(w->events.back() == "show " + popup_testing::Letter(kWindow));
    w->frames.RunFor(0.15);
    EXPECT_EQ(w->events.back(), "shown " + popup_testing::Letter(kWindow));
    EXPECT_NEAR(WindowPos().y, 0, 1e-4);

    w->Close();
    // The popup must stay on the stack for as long as it is sliding out; it leaves between 0.1 and
    // 0.25 s.
    w->frames.RunFor(0.1);
    EXPECT_TRUE(w->manager->IsAnyPopupsOpened());
    w->frames.RunFor(0.15);
    EXPECT_FALSE(w->manager->IsAnyPopupsOpened());
}

TEST_F(PopupScreensTest, TheCloseButtonStaysHiddenForItsDelayAfterEveryShow) {
    w->Show(kWindow);
    // Brackets the delay: still nothing at 3.4 s, fully grown at 4.1 s.
    w->frames.RunFor(3.4);
    EXPECT_EQ(CloseScale(), Vec3({0, 0, 0}));
    w->frames.RunFor(0.7);
    EXPECT_NEAR(CloseScale().x, 1.0f, 1e-4);

    // Covered and uncovered: the delay starts again.
    w->manager->ShowPopup(PopupId::PopupNoInternet);
    w->FinishAnimations();
    w->frames.RunFor(0.3);
    w->manager->ClosePopup();
    w->FinishAnimations();
    w->frames.RunFor(0.5);
    // The button had already grown to 1 before it was covered, so zero here shows that uncovering
    // reset it.
    EXPECT_EQ(CloseScale(), Vec3({0, 0, 0}));
    // 0.5 + 3.6 gives 4.1 s, the same span as after the first show.
    w->frames.RunFor(3.6);
    EXPECT_NEAR(CloseScale().x, 1.0f, 1e-4);
}

TEST_F(PopupScreensTest, AHideKillsTheShowSlideAndTheCloseButtonPopIn) {
    w->Show(kWindow);
    w->frames.RunFor(0.1);
    w->Close();  // mid-slide
    w->frames.RunFor(1.0);
    EXPECT_FALSE(w->manager->IsAnyPopupsOpened());
    // The show's callback never ran, the close did.
    EXPECT_EQ(w->events, (std::vector<std::string>{"show " + popup_testing::Letter(kWindow), "closed", "close " + popup_testing::Letter(kWindow)}));

    // Hidden under another popup while its close button waits: the pop-in does not run on the hidden popup.
    w->events.clear();
    w->Show(kWindow);
    w->frames.RunFor(1.0);
    // Taken before the next popup goes on top, because Window() looks only at the top of the
    // stack.
    auto* first = Window();
    w->manager->ShowPopup(PopupId::PopupNoInternet);
    w->frames.RunFor(0.3);
    w->FinishAnimations();
    // With the 1.0 and 0.3 s before it this makes at least 5.3 s, well past the 4.1 s by which the
    // button would have grown.
    w->frames.RunFor(4.0);
    EXPECT_EQ(first->CloseButton()->GetTransform().LocalScale(), Vec3({0, 0, 0}));
    // A scale of zero could also mean a tween that is still waiting, so this makes sure none is
    // left on the button.
    EXPECT_EQ(tweens.IsTweening(&first->CloseButton()->GetTransform()), false);
}

TEST_F(PopupScreensTest, ShowAndHideSoundsFollowTheirFlags) {
    w->Show(kWindow);
    w->frames.RunFor(0.3);
    w->Close();
    w->frames.RunFor(0.3);
    EXPECT_TRUE(w->sounds->played.empty());

    showSound = hideSound = true;
    w->Show(kWindow);
    // No frame has run since Show, so the sound cannot be waiting for the slide to end.
    EXPECT_EQ(w->sounds->played, std::vector<std::string>{"ui_popupShow"}) << "the sound starts with the slide";
    w->frames.RunFor(0.3);
    w->Close();
    EXPECT_EQ(w->sounds->played, (std::vector<std::string>{"ui_popupShow", "ui_popupHide"}));
}

TEST_F(PopupScreensTest, TheCameraFitFollowsTheAspectClass) {
    device_testing::FakeDeviceServices device;
    struct Case {
        int width, height;
        platform::AutoScale expected;
    };
    // 1280 x 720 is a ratio of about 1.78 and takes _cameraFit; 2400 x 1080 is about 2.22 and
    // takes _cameraFit2x1. The template gives the two different values so that they can be told
    // apart.
    for (const Case c : {Case{1280, 720, platform::AutoScale::FitHeight}, Case{2400, 1080, platform::AutoScale::FitWidth}}) {
        device.width = c.width;
        device.height = c.height;
        // Built after the size is set and before the show. Nothing receives it directly, so the
        // fit depends on what its construction leaves behind.
        framework::DeviceInfo info(device);
        w->Show(kWindow);
        w->frames.RunFor(0.3);
        EXPECT_EQ(w->camera->Camera()->GetAutoScale(), c.expected) << c.width << "x" << c.height;
        w->Close();
        w->frames.RunFor(0.3);
    }
}

TEST_F(PopupScreensTest, AFullScreenPopupWaitsItsWholeShowTimeAndFadesItsBackground) {
    w->Show(kFullscreen);
    auto* popup = dynamic_cast<framework::PopupScreenFullscreen*>(w->manager->Stack().back());
    ASSERT_NE(popup, nullptr);
    // 0.35 s falls just short of the show time, and the next 0.1 s takes it to 0.45 s, just past
    // it.
    w->frames.RunFor(0.35);
    EXPECT_NE(w->events.back(), "shown " + popup_testing::Letter(kFullscreen)) << "no elements, still the whole 0.4 s";
    w->frames.RunFor(0.1);
    EXPECT_EQ(w->events.back(), "shown " + popup_testing::Letter(kFullscreen));
    EXPECT_NEAR(popup->MainBackground()->GetColor().a, 1.0f, 1e-4);
    EXPECT_FALSE(w->camera->IsDummyShown()) << "a full-screen popup does not dim";
    w->manager->ClosePopup();
    w->frames.RunFor(0.25);
    EXPECT_FALSE(w->manager->IsAnyPopupsOpened());
}

// The state tween of the scrolling popup, seen from outside.
class ScrollPopupProbe : public framework::UI::Popups::PopupSettingsScrollAutosize {
public:
    using PopupSettingsScrollAutosize::SetState;
};

TEST_F(PopupScreensTest, SetStateZeroRunsElementsAndTextsFromFullDownToNothing) {
    auto& object = w->world.CreateObject("Scroll");
    auto& element = object.CreateChild("Element");
    auto& labelObject = object.CreateChild("Text");
    auto& label = labelObject.AddComponent<platform::TextLabel>();
    auto& popup = w->Project().InstantiateComponent<ScrollPopupProbe>(object);
    popup.AddElement(element);
    popup.AddLabel(label);
    popup.SetState(0, 0.2f);
    // After a single frame the element must still be almost full size; a tween that started from
    // the target would already be near zero.
    w->frames.Frames(1);
    EXPECT_GT(element.GetTransform().LocalScale().x, 0.8f);
    w->frames.RunFor(0.1);
    // A little over half of the 0.2 s has passed. The text's alpha must equal the element's scale,
    // so both follow the same progress.
    const float mid = element.GetTransform().LocalScale().x;
    EXPECT_GT(mid, 0.05f);
    EXPECT_LT(mid, 0.95f);
    EXPECT_NEAR(label.GetColor().a, mid, 1e-4);
    w->frames.RunFor(0.15);
    // Only x and y shrink; z stays at 1.
    EXPECT_EQ(element.GetTransform().LocalScale(), Vec3({0, 0, 1}));
    EXPECT_NEAR(label.GetColor().a, 0, 1e-4);
}

}  // namespace
