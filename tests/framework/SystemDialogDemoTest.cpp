// The native-dialog demo page: its GUI pass's buttons and the scene buttons beside them at fractions of the
// screen, whatever the screen's size; a press shows the dialog with its answers.

#include <gtest/gtest.h>

#include "framework/AndroidSystemDialogService.h"
#include "framework/DefaultSystemDialogService.h"
#include "framework/SystemDialogDemo.h"
#include "framework/devtools/RecordingGui.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SlicedSprite.h"
#include "platform/TextLabel.h"
#include "support/TestProject.h"

namespace {

// Stands in for the dialog service: it keeps a copy of each dialog it is asked to show and reports
// success, so a test can read the title, body and answers afterwards. No answer's action is run.
class RecordingDialogs final : public framework::ISystemDialogService {
public:
    bool Show(const framework::MobileSystemDialog& dialog) override {
        shown.push_back(dialog);
        return true;
    }
    std::vector<framework::MobileSystemDialog> shown;
};

TEST(SystemDialogDemoTest, ThePassDrawsTheDialogButtonsAtScreenSharesAndAPressShowsItsDialog) {
    testing_support::TestProject project;
    RecordingDialogs dialogs;
    testing_support::RecordingGui gui;
    // The page gets its dialog service and its GUI from the container, so binding these local
    // instances lets the test drive the one and read the other.
    project.SetInstaller([&](platform::Container& c) {
        c.Bind<framework::ISystemDialogService>().To<RecordingDialogs>().FromInstance(dialogs);
        c.Bind<platform::IImmediateGui>().To<testing_support::RecordingGui>().FromInstance(gui);
    });
    project.world.RegisterScene("Demo", [](platform::Scene& scene) { scene.CreateRoot("Page").AddComponentDormant<framework::SystemDialogDemo>(); });
    project.Load("Demo");
    const char* labels[] = {"Dialog with one\npossible answer", "Dialog with two\npossible answers", "Dialog with three\npossible answers"};
    // Both screens are 16:9 and differ only in size, which is enough to expose a position or font
    // size fixed in pixels.
    for (auto [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{1920.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(width));
        gui.SetScreen({width, height});
        gui.Pass();
        // The tops are 0.175 of the height apart, and each button is 0.15 high, which leaves a gap
        // of 0.025. At 720 pixels they fall at 36, 162 and 288.
        const float tops[] = {0.05f, 0.225f, 0.4f};
        for (int i = 0; i < 3; ++i) {
            const auto* button = gui.Find("button", labels[i]);
            ASSERT_NE(button, nullptr) << labels[i];
            EXPECT_EQ(button->rect, (platform::GuiRect{0.1f * width, tops[i] * height, 0.35f * width, 0.15f * height}));
            // The font size is cut to a whole number, not rounded: 0.035 of 1280 is 44.8 and gives
            // 44, and 0.035 of 1920 is 67.2 and gives 67.
            EXPECT_EQ(button->fontSize, static_cast<int>(0.035f * width));
        }
    }
    // The click is only set up here. The button reports it during the pass that follows, and that
    // is when the page shows the dialog.
    gui.ClickNext(labels[2]);
    gui.Pass();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].TitleText(), "Dialog title");
    EXPECT_EQ(dialogs.shown[0].BodyText(), "Dialog body");
    std::vector<std::string> answers;
    for (const auto& b : dialogs.shown[0].Buttons()) answers.push_back(b.ButtonLabel());
    EXPECT_EQ(answers, (std::vector<std::string>{"Answer 1", "Answer 2", "Answer 3"}));
    // Once the page is gone its pass draws nothing.
    project.world.RegisterScene("Empty", [](platform::Scene&) {});
    project.Load("Empty");
    gui.Pass();
    // Earlier passes recorded buttons, so this also relies on the record holding nothing from
    // before the last pass.
    EXPECT_TRUE(gui.calls.empty());
}

TEST(SystemDialogDemoTest, ThePassDrawsNothingWhileTheNativeAlertIsUp) {
    testing_support::TestProject project;
    testing_support::RecordingGui gui;
    project.SetInstaller([&](platform::Container& c) {
        // One binding covers the interface the page uses, the concrete class the test resolves
        // below and the per-frame tick, so that all three lead to the same service.
        c.Bind<framework::ISystemDialogService, framework::AndroidSystemDialogService, platform::ITickable>().To<framework::AndroidSystemDialogService>();
        c.Bind<platform::IImmediateGui>().To<testing_support::RecordingGui>().FromInstance(gui);
    });
    project.world.RegisterScene("Demo", [](platform::Scene& scene) { scene.CreateRoot("Page").AddComponentDormant<framework::SystemDialogDemo>(); });
    project.Load("Demo");
    auto& alerts = project.Project().Resolve<framework::AndroidSystemDialogService>();
    // Goes through the page's own button and not straight to the service, so the alert is raised
    // the way a user would raise it.
    gui.ClickNext("Dialog with two\npossible answers");
    gui.Pass();
    ASSERT_TRUE(alerts.IsShowing());
    // The alert is modal and drawn with the scene: the pass would lie over it.
    gui.Pass();
    EXPECT_TRUE(gui.All("button").empty());
    alerts.Answer(1);
    // The frames give the answered alert time to go away before the next pass is checked; the
    // buttons need not be back within the same frame.
    project.frames.Frames(2);
    gui.Pass();
    // The three dialog buttons and one more: the whole set is back, not just the button that was
    // pressed.
    EXPECT_EQ(gui.All("button").size(), 4u);
}

