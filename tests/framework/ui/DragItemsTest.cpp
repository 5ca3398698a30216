/*
 * Exercises three kinds of draggable items with simulated presses, moves and lifts. Small
 * subclasses write their callbacks into a shared log, and the fixture adds the engine's own
 * messages to the same list, so comparing the whole log checks which callbacks ran, their order
 * and that nothing else was reported. AddSlot and AddItem build the scene, a touch moves the item,
 * and frames are then run long enough for it to travel home before its position is read. The table
 * tests destroy the row's item and run a frame, so that one row does not disturb the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/AbstractDragAndClickItem.h"
#include "framework/ui/AbstractDragAndClickItem2.h"
#include "framework/ui/AbstractDragAndDropItem.h"
#include "framework/ui/AbstractDragAndDropTarget.h"
#include "platform/DragItem.h"
#include "platform/EngineLog.h"
#include "platform/InterfaceFixture.h"
#include "platform/TweenEngine.h"

namespace {

using interface_testing::InterfaceFixture;
using platform::Vec3;
using Log = std::vector<std::string>;

struct Slot : framework::AbstractDragAndDropTarget<int> {
    explicit Slot(int accepts) : accepts(accepts) {}
    int accepts;
    // A slot takes an item whose id equals its own number; the items here return 1, so a slot made
    // with 1 accepts them and one made with 2 refuses.
    bool Compare(const int& id) const override { return id == accepts; }
};

// Drops onto slots; its origin is where it was made.
struct Piece : framework::AbstractDragAndDropItem<int, Slot> {
    Piece(Log* log, Vec3 origin) : log(log), origin(origin) {}
    Log* log;
    Vec3 origin;
    // Counted instead of logged, because the number of drag callbacks depends on how many frames
    // run.
    int dragFrames = 0;
    int _id() const override { return 1; }
    Vec3 GetOriginPos() const override { return origin; }
    void StartDrag() override { log->push_back("start"); }
    void OnDrag() override { ++dragFrames; }
    void OnTargetPlace(Slot& slot) override { log->push_back("placed on " + slot.GetGameObject().Name()); }
    void SoundWrongPlace() override { log->push_back("wrong place"); }
    void GoToOriginPosEnd() override { log->push_back("home"); }
};

// A short press sends it to its tap slot.
struct TapPiece : framework::AbstractDragAndClickItem2<int, Slot> {
    TapPiece(Log* log, Slot* tapSlot) : log(log), tapSlot(tapSlot) {}
    Log* log;
    Slot* tapSlot;
    int _id() const override { return 1; }
    Slot* GetTarget() override { return tapSlot; }
    void OnTargetPlace(Slot& slot) override { log->push_back("placed on " + slot.GetGameObject().Name()); }
    void SoundWrongPlace() override { log->push_back("wrong place"); }
};

struct Card : framework::AbstractDragAndClickItem<int, Slot> {
    Card(Log* log, Slot* tapSlot) : log(log), tapSlot(tapSlot) {}
    Log* log;
    Slot* tapSlot;
    int _id() const override { return 1; }
    Slot* _target() const override { return tapSlot; }
    void OnTargetPlace(Slot& slot) override { log->push_back("placed on " + slot.GetGameObject().Name()); }
    void OnTargetPlaceFailed() override {
        log->push_back("failed");
        // The base version still has to run after the log line: the tests expect the item back at
        // its start once it has failed to find a target.
        AbstractDragAndClickItem::OnTargetPlaceFailed();
    }
    void OnEndDrag() override { log->push_back("end"); }
};

class DragItemsTest : public InterfaceFixture {
public:
    // For the rows of the tables.
    using InterfaceFixture::Down;
    using InterfaceFixture::frames;
    using InterfaceFixture::MoveTo;
    using InterfaceFixture::Tap;
    using InterfaceFixture::Up;

protected:
    void ExtraBindings(platform::Container& c) override {
        c.BindInstance(tweens);
        c.BindInstance(engineLog);
    }
    void SetUp() override {
        tweens.AttachTo(world);
        InterfaceFixture::SetUp();
        // Engine messages go into the items' log; the "drag restricted" line that one test expects
        // comes this way, as no item class here writes it.
        logToken = engineLog.OnMessage.Subscribe([this](platform::LogLevel, const std::string& line) { log.push_back(line); });
    }
    // Shuts the world down while tweens, engineLog and log still exist: the fields of this class
    // are destroyed before those of its base, where world lives.
    void TearDown() override { world.Shutdown(); }

    Slot& AddSlot(std::string name, Vec3 at, int accepts, int layer = 0) {
        auto& object = AddBox(std::move(name), at, {1, 1}, false, nullptr, layer);
        return object.AddComponent<Slot>(accepts);
    }
    // With withToolkitDrag a platform::DragItem is put on the object before the tested component;
    // Piece and TapPiece are made with it, Card without. The frame at the end lets the item start
    // before the first press.
    template <class T, class... Args>
    T& AddItem(Vec3 at, bool withToolkitDrag, Args&&... args) {
        auto& object = AddBox("Item", at, {1, 1});
        if (withToolkitDrag) SceneContainer().InstantiateComponent<platform::DragItem>(object);
        auto& item = SceneContainer().InstantiateComponent<T>(object, std::forward<Args>(args)...);
        frames.Frames(1);  // started
        return item;
    }
    // Presses at the origin, drags to (x, y) and lifts there.
    void DragTo(float x, float y, float fromX = 0, float fromY = 0) {
        Down(fromX, fromY);
        MoveTo(x, y);
        Up(x, y);
    }
    static Vec3 Local(const platform::Component& c) { return c.GetTransform().LocalPosition(); }

    platform::TweenEngine tweens;
    platform::EngineLog engineLog{platform::EngineLog::Sink{}};
    platform::Subscription logToken;
    Log log;
};

TEST_F(DragItemsTest, ADragItemFollowsTheFingerAndItsSwitchLocksItsColliderAndToolkitItem) {
    auto& piece = AddItem<Piece>({0, 0, 0}, true, &log, Vec3{});
    Down(0, 0);
    EXPECT_TRUE(piece.IsDrag());
    MoveTo(1, 1);
    frames.Frames(3);
    // Four calls are more than the one move can explain: OnDrag keeps running while the finger
    // rests.
    EXPECT_GE(piece.dragFrames, 4);
    EXPECT_EQ(Local(piece), (Vec3{1, 1, 0}));
    piece.DragEnabled(false);
    EXPECT_FALSE(piece.DragEnabled());
    EXPECT_FALSE(piece.GetGameObject().GetComponent<platform::Collider>()->Enabled());
    EXPECT_FALSE(piece.GetGameObject().GetComponent<platform::DragItem>()->Enabled());
    piece.DragEnabled(true);
    EXPECT_TRUE(piece.GetGameObject().GetComponent<platform::Collider>()->Enabled());
    EXPECT_TRUE(piece.GetGameObject().GetComponent<platform::DragItem>()->Enabled());
}

TEST_F(DragItemsTest, DragAndDropTable) {
    struct Row {
        const char* name;
        float dropX;
        Log expected;
        bool dragEnabledAfter;
    };
    // Slots lie behind the item's depth; each takes one id.
    const std::vector<Row> rows = {
        {"onto the slot that takes it", 3, {"start", "placed on Takes"}, false},
        {"the first slot that takes it wins over a nearer one that refuses", 6, {"start", "placed on FarTakes"}, false},
        {"onto a slot that refuses", -3, {"start", "wrong place", "home"}, true},
        {"onto a slot on the ignored layer", -6, {"start", "wrong place", "home"}, true},
        {"onto nothing", 0.0f, {"start", "wrong place", "home"}, true},
    };
    AddSlot("Takes", {3, 0, 1}, 1);
    // Two slots share x = 6 at different depths: the nearer one takes id 2 and refuses, so the
    // search must go on to the one at z = 3.
    AddSlot("NearRefuses", {6, 0, 1}, 2);
    AddSlot("FarTakes", {6, 0, 3}, 1);
    AddSlot("Refuses", {-3, 0, 1}, 2);
    // It would take id 1, so its layer, 2, is what makes the drop fail.
    AddSlot("Ignored", {-6, 0, 1}, 1, 2);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        // The item starts three units below the row of slots, so the press stays clear of them.
        // The drop at y = 0.2 is inside a slot's box without being at its centre.
        auto& piece = AddItem<Piece>({0, -3, 0}, true, &log, Vec3{0, -3, 0});
        DragTo(row.dropX, 0.2f, 0, -3);
        frames.RunFor(0.6);
        EXPECT_EQ(log, row.expected);
        EXPECT_EQ(piece.DragEnabled(), row.dragEnabledAfter);
        if (row.dragEnabledAfter) {
            EXPECT_EQ(Local(piece), (Vec3{0, -3, 0}));
        }
        piece.GetGameObject().Destroy();
        frames.Frames(1);
    }
}

TEST_F(DragItemsTest, AShortPressIsATapThatGoesToTheTapTarget) {
    struct Row {
        const char* name;
        bool tapSlotTakes;
        std::function<void(DragItemsTest&)> touch;
        Log expected;
    };
    // A touch counts as a tap while it is short in time and stays close to where it began.
    // Otherwise it is an ordinary drop, and with no slot under the finger that ends in "wrong
    // place"; a tap whose slot refuses ends the same way.
    const std::vector<Row> rows = {
        {"a quick tap", true, [](DragItemsTest& t) { t.Tap(0, 0); }, {"placed on TapSlot"}},
        {"a tap the tap slot refuses", false, [](DragItemsTest& t) { t.Tap(0, 0); }, {"wrong place"}},
        {"held past 0.8 s", true,
         [](DragItemsTest& t) {
             t.Down(0, 0);
             t.frames.RunFor(0.85);
             t.Up(0, 0);
         },
         {"wrong place"}},
        {"moved 0.2 and back", true,
         [](DragItemsTest& t) {
             t.Down(0, 0);
             // The finger is back at its start when it lifts, so this fails as a tap because of
             // the 0.25 it travelled on the way and not because of the release point.
             t.MoveTo(0.25f, 0);
             t.MoveTo(0, 0);
             t.Up(0, 0);
         },
         {"wrong place"}},
        {"moved a little", true,
         [](DragItemsTest& t) {
             t.Down(0, 0);
             t.MoveTo(0.1f, 0);
             t.Up(0.1f, 0);
         },
         {"placed on TapSlot"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        // At (20, 20) no release in the table can reach the slot, so being placed there proves
        // that the tap route was taken.
        auto& tapSlot = AddSlot("TapSlot", {20, 20, 1}, row.tapSlotTakes ? 1 : 2);
        auto& piece = AddItem<TapPiece>({0, 0, 0}, true, &log, &tapSlot);
        row.touch(*this);
        frames.RunFor(0.6);
        EXPECT_EQ(log, row.expected);
        piece.GetGameObject().Destroy();
        tapSlot.GetGameObject().Destroy();
        frames.Frames(1);
    }
}

TEST_F(DragItemsTest, DragAndClickTable) {
    struct Row {
        const char* name;
        float releaseX;
        bool tapSlotActive;
        Log expected;
    };
    // The item starts at (0, 0, 5); "Under" lies behind x = 0.7.
    const std::vector<Row> rows = {
        {"released 0.4 from its origin: a tap", 0.4f, true, {"end", "placed on TapSlot"}},
        {"released 0.6 from its origin: it looks for a target", 0.6f, true, {"end", "placed on Under"}},
        {"a tap with the tap slot hidden goes home", 0.3f, false, {"end"}},
        {"released over nothing", 3, true, {"end", "failed"}},
    };
    // The box of Under covers the release points 0.3, 0.4 and 0.6. At 0.4 the item still goes to
    // the tap slot, so the distance from the origin decides first, and slots under the finger
    // matter just for longer moves.
    AddSlot("Under", {0.7f, 0, 6}, 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        auto& tapSlot = AddSlot("TapSlot", {20, 20, 6}, 1);
        // A hidden tap slot is not used as a target; the item goes home with "end" alone, without
        // OnTargetPlaceFailed and without trying Under, which lies below the finger.
        tapSlot.GetGameObject().SetActive(row.tapSlotActive);
        auto& card = AddItem<Card>({0, 0, 5}, false, &log, &tapSlot);
        Down(0, 0);
        EXPECT_TRUE(card.DragInProgress());
        EXPECT_EQ(Local(card).z, -5);  // drawn in front while dragged
        MoveTo(row.releaseX, 0);
        Up(row.releaseX, 0);
        EXPECT_FALSE(card.DragInProgress());
        frames.RunFor(0.6);
        EXPECT_EQ(log, row.expected);
        if (row.expected.back() != "placed on TapSlot" && row.expected.back() != "placed on Under") {
            EXPECT_EQ(Local(card), (Vec3{0, 0, 5}));
        }
        card.GetGameObject().Destroy();
        tapSlot.GetGameObject().Destroy();
        frames.Frames(1);
    }
}

TEST_F(DragItemsTest, ADragAndClickItemWithDraggingOffRefusesPressesAndAReleaseAlwaysEndsADrag) {
    auto& card = AddItem<Card>({0, 0, 5}, false, &log, nullptr);
    card.DragEnabled(false);
    DragTo(2, 0);
    EXPECT_EQ(log, Log{"drag restricted"});
    EXPECT_EQ(Local(card), (Vec3{0, 0, 5}));

    // Switched off in the middle of a drag: the lift still ends it, and the item goes home.
    log.clear();
    card.DragEnabled(true);
    Down(0, 0);
    MoveTo(2, 0);
    card.DragEnabled(false);
    Up(2, 0);
    EXPECT_FALSE(card.DragInProgress());
    EXPECT_EQ(log, Log{"end"});
    // The finger's next position must not pull the item along, as the drag is over.
    MoveTo(-2, 0);
    frames.RunFor(0.6);
    EXPECT_EQ(Local(card), (Vec3{0, 0, 5}));

    // Interrupted: the item lets go where it is.
    log.clear();
    card.DragEnabled(true);
    Down(0, 0);
    MoveTo(3, 0);
    card.InterruptDrag();
    EXPECT_FALSE(card.DragInProgress());
    // InterruptDrag reports the end and the failure inside the call, unlike the switched-off lift
    // above, which logs just the end.
    EXPECT_EQ(log, (Log{"end", "failed"}));
    MoveTo(-3, 0);
    Up(-3, 0);
    frames.RunFor(0.6);
    EXPECT_EQ(Local(card), (Vec3{0, 0, 5}));
    // The later move and lift add nothing: the drag cannot end twice.
    EXPECT_EQ(log, (Log{"end", "failed"}));
}

}  // namespace
