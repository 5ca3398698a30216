// The menu's scrolling components driven by a finger on a live world: the page tabs, the finger pager, page
// snapping of a scrollable area, and the scrolling that runs by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/InterfaceFixture.h"
#include "platform/ScrollableArea.h"
#include "platform/TweenEngine.h"
#include "video/AutoScrolling.h"
#include "video/PageController.h"
#include "video/PageScroll.h"
#include "video/PageSnapScrollArea.h"

namespace {

using platform::GameObject;
using platform::ScrollableArea;

class ScrollingFixture : public interface_testing::InterfaceFixture {
protected:
    void ExtraBindings(platform::Container& c) override {
        tweens.AttachTo(world);
        c.BindInstance(tweens);
    }
    template <class T>
    T& Make(GameObject& object) {
        return SceneContainer().InstantiateComponent<T>(object);
    }
    // A finger that moves `dx` world units in `frameCount` frames, starting from (x, 0).
    void Drag(float x, float dx, int frameCount, bool lift = true) {
        Down(x, 0);
        for (int i = 1; i <= frameCount; ++i) MoveTo(x + dx * static_cast<float>(i) / static_cast<float>(frameCount), 0);
        if (lift) Up(x + dx, 0);
    }
    // A horizontal area 10 units wide at the origin (its hit box 4 units tall) over `content` units.
    GameObject& MakeArea(float content) {
        areaObject = &AddBox("Area", {0, 0, 1}, {10, 4});
        auto& container = areaObject->CreateChild("Content");
        area = &Make<ScrollableArea>(*areaObject);
        area->SetContentContainer(&container);
        area->SetVisibleAreaLength(10);
        area->SetContentLength(content);
        return container;
    }

    platform::TweenEngine tweens;
    GameObject* areaObject = nullptr;
    ScrollableArea* area = nullptr;
};

TEST_F(ScrollingFixture, PageTabsShowOnePageAndMarkTheirTab) {
    auto& root = world.CreateObject("Pages");
    auto& controller = Make<video::PageController>(root);
    std::vector<GameObject*> pages;
    std::vector<video::ButtonSubscriptPage*> tabs;
    std::vector<GameObject*> selectedLooks;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(&root.CreateChild("Page" + std::to_string(i)));
        auto& tab = root.CreateChild("Tab" + std::to_string(i));
        auto& selected = tab.CreateChild("Selected");
        selectedLooks.push_back(&selected);
        auto& button = Make<video::ButtonSubscriptPage>(tab);
        // The last tab has no idle look: the missing one is skipped.
        button.Setup(&controller, i, &selected, i < 2 ? &tab.CreateChild("Idle") : nullptr);
        tabs.push_back(&button);
    }
    controller.SetPages(pages, tabs);
    frames.Frames(1);  // starting selects the first page
    auto check = [&](int shown) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pages[static_cast<std::size_t>(i)]->ActiveSelf(), i == shown);
            EXPECT_EQ(tabs[static_cast<std::size_t>(i)]->IsSelected(), i == shown);
            EXPECT_EQ(selectedLooks[static_cast<std::size_t>(i)]->ActiveSelf(), i == shown);
        }
    };
    check(0);
    tabs[2]->SimulateClick();
    check(2);
    controller.Select(1);
    check(1);
}

// Three pages 10 units apart; the camera maps 100 pixels to a unit.
class PageScrollTest : public ScrollingFixture {
protected:
    void SetUp() override {
        ScrollingFixture::SetUp();
        auto& root = world.CreateObject("Pager");
        content = &root.CreateChild("Content");
        for (int i = 0; i < 3; ++i) pages.push_back(&content->CreateChild("Page" + std::to_string(i)));
        pager = &Make<video::MenuChoose::PageScroll>(root);
        pager->SetCamera(camera);
        pager->SetContent(content);
        pager->SetElements(pages, 10);
        tokens += pager->OnStartClosing.Subscribe([this](int page, float) { started.push_back(page); });
        tokens += pager->OnStopClosing.Subscribe([this](int page) { stopped.push_back(page); });
    }
    float ContentX() const { return content->GetTransform().LocalPosition().x; }

    GameObject* content = nullptr;
    std::vector<GameObject*> pages;
    video::MenuChoose::PageScroll* pager = nullptr;
    std::vector<int> started, stopped;
    platform::SubscriptionSet tokens;
};

TEST_F(PageScrollTest, PagesStandOffsetApartToTwoDecimals) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pages[static_cast<std::size_t>(i)]->GetTransform().LocalPosition().x, 10.0f * static_cast<float>(i));
    pages[1]->GetTransform().SetLocalPosition({0, 2, 3});
    pager->SetElements(pages, 15.555f);
    EXPECT_FLOAT_EQ(pages[1]->GetTransform().LocalPosition().x, 15.56f);
    EXPECT_FLOAT_EQ(pages[1]->GetTransform().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(pages[2]->GetTransform().LocalPosition().x, 31.11f);
    EXPECT_FLOAT_EQ(pager->ScrollLength(), 2 * 15.555f);
}