TEST(SystemDialogDemoTest, ButtonsStandAtFractionsOfTheScreenAndFollowItsSize) {
    testing_support::TestProject project;
    framework::DefaultSystemDialogService dialogs;
    project.SetInstaller([&dialogs](platform::Container& c) {
        c.Bind<framework::ISystemDialogService>().To<framework::DefaultSystemDialogService>().FromInstance(dialogs);
    });
    // Both pointers are filled in by the scene builder during Load and stay valid while that scene
    // is loaded. A null camera also marks the first round of the loop below.
    platform::Camera* camera = nullptr;
    platform::GameObject* button = nullptr;
    project.world.RegisterScene("Demo", [&](platform::Scene& scene) {
        auto& cameraObject = scene.CreateRoot("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponentDormant<platform::Camera>();
        camera->SetDesignResolution(1280, 720);
        // With the height fitted, 720 design units always span the screen's height, and the
        // visible width changes with the aspect ratio. The label's expected size below rests on
        // this.
        camera->SetAutoScale(platform::AutoScale::FitHeight);
        auto& page = scene.CreateRoot("Page");
        auto& demo = page.AddComponentDormant<framework::SystemDialogDemo>();
        button = &page.CreateChild("OneAnswer");
        // The sprite's 100 x 100 and the collider's 1 x 1 are only starting sizes. The page's
        // layout has to replace the collider's size, or the corner checks below fail.
        button->AddComponentDormant<platform::SlicedSprite>("Common", "ButtonBlue", platform::Vec2{100, 100});
        button->AddComponentDormant<platform::Collider>(platform::Vec2{1, 1});
        button->CreateChild("Label").AddComponentDormant<platform::TextLabel>("Dialog with one\npossible answer");
        // Ties the scene button to the first entry of the page's own table of screen shares, the
        // one-answer button.
        demo.SetLayout(camera, {{button, framework::SystemDialogDemo::kAnswerButtons[0]}});
    });
    // The 1024x768 round is the one with another aspect ratio, so it catches a layout that is
    // right only at 16:9.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        project.world.GetScreen().SetSize(width, height);
        // The scene is loaded once, after the first size is set. Later rounds resize the screen
        // under the living page, which tests that it follows a change and not just that it starts
        // out right.
        if (!camera) project.Load("Demo");
        // The new size reaches the button when a frame runs, so measuring before this would read
        // the previous layout.
        project.frames.Frames(1);
        // The hit box's corners, on the screen: x from 0.1 of the width, 0.35 wide; y from 0.05 of the height, 0.15 high.
        const auto centre = button->GetTransform().Position();
        const auto size = button->GetComponent<platform::Collider>()->Size();
        // World y grows upwards and screen y downwards, so the top edge is the centre plus half
        // the height.
        const auto topLeft = camera->WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2, 0}, width, height);
        const auto bottomRight = camera->WorldToScreen({centre.x + size.x / 2, centre.y - size.y / 2, 0}, width, height);
        // The far edges are start plus extent: 0.1 + 0.35 = 0.45 and 0.05 + 0.15 = 0.2. At
        // 1024x768 the box runs from about (102, 38) to (461, 154), with one pixel of tolerance.
        EXPECT_NEAR(topLeft.x, 0.1f * width, 1);
        EXPECT_NEAR(topLeft.y, 0.05f * height, 1);
        EXPECT_NEAR(bottomRight.x, 0.45f * width, 1);
        EXPECT_NEAR(bottomRight.y, 0.2f * height, 1);
        const auto* label = button->Find("Label")->GetComponent<platform::TextLabel>();
        // The label's largest size is a share of the screen's width, in design pixels.
        EXPECT_NEAR(label->FontSizeMax(), 0.035f * width * 720.0f / static_cast<float>(height), 0.5f);
    }
}

TEST(SystemDialogDemoTest, TheDefaultServiceShowsNothingAndRunsNoAction) {
    framework::DefaultSystemDialogService dialogs;
    bool ran = false;
    // The button's action and the dialog's own action set the same flag, so one check covers both.
    dialogs.Show(framework::MobileSystemDialog("t", "b", {framework::MobileSystemDialogButton("Ok", [&ran] { ran = true; })},
                                               [&ran] { ran = true; }));
    EXPECT_FALSE(ran);
}

}  // namespace
