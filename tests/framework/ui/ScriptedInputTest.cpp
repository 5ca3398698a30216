#include <gtest/gtest.h>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/InterfaceFixture.h"

namespace {

struct CountingButton : framework::AbstractButton {
    int actions = 0;
    void ButtonAction() override { ++actions; }
};

// What a script does: taps window pixels and presses keys through the injector, then lets frames run.
class ScriptedInputTest : public interface_testing::InterfaceFixture {};

TEST_F(ScriptedInputTest, InjectedTapsRunTheButtonUnderThePixelUnlessInputIsBlocked) {
    // A button right of centre: pixel (940, 360) on the 1280x720 window.
    auto& object = AddBox("PlayButton", {3, 0, 0}, {1, 1});
    auto& button = SceneContainer().InstantiateComponent<CountingButton>(object);
    framework::InputBlockManager blocks{manager};

    inject.TapPixel(940, 360);
    frames.Frames(2);
    EXPECT_EQ(button.actions, 1);

    inject.TapPixel(640, 360);  // beside the button
    frames.Frames(2);
    EXPECT_EQ(button.actions, 1);

    int popup = 0;
    blocks.SetInputState(&popup, false);
    inject.TapPixel(940, 360);
    frames.Frames(2);
    EXPECT_EQ(button.actions, 1);
    blocks.SetInputState(&popup, true);

    inject.PointerDown(935, 355);
    inject.PointerMove(945, 365);
    inject.PointerUp(945, 365);
    inject.Key("Back");
    frames.Frames(2);
    EXPECT_EQ(button.actions, 2);
    // Queued after the lift, the back key's press and release take the next two frames.
    EXPECT_TRUE(input.GetKeyDown("Back"));
    frames.Frames(1);
    EXPECT_TRUE(input.BackKeyUp());
}

}  // namespace