TEST_F(PageScrollTest, ASlowDragSnapsToTheNearestPageAndAFlickMovesOnePage) {
    // Slow (6 units in a second): past the middle of the next page, so it snaps there over 0.2 s.
    Drag(0, -6, 60);
    EXPECT_TRUE(pager->IsScrolling());
    EXPECT_LE(ContentX(), -6);  // on its way from where the finger left it
    EXPECT_GT(ContentX(), -9);
    frames.RunFor(0.1);
    EXPECT_GT(ContentX(), -10);
    frames.RunFor(0.15);
    EXPECT_FLOAT_EQ(ContentX(), -10);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FALSE(pager->IsScrolling());
    // Slow and short of the middle: back to where it was.
    Drag(0, -4, 60);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), -10);
    // A flick of 3 units in 3 frames moves one page, whatever the distance.
    Drag(0, -3, 3);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), -20);
    Drag(0, 3, 3);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), -10);
    EXPECT_EQ(stopped, (std::vector<int>{1, 1, 2, 1}));
}

TEST_F(PageScrollTest, TheEndsHoldAndNothingMovesPastThem) {
    // Beyond the first page the content stays at 0, and coming back moves it at once.
    Drag(0, 5, 10, false);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    MoveTo(3, 0);
    EXPECT_FLOAT_EQ(ContentX(), -2);
    Up(3, 0);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    // A flick past the last page stops on it, and the events name the page asked for.
    pager->MoveToPos(2);
    Drag(0, -3, 3);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), -20);
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_EQ(started.back(), 3);
    EXPECT_EQ(stopped.back(), 3);
    pager->MoveToPos(-4, 0.2f, nullptr);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(stopped.back(), -4);
}

TEST_F(PageScrollTest, AButtonMovesToItsPageAndAPagerWithoutPagesStaysPut) {
    auto& buttonObject = world.CreateObject("Button");
    auto& button = Make<video::MenuChoose::PageScrollButton>(buttonObject);
    button.Setup(pager, 2);
    button.SimulateClick();
    frames.RunFor(0.2);
    EXPECT_GT(ContentX(), -20);  // 0.4 s to get there
    frames.RunFor(0.25);
    EXPECT_FLOAT_EQ(ContentX(), -20);

    pager->SetElements({}, 0);
    EXPECT_FLOAT_EQ(pager->ScrollLength(), 0);
    Drag(0, -3, 30);
    frames.RunFor(0.3);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(pager->CurrentPage(), 0);
}

// A 10-unit-wide area over 50 units of content holding five items 10 units apart.
class PageSnapTest : public ScrollingFixture {
protected:
    void SetUp() override {
        ScrollingFixture::SetUp();
        auto& content = MakeArea(50);
        std::vector<GameObject*> items;
        for (int i = 0; i < 5; ++i) items.push_back(&content.CreateChild("Item" + std::to_string(i)));
        snap = &Make<video::PageSnapScrollArea>(*areaObject);
        snap->SetElements(items, 10);
        tokens += snap->OnEndScroll.Subscribe([this] { ++ends; });
        tokens += snap->OnScroll.Subscribe([this] { ++scrolls; });
    }
    // Frames until neither the area nor a pin moves; false when that takes over a minute.
    bool Settle() {
        for (int i = 0; i < 3600; ++i) {
            frames.Frames(1);
            if (!snap->IsPinning() && !area->IsMoving()) return true;
        }
        return false;
    }

    video::PageSnapScrollArea* snap = nullptr;
    int ends = 0;
    int scrolls = 0;
    platform::SubscriptionSet tokens;
};

TEST_F(PageSnapTest, ASwipeComesToRestOnTheItemNearestToWhereItWouldHaveStopped) {
    struct Row {
        const char* what;
        float offset;
        float velocity;  // 0: a tap on the background
        float rest;
    };
    // Coasting adds about 8 * velocity units (each frame velocity / 3, while it decays by 2.5 / 60).
    const std::vector<Row> rows = {
        {"tap, nearer the first item", 3, 0, 0},
        {"tap, nearer the second", 7, 0, 10},
        {"slow swipe forward", 12, 0.2f, 10},
        {"faster swipe forward", 12, 0.5f, 20},
        {"swipe back", 12, -0.5f, 10},
        {"swipe past the end", 12, 5, 40},
        {"swipe past the start", 12, -5, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        area->SetContentOffset(row.offset);
        if (row.velocity == 0) {
            Tap(0, 0);
        } else {
            area->SetSwipeVelocity(row.velocity);
        }
        ASSERT_TRUE(Settle());
        EXPECT_FLOAT_EQ(area->ContentOffset(), row.rest);
        EXPECT_FALSE(snap->IsPinPending());
    }
}

TEST_F(PageSnapTest, ThePinGlidesAtTheSwipesSpeedButNeverSlowerThanTheMinimum) {
    // 12 -> 10 at max(0.2, 1) * 20 units a second: a tenth of a second.
    area->SetContentOffset(12);
    area->SetSwipeVelocity(0.2f);
    frames.RunFor(0.05);
    EXPECT_TRUE(snap->IsPinning());
    EXPECT_GT(area->ContentOffset(), 10);
    frames.RunFor(0.08);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 10);
    EXPECT_FALSE(snap->IsPinning());
    EXPECT_FLOAT_EQ(area->SwipeVelocity(), 0);
}

