/*
 * Tests a scrolling area by value, by velocity and by simulated finger. The fixture builds an area
 * with a card inside its content and records press, release and click events in one shared log, so
 * their order across card and background can be compared. Tests set a value or velocity, or press,
 * move and lift, then run frames until the motion rests and check offset, value and log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/InterfaceFixture.h"
#include "platform/ScrollableArea.h"

namespace {

using interface_testing::InterfaceFixture;
using platform::GameObject;
using platform::InterfaceItem;
using platform::ScrollableArea;
using platform::ScrollAxis;

// A 10-unit-wide area at the origin over 30 units of content, with a 2x2 card at the centre of the view.
class ScrollableAreaTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        areaObject = &AddBox("Area", {0, 0, 1}, {10, 4});
        content = &areaObject->CreateChild("Content");
        card = &AddBox("Card", {0, 0, -0.5f}, {2, 2}, true, content);
        area = &SceneContainer().InstantiateComponent<ScrollableArea>(*areaObject);
        area->SetContentContainer(content);
        // With 10 units visible of 30 the content can travel 20. A value of 0.25 is thus an offset
        // of 5, and the content stands at x = -5.
        area->SetVisibleAreaLength(10);
        area->SetContentLength(30);
        subscriptions += area->OnBackgroundPress.Subscribe([this] { log.push_back("bg press"); });
        subscriptions += area->OnBackgroundRelease.Subscribe([this] { log.push_back("bg release"); });
        subscriptions += area->OnScroll.Subscribe([this](ScrollableArea&) { ++scrolls; });
        auto* item = card->GetComponent<InterfaceItem>();
        subscriptions += item->OnDown.Subscribe([this] { log.push_back("card down"); });
        subscriptions += item->OnUp.Subscribe([this] { log.push_back("card up"); });
        subscriptions += item->OnClick.Subscribe([this] { log.push_back("card click"); });
        subscriptions += item->OnRelease.Subscribe([this] { log.push_back("card release"); });
    }
    // Frames until the area rests; the count, or -1 when it never does within a minute.
    int RunUntilRest() {
        // Counting starts at 1, so a result above 0 means the area came to rest, and at least one
        // frame has run.
        for (int i = 1; i <= 3600; ++i) {
            frames.Frames(1);
            if (!area->IsMoving()) return i;
        }
        return -1;
    }
    float ContentX() const { return content->GetTransform().LocalPosition().x; }

    GameObject* areaObject = nullptr;
    GameObject* content = nullptr;
    GameObject* card = nullptr;
    ScrollableArea* area = nullptr;
    std::vector<std::string> log;
    int scrolls = 0;
    // Declared last and so destroyed first, before the log and the counter that the handlers write
    // to.
    platform::SubscriptionSet subscriptions;
};

struct ValueCase {
    ScrollAxis axis;
    float given;
    float value;
    platform::Vec3 contentPosition;
};

TEST_F(ScrollableAreaTest, ValueIsClampedAndPlacesTheContentAlongItsAxis) {
    content->GetTransform().SetLocalPosition({0, 0, 3});
    const std::vector<ValueCase> cases = {
        {ScrollAxis::Horizontal, 0.25f, 0.25f, {-5, 0, 3}}, {ScrollAxis::Horizontal, -0.5f, 0, {0, 0, 3}},
        {ScrollAxis::Horizontal, 1.7f, 1, {-20, 0, 3}},     {ScrollAxis::Vertical, 0.5f, 0.5f, {0, 10, 3}},
        {ScrollAxis::Vertical, 2, 1, {0, 20, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Each row starts from the same place, so a shift along the previous row's axis cannot
        // leak into this one. The depth of 3 must survive scrolling.
        content->GetTransform().SetLocalPosition({0, 0, 3});
        area->SetAxis(c.axis);
        area->SetValue(0);
        area->SetValue(c.given);
        EXPECT_FLOAT_EQ(area->Value(), c.value);
        EXPECT_EQ(content->GetTransform().LocalPosition(), c.contentPosition);
    }
}

// Offset 10 over a travel of 50 - 10 = 40 gives 0.25 with the content unmoved. At length 15 the
// travel is only 5, so the offset is pulled back to 5. Each of the three changes raises one scroll
// event, while setting the value it already has raises none.
TEST_F(ScrollableAreaTest, ChangingALengthKeepsTheContentWhereItStands) {
    area->SetValue(0.5f);  // offset 10
    scrolls = 0;
    area->SetContentLength(50);
    EXPECT_FLOAT_EQ(area->Value(), 0.25f);
    EXPECT_FLOAT_EQ(ContentX(), -10);
    area->SetContentLength(15);  // the end now stands at offset 5
    EXPECT_FLOAT_EQ(area->Value(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -5);
    area->SetContentLength(8);  // fits: nothing to scroll
    EXPECT_FLOAT_EQ(area->Value(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(scrolls, 3);
    area->SetValue(0);
    EXPECT_EQ(scrolls, 3);
}

TEST_F(ScrollableAreaTest, CoastingSlowsDownOnItsOwnAndStopsWhereThePredictionSays) {
    area->SetValue(0.25f);
    area->SetSwipeVelocity(0.2f);
    // The prediction takes the frame length because the motion advances in frame steps; it has to
    // be the same step that the driver uses. It is read before the first frame moves anything.
    const float predicted = area->PredictRestOffset(static_cast<float>(testing_support::FrameDriver::kFrame));
    float lastVelocity = area->SwipeVelocity();
    float lastOffset = area->ContentOffset();
    for (int i = 0; i < 30; ++i) {
        frames.Frames(1);
        EXPECT_LT(area->SwipeVelocity(), lastVelocity);
        EXPECT_GT(area->ContentOffset(), lastOffset);
        lastVelocity = area->SwipeVelocity();
        lastOffset = area->ContentOffset();
    }
    EXPECT_GT(RunUntilRest(), 0);
    EXPECT_NEAR(area->ContentOffset(), predicted, 1e-3);
    EXPECT_GT(area->ContentOffset(), 5);
    const float rest = area->ContentOffset();
    // Once at rest the area must stay there, without creeping on.
    frames.Frames(30);
    EXPECT_FLOAT_EQ(area->ContentOffset(), rest);
}

TEST_F(ScrollableAreaTest, CoastingStopsAtTheEndAndSettingTheValueStopsIt) {
    area->SetSwipeVelocity(5);
    EXPECT_GT(RunUntilRest(), 0);
    EXPECT_FLOAT_EQ(area->Value(), 1);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 20);

    // Sends the content back from the end, so there is motion for SetValue to cancel. Any velocity
    // left over would move the value away from 0.5 in the next ten frames.
    area->SetSwipeVelocity(-0.05f);
    frames.Frames(1);
    area->SetValue(0.5f);
    frames.Frames(10);
    EXPECT_FLOAT_EQ(area->Value(), 0.5f);
}

// The finger travels 3 units, and the first kSwipeThreshold of them only decide that this is a
// swipe, so the content lags by that much. After the lift it coasts more than one unit further.
// The log holds the card's down, up and release but no click.
TEST_F(ScrollableAreaTest, ASwipeStartedOnACardDragsTheContentCoastsAndIsNoClick) {
    Down(0, 0);
    // Small steps keep the finger on the card as it slides along under it.
    for (float x : {-0.5f, -1.0f, -1.5f, -2.0f, -2.5f, -3.0f}) MoveTo(x, 0);
    // The content follows the finger once it moved past the swipe threshold.
    EXPECT_NEAR(area->ContentOffset(), 3 - ScrollableArea::kSwipeThreshold, 1e-4);
    EXPECT_TRUE(area->IsSwipeScrolling());
    const float atLift = area->ContentOffset();
    Up(-3, 0);
    EXPECT_GT(RunUntilRest(), 0);
    EXPECT_GT(area->ContentOffset(), atLift + 1);
    EXPECT_LE(area->Value(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"card down", "bg press", "card up", "card release", "bg release"}));
}

// The counterpart of the swipe: without movement the click does arrive, between the card's up and
// release.
TEST_F(ScrollableAreaTest, ATapOnACardClicksItAndLeavesTheContent) {
    Tap(0, 0);
    frames.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"card down", "bg press", "card up", "card click", "card release", "bg release"}));
    EXPECT_FLOAT_EQ(area->ContentOffset(), 0);
}

TEST_F(ScrollableAreaTest, ContentDraggedPastTheStartSpringsBack) {
    Down(0, 0);
    MoveTo(2, 0);
    MoveTo(4, 0);
    // Past the start the offset goes negative while the value stays at 0, so only the offset shows
    // the overshoot.
    EXPECT_LT(area->ContentOffset(), -1);
    EXPECT_GT(area->ContentOffset(), -4);  // resisted: half the finger's way
    EXPECT_FLOAT_EQ(area->Value(), 0);
    Up(4, 0);
    EXPECT_GT(RunUntilRest(), 0);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

// Counts the steps it is given and clears the velocity on each, so the area cannot coast while
// this pinner is in charge.
struct StopPinner : platform::IScrollPinner {
    int calls = 0;
    bool PinStep(ScrollableArea& a, float) override {
        ++calls;
        a.SetSwipeVelocity(0);
        return true;
    }
};

TEST_F(ScrollableAreaTest, APageAreaTakesOverTheMotionAfterTheLift) {
    auto pinner = std::make_shared<StopPinner>();
    // The test keeps its own shared pointer so that it can read the call count afterwards.
    area->SetPageScrollableArea(platform::Handle<platform::IScrollPinner>(std::shared_ptr<platform::IScrollPinner>(pinner)));
    Down(0, 0);
    MoveTo(-2, 0);
    MoveTo(-4, 0);
    // While the finger is down the pinner must not be asked; its turn comes only after the lift.
    EXPECT_EQ(pinner->calls, 0);
    const float atLift = area->ContentOffset();
    Up(-4, 0);
    frames.Frames(10);
    EXPECT_GT(pinner->calls, 0);
    // An ordinary swipe would coast on from here, so an unchanged offset shows that the pinner
    // decided the motion.
    EXPECT_FLOAT_EQ(area->ContentOffset(), atLift);
}

}  // namespace
