// The native-dialog demo page: its buttons at fractions of the screen, whatever the screen's size.

#include <gtest/gtest.h>

#include "framework/DefaultSystemDialogService.h"
#include "framework/SystemDialogDemo.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SlicedSprite.h"
#include "platform/TextLabel.h"
#include "support/TestProject.h"

namespace {

TEST(SystemDialogDemoTest, ButtonsStandAtFractionsOfTheScreenAndFollowItsSize) {
    testing_support::TestProject project;
    framework::DefaultSystemDialogService dialogs;
    project.SetInstaller([&dialogs](platform::Container& c) {
        c.Bind<framework::ISystemDialogService>().To<framework::DefaultSystemDialogService>().FromInstance(dialogs);
    });
    platform::Camera* camera = nullptr;
    platform::GameObject* button = nullptr;
    project.world.RegisterScene("Demo", [&](platform::Scene& scene) {
        auto& cameraObject = scene.CreateRoot("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponentDormant<platform::Camera>();
        camera->SetDesignResolution(1280, 720);
        camera->SetAutoScale(platform::AutoScale::FitHeight);
        auto& page = scene.CreateRoot("Page");
        auto& demo = page.AddComponentDormant<framework::SystemDialogDemo>();
        button = &page.CreateChild("OneAnswer");
        button->AddComponentDormant<platform::SlicedSprite>("Common", "ButtonBlue", platform::Vec2{100, 100});
        button->AddComponentDormant<platform::Collider>(platform::Vec2{1, 1});
        button->CreateChild("Label").AddComponentDormant<platform::TextLabel>("Dialog with one\npossible answer");
        demo.SetLayout(camera, {{button, framework::SystemDialogDemo::kAnswerButtons[0]}});
    });
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        project.world.GetScreen().SetSize(width, height);
        if (!camera) project.Load("Demo");
        project.frames.Frames(1);
        // The hit box's corners, on the screen: x from 0.1 of the width, 0.35 wide; y from 0.05 of the height, 0.15 high.
        const auto centre = button->GetTransform().Position();
        const auto size = button->GetComponent<platform::Collider>()->Size();
        const auto topLeft = camera->WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2, 0}, width, height);
        const auto bottomRight = camera->WorldToScreen({centre.x + size.x / 2, centre.y - size.y / 2, 0}, width, height);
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
    dialogs.Show(framework::MobileSystemDialog("t", "b", {framework::MobileSystemDialogButton("Ok", [&ran] { ran = true; })},
                                               [&ran] { ran = true; }));
    EXPECT_FALSE(ran);
}

}  // namespace