TEST_F(PageSnapTest, ContentThatFitsStaysAtItsStartAndPredictionNeverHangs) {
    area->SetContentLength(8);
    area->SetSwipeVelocity(3);
    frames.Frames(30);
    EXPECT_FLOAT_EQ(area->Value(), 0);
    EXPECT_FALSE(std::isnan(area->ContentOffset()));
    EXPECT_FALSE(snap->IsPinning());
    // A zero frame time changes nothing in the prediction, which steps at its own fixed step.
    area->SetContentLength(50);
    area->SetContentOffset(12);
    area->SetSwipeVelocity(0.5f);
    EXPECT_TRUE(snap->PinStep(*area, 0));
    EXPECT_TRUE(snap->IsPinning());
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(area->ContentOffset(), 20);
}

TEST_F(PageSnapTest, MoveToPosGoesToAnItemClampedAndReportsItsEnd) {
    bool called = false;
    snap->MoveToPos(3, 0.3f, [&called] { called = true; });
    frames.RunFor(0.15);
    EXPECT_GT(scrolls, 0);
    EXPECT_FALSE(called);
    frames.RunFor(0.2);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 30);
    EXPECT_TRUE(called);
    EXPECT_EQ(ends, 1);
    snap->MoveToPos(9);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 40);
    snap->MoveToPos(-1);
    EXPECT_FLOAT_EQ(area->ContentOffset(), 0);
    EXPECT_EQ(area->PageScrollableArea(), static_cast<platform::IScrollPinner*>(snap));
}

// A 10-unit area over 30 units of content, scrolling by itself at 0.75 units a second after 1 s.
class AutoScrollingTest : public ScrollingFixture {
protected:
    void SetUp() override {
        ScrollingFixture::SetUp();
        MakeArea(30);
    }
    video::UI::AutoScrolling& MakeAuto(bool repeatable) {
        auto& object = areaObject->CreateChild("Auto");
        object.SetActive(false);
        auto& automatic = Make<video::UI::AutoScrolling>(object);
        automatic.SetScrollableArea(area);
        automatic.SetRepeatableScroll(repeatable);
        object.SetActive(true);
        return automatic;
    }
};

TEST_F(AutoScrollingTest, ATouchStopsItAndOnlyARepeatableAreaResumesAfterTheDelay) {
    for (const bool repeatable : {false, true}) {
        SCOPED_TRACE(repeatable);
        area->SetValue(0);
        auto& automatic = MakeAuto(repeatable);
        frames.RunFor(0.9);
        EXPECT_FLOAT_EQ(area->ContentOffset(), 0);
        frames.RunFor(2.1);  // two seconds of scrolling
        EXPECT_NEAR(area->ContentOffset(), 1.5f, 0.05f);
        Tap(0, 0);
        EXPECT_FALSE(automatic.IsScrolling());
        const float stopped = area->ContentOffset();
        frames.RunFor(2);
        if (repeatable) {
            // Resumed a second after the lift, from where it stood.
            EXPECT_NEAR(area->ContentOffset(), stopped + 0.75f, 0.05f);
        } else {
            EXPECT_FLOAT_EQ(area->ContentOffset(), stopped);
        }
        automatic.GetGameObject().Destroy();
        frames.Frames(1);
    }
}

TEST_F(AutoScrollingTest, ContentThatFitsNeverMovesAndTheEndCompletesTheScroll) {
    area->SetContentLength(10);
    auto& automatic = MakeAuto(false);
    frames.RunFor(3);
    EXPECT_FALSE(automatic.IsScrolling());
    EXPECT_FLOAT_EQ(area->Value(), 0);
    EXPECT_FALSE(std::isnan(area->Value()));
    // Room to move: from where it stands to the end, then done.
    area->SetContentLength(11.5f);
    automatic.StartAutoScroll();
    frames.RunFor(2.1);
    EXPECT_FLOAT_EQ(area->Value(), 1);
    EXPECT_TRUE(automatic.IsCompleted());
    automatic.Reset();
    EXPECT_FLOAT_EQ(area->Value(), 0);
    EXPECT_FALSE(automatic.IsCompleted());
}

TEST_F(AutoScrollingTest, CreditsRestartFromTheTopEachTimeTheyAreShown) {
    auto& object = areaObject->CreateChild("Credits");
    object.SetActive(false);
    auto& credits = Make<video::UI::AutoScrollingTitres>(object);
    credits.SetScroll(area);
    credits.SetDelay(4);
    object.SetActive(true);
    frames.RunFor(2);
    EXPECT_NEAR(area->Value(), 0.5f, 0.01f);
    object.SetActive(false);
    area->SetValue(0.8f);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(area->Value(), 0);
    frames.RunFor(4.1);
    EXPECT_FLOAT_EQ(area->Value(), 1);
}

}  // namespace
