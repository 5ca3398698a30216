/*
 * Checks which interface items hear a touch and in which order their events come. Record
 * subscribes to an item's four events and writes them to a shared log, the pointer helpers of the
 * fixture play the touch, and the test compares the whole log, so an extra or missing event fails
 * as well as a misplaced one. Two tables run many cases against the same objects, which means that
 * each case must leave no press behind and set up all it depends on. The other tests cover depth
 * ties, scaling, the global switch, parents that listen to children, and items disabled during a
 * press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/InterfaceFixture.h"

namespace {

using interface_testing::InterfaceFixture;
using platform::GameObject;
using platform::InterfaceItem;

class InterfaceManagerTest : public InterfaceFixture {
protected:
    // Logs "<name> <event>" for every event of the object's item.
    void Record(GameObject& object, const std::string& name) {
        // The object must have an item, as the pointer is used unchecked. The callbacks copy the
        // name, since the argument is often a temporary made from a literal.
        auto* item = object.GetComponent<InterfaceItem>();
        subscriptions += item->OnDown.Subscribe([this, name] { log.push_back(name + " down"); });
        subscriptions += item->OnUp.Subscribe([this, name] { log.push_back(name + " up"); });
        subscriptions += item->OnClick.Subscribe([this, name] { log.push_back(name + " click"); });
        subscriptions += item->OnRelease.Subscribe([this, name] { log.push_back(name + " release"); });
    }
    // Marks a frame boundary in the log, so that a test can tell an event raised on the move from
    // one raised at the lift.
    void EndOfStep() { log.push_back("|"); }

    std::vector<std::string> log;
    // Holds the subscriptions made by Record for the life of the test.
    platform::SubscriptionSet subscriptions;
};

// The position defaults to the origin, which is the middle of the button, so {Step::Down} alone
// presses it.
struct Step {
    enum Kind { Down, Move, Up, Simulate } kind;
    float x = 0, y = 0;
};

struct OrderCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;  // "|" ends each step's frame
};

// The button is a 2x2 box at the origin; (5, 0) is off it.
const std::vector<OrderCase> kOrderCases = {
    {"tap", {{Step::Down}, {Step::Up}}, {"b down", "|", "b up", "b click", "b release", "|"}},
    {"moving inside the item keeps the click",
     {{Step::Down}, {Step::Move, 0.5f, 0.5f}, {Step::Up, 0.5f, 0.5f}},
     {"b down", "|", "|", "b up", "b click", "b release", "|"}},
    {"slide off raises up at once and only release at lift",
     {{Step::Down}, {Step::Move, 5, 0}, {Step::Up, 5, 0}},
     {"b down", "|", "b up", "|", "b release", "|"}},
    {"coming back after sliding off is no click",
     {{Step::Down}, {Step::Move, 5, 0}, {Step::Move, 0, 0}, {Step::Up, 0, 0}},
     {"b down", "|", "b up", "|", "|", "b release", "|"}},
    {"a lift away without a move leaves and releases",
     {{Step::Down}, {Step::Up, 5, 0}},
     {"b down", "|", "b up", "b release", "|"}},
    {"a press that starts off the item gives it nothing", {{Step::Down, 5, 0}, {Step::Move, 0, 0}, {Step::Up, 0, 0}}, {"|", "|", "|"}},
    {"simulated click raises all four", {{Step::Simulate}}, {"b down", "b up", "b click", "b release", "|"}},
};

TEST_F(InterfaceManagerTest, OneTouchRaisesItemEventsInOrder) {
    // The 2x2 box reaches from -1 to 1 on both axes: (0.5, 0.5) is on it and (5, 0) is not.
    auto& button = AddBox("Button", {0, 0, 0}, {2, 2});
    Record(button, "b");
    for (const auto& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const auto& step : c.steps) {
            switch (step.kind) {
                case Step::Down: Down(step.x, step.y); break;
                case Step::Move: MoveTo(step.x, step.y); break;
                case Step::Up: Up(step.x, step.y); break;
                case Step::Simulate:
                    // Uses no pointer at all. The frame that follows shows that nothing more is
                    // raised afterwards.
                    button.GetComponent<InterfaceItem>()->SimulateClick();
                    frames.Frames(1);
                    break;
            }
            EndOfStep();
        }
        EXPECT_EQ(log, c.expected);
        // The button is shared by all cases, so a press left over from one would spoil the next.
        EXPECT_FALSE(button.GetComponent<InterfaceItem>()->IsPressed());
    }
}

TEST_F(InterfaceManagerTest, DownAndUpQueuedTogetherStillClickOverTwoFrames) {
    auto& button = AddBox("Button", {0, 0, 0});
    Record(button, "b");
    const auto p = PixelOf(0, 0);
    inject.TapPixel(p.x, p.y);
    frames.Frames(1);
    EndOfStep();
    frames.Frames(1);
    // The mark stands between down and up: the tap was queued in one go but still took two frames.
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "|", "b up", "b click", "b release"}));
}

// Two cameras: the main one (depth 0) sees layer 0; the front one sees layer 5 and stands 100 units to the
// right, so the centre pixel is world (0, 0) for the main camera and (100, 0) for the front one.
struct CameraCase {
    const char* name;
    int frontDepth;
    // Switches the item on or off; the collider has its own flag, so a box can block touches
    // without hearing them.
    bool frontHasItem;
    bool frontColliderOn;
    int frontLayer;
    bool frontCameraOn;
    std::vector<std::string> expected;
};

// An empty list means that nobody hears the touch: the front collider is hit first and, having no
// enabled item, still keeps the touch from the box behind it.
const std::vector<CameraCase> kCameraCases = {
    {"the higher camera's collider swallows the touch", 5, false, true, 5, true, {}},
    {"the higher camera's item takes the touch", 5, true, true, 5, true, {"front down", "front up", "front click", "front release"}},
    {"a lower camera is tested after the main one", -5, true, true, 5, true, {"back down", "back up", "back click", "back release"}},
    {"a switched-off collider lets the touch through", 5, false, false, 5, true, {"back down", "back up", "back click", "back release"}},
    {"a layer the front camera does not see is not hit by it", 5, false, true, 3, true, {"back down", "back up", "back click", "back release"}},
    {"an inactive camera tests nothing", 5, false, true, 5, false, {"back down", "back up", "back click", "back release"}},
};

TEST_F(InterfaceManagerTest, HitTestsCamerasFrontmostFirstByDepthAndCullingMask) {
    // Narrows the fixture's camera, which sees all layers by default, to layer 0.
    camera->SetCullingMask(1u << 0);
    auto& frontCamera = AddCamera("FrontCamera", 5, 1u << 5, {100, 0, -10});
    auto& back = AddBox("Back", {0, 0, 0}, {2, 2});
    Record(back, "back");
    // Layer 5 matches the bit 1u << 5 in the front camera's mask. At x = 100 the box lies under
    // the centre pixel of that camera, just as the back box does for the main one.
    auto& front = AddBox("Front", {100, 0, 0}, {2, 2}, true, nullptr, 5);
    Record(front, "front");
    for (const auto& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        // Every row sets all five switches, so no row inherits state from the one before.
        frontCamera.SetDepth(c.frontDepth);
        frontCamera.GetGameObject().SetActive(c.frontCameraOn);
        front.GetComponent<InterfaceItem>()->SetEnabled(c.frontHasItem);
        front.GetComponent<platform::Collider>()->SetEnabled(c.frontColliderOn);
        front.SetLayer(c.frontLayer);
        log.clear();
        Tap(0, 0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InterfaceManagerTest, WithinOneCameraTheNearestColliderWinsAndTiesGoToTheLaterOne) {
    // The camera stands at z = -10, so this box is 15 units away and the next one 11.
    auto& deep = AddBox("Deep", {0, 0, 5});
    auto& near = AddBox("Near", {0, 0, 1});
    Record(deep, "deep");
    Record(near, "near");
    Tap(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"near down", "near up", "near click", "near release"}));

    log.clear();
    // Same depth as the near box, so only the order of creation can decide; the box added last
    // wins.
    auto& later = AddBox("Later", {0, 0, 1});
    Record(later, "later");
    Tap(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"later down", "later up", "later click", "later release"}));
}

TEST_F(InterfaceManagerTest, ScaledAndShrunkCollidersFollowTheirObject) {
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({3, 1, 1});
    // A width of 1 under a parent scale of 3 reaches from -1.5 to 1.5, which puts 1.4 inside and
    // 1.6 outside.
    auto& wide = AddBox("Wide", {0, 0, 0}, {1, 1}, true, &parent);
    Record(wide, "wide");
    Tap(1.4f, 0);  // inside the 3-unit-wide box
    Tap(1.6f, 0);  // outside it
    EXPECT_EQ(log, (std::vector<std::string>{"wide down", "wide up", "wide click", "wide release"}));

    log.clear();
    // A box scaled to nothing cannot be hit, not even at its exact centre.
    wide.GetTransform().SetLocalScale({0, 0, 1});
    Tap(0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(InterfaceManagerTest, GlobalSwitchOffIgnoresTouchesAndEndsARunningPressWithoutClick) {
    auto& button = AddBox("Button", {0, 0, 0});
    Record(button, "b");

    manager.SetInputEnabled(false);
    Tap(0, 0);
    EXPECT_TRUE(log.empty());

    manager.SetInputEnabled(true);
    Down(0, 0);
    manager.SetInputEnabled(false);
    // The mark comes after up and release in the expected log: switching off ends the press within
    // the call, without waiting for a frame, and the later lift adds nothing.
    EndOfStep();
    Up(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up", "b release", "|"}));

    // A finger put down while input was off does not click once input returns.
    log.clear();
    Down(0, 0);
    manager.SetInputEnabled(true);
    Up(0, 0);
    EXPECT_TRUE(log.empty());

    Tap(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up", "b click", "b release"}));
}

TEST_F(InterfaceManagerTest, InputUpdateEventRunsEachFrameOnlyWhileInputIsOn) {
    int updates = 0;
    // The token is kept in a local so that the subscription lasts until the end of the test.
    auto token = manager.OnInputUpdate.Subscribe([&] { ++updates; });
    frames.Frames(3);
    manager.SetInputEnabled(false);
    frames.Frames(2);
    // Three frames ran with input on; the two after the switch must not count.
    EXPECT_EQ(updates, 3);
}

TEST_F(InterfaceManagerTest, ParentItemHearsPressesOnChildrenAndCancelEndsOnlyOneItem) {
    auto& area = AddBox("Area", {0, 0, 1}, {10, 4});
    area.GetComponent<InterfaceItem>()->SetRegisterPressFromChildren(true);
    Record(area, "area");
    // The position is relative to the area, so the card lies at world z = 1, level with the area's
    // own box. It is hit first only because it was added later, which wins a tie.
    auto& card = AddBox("Card", {0, 0, 0}, {2, 2}, true, &area);
    Record(card, "card");

    Down(0, 0);
    EXPECT_EQ(manager.PressedItems().size(), 2u);
    // The card gets up and release but no click; the area keeps its press and clicks at the lift.
    manager.CancelPress(*card.GetComponent<InterfaceItem>());
    EndOfStep();
    Up(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"card down", "area down", "card up", "card release", "|", "area up", "area click", "area release"}));

    // Sliding from the card onto the area's own background keeps the area's touch.
    log.clear();
    Down(0, 0);
    // The card is 2 wide and ends at x = 1; the area is 10 wide and ends at x = 5, so (4, 0)
    // leaves the first and stays on the second.
    MoveTo(4, 0);
    Up(4, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"card down", "area down", "card up", "card release", "area up", "area click", "area release"}));
}

TEST_F(InterfaceManagerTest, AnItemDisabledMidPressHearsNoMore) {
    auto& button = AddBox("Button", {0, 0, 0});
    Record(button, "b");
    Down(0, 0);
    // Disabling drops the press silently, without up or release, and enabling the item again does
    // not bring it back.
    button.GetComponent<InterfaceItem>()->SetEnabled(false);
    button.GetComponent<InterfaceItem>()->SetEnabled(true);
    Up(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b down"}));
}

}  // namespace
