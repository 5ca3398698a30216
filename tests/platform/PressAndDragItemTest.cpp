/*
 * Drives two touch-controlled components through the interface fixture: touches are injected with
 * Down, MoveTo, Up and Tap, simulated time is advanced with frames.RunFor, and the transform is
 * read back. Scale changes play out over time, so those tests run frames before checking, while
 * drag positions are checked directly after the touch call.
 */
#include <gtest/gtest.h>

#include "platform/DragItem.h"
#include "platform/InterfaceFixture.h"
#include "platform/PressAnimation.h"

namespace {

using interface_testing::InterfaceFixture;
using platform::Vec3;

class PressAndDragItemTest : public InterfaceFixture {};

// Compares x and y only, with a small tolerance because an animated scale may not land exactly on
// its target.
void ExpectScale(const platform::GameObject& object, float s) {
    const Vec3 scale = object.GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, s, 1e-4);
    EXPECT_NEAR(scale.y, s, 1e-4);
}

TEST_F(PressAndDragItemTest, PressAnimationShrinksWhileHeldAndComesBackWhenTheTouchLetsGo) {
    auto& button = AddBox("Button", {0, 0, 0}, {2, 2});
    auto& visual = button.CreateChild("Visual");
    visual.GetTransform().SetLocalScale({2, 2, 1});
    visual.AddComponent<platform::PressAnimation>();

    Down(0, 0);
    frames.RunFor(0.2);
    // Held size is nine tenths of the object's own scale, 2 * 0.9 = 1.8, and not a fixed 0.9.
    ExpectScale(visual, 1.8f);
    MoveTo(5, 0);  // sliding off lets go of the look at once
    frames.RunFor(0.2);
    ExpectScale(visual, 2);
    Up(5, 0);

    Down(0, 0);
    frames.RunFor(0.2);
    // Disabled mid-press: no frame runs before the check, so full size must return immediately.
    visual.GetComponent<platform::PressAnimation>()->SetEnabled(false);
    ExpectScale(visual, 2);
    Up(0, 0);
    Tap(0, 0);
    frames.RunFor(0.2);
    ExpectScale(visual, 2);
}

TEST_F(PressAndDragItemTest, AButtonThatHidesItselfAsItsTapEndsIsFullSizeWhenShownAgain) {
    auto& button = AddBox("Button", {0, 0, 0}, {2, 2});
    button.GetTransform().SetLocalScale({2, 2, 1});
    button.AddComponent<platform::PressAnimation>();
    auto hide = button.GetComponent<platform::InterfaceItem>()->OnClick.Subscribe([&button] { button.SetActive(false); });
    Down(0, 0);
    frames.RunFor(0.2);
    ExpectScale(button, 1.8f);
    Up(0, 0);  // the release starts the way back, and the click hides the button at once
    EXPECT_FALSE(button.ActiveSelf());
    button.SetActive(true);
    // Checked before any frame runs, so a leftover 1.8 would show here.
    ExpectScale(button, 2);
    frames.RunFor(0.2);
    ExpectScale(button, 2);
}

TEST_F(PressAndDragItemTest, DragItemFollowsTheFingerWithoutJumpingUntilTheLift) {
    auto& tile = AddBox("Tile", {0, 0, 2}, {2, 2});
    auto& drag = SceneContainer().InstantiateComponent<platform::DragItem>(tile);
    // Grabbing 0.5 right of the tile's centre fixes that offset: a finger at 2.5 puts the tile at
    // 2, and z stays 2.
    Down(0.5f, 0);
    EXPECT_TRUE(drag.IsDragging());
    MoveTo(2.5f, 1);
    EXPECT_EQ(tile.GetTransform().Position(), (Vec3{2, 1, 2}));
    // The lift also carries a last move: 3.5 - 0.5 = 3.
    Up(3.5f, 1);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(tile.GetTransform().Position(), (Vec3{3, 1, 2}));
    MoveTo(-3, -3);
    EXPECT_EQ(tile.GetTransform().Position(), (Vec3{3, 1, 2}));

    // Switched off, it stays put.
    drag.SetEnabled(false);
    Down(3, 1);
    MoveTo(0, 0);
    Up(0, 0);
    EXPECT_EQ(tile.GetTransform().Position(), (Vec3{3, 1, 2}));
}

}  // namespace
