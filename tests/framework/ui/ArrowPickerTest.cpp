/*
 * Checks the line that sets the repeat interval, then a picker whose value is stepped by two
 * arrows. The picker tests build a real object tree with two touch boxes and a label, press
 * through the interface fixture, and let simulated frames pass so that held arrows repeat. Most
 * behaviour sits in one table, where each row configures a fresh picker, touches it, and states
 * the value and label text expected. Rows share one world, so each must clear away its picker and
 * touch before the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/AbstractIntArrowPicker.h"
#include "framework/ui/EquationOfLine.h"
#include "platform/InterfaceFixture.h"
#include "platform/TextLabel.h"

namespace {

using framework::EquationOfLine;
using interface_testing::InterfaceFixture;

TEST(EquationOfLineTest, GetY) {
    struct Row {
        EquationOfLine line;
        float x;
        float y;
    };
    // A line is given as two points, x before y. From (0, 0.5) to (3, 0.1), x = 1.5 lies halfway
    // and gives 0.3. Beyond the points the line carries on unclamped: x = 6 gives 0.5 - 0.8 =
    // -0.3, so callers must cope with results below zero.
    const std::vector<Row> rows = {
        {{0, 0.5f, 3, 0.1f}, 0, 0.5f},   {{0, 0.5f, 3, 0.1f}, 3, 0.1f}, {{0, 0.5f, 3, 0.1f}, 1.5f, 0.3f},
        {{0, 0.5f, 3, 0.1f}, 6, -0.3f},  {{2, 1, 4, 3}, 0, -1},
        {{1, 0.25f, 1, 0.9f}, 1, 0.25f},  // the same x twice: no slope, no division by zero
        {{1, 0.25f, 1, 0.9f}, 7, 0.25f},
    };
    for (const auto& row : rows) EXPECT_NEAR(row.line.GetY(row.x), row.y, 1e-6) << row.x;
}

// The overrides read plain fields, so a test sets bounds, availability and repeat rate by
// assignment. The using declarations make the press and release handlers callable from the tests.
struct Picker : framework::AbstractIntArrowPicker {
    int defaultValue = 5, minValue = 0, maxValue = 10;
    bool available = true;
    // Both points have the same y, so the interval is 0.25 s at any x.
    EquationOfLine line{0, 0.25f, 3, 0.25f};
    int _defaultValue() const override { return defaultValue; }
    int _minValue() const override { return minValue; }
    int _maxValue() const override { return maxValue; }
    bool _isAvailable() const override { return available; }
    EquationOfLine _tickUpdateRate() const override { return line; }
    using AbstractIntArrowPicker::ValueDownOnDown;
    using AbstractIntArrowPicker::ValueDownOnRelease;
    using AbstractIntArrowPicker::ValueUpOnDown;
    using AbstractIntArrowPicker::ValueUpOnRelease;
};

// The down arrow at x = -2, the up arrow at x = 2.
class ArrowPickerTest : public InterfaceFixture {
public:
    using InterfaceFixture::Down;
    using InterfaceFixture::frames;
    using InterfaceFixture::Tap;
    using InterfaceFixture::Up;

    Picker& MakePicker(const std::function<void(Picker&)>& configure = {}) {
        auto& root = world.CreateObject("Picker");
        // Kept inactive while it is put together, so that the label, the arrows and the row's
        // settings are all in place before the picker goes live. A default of 40, for one, has to
        // be set before activation for the clamped 10 to show.
        root.SetActive(false);
        auto& down = AddBox("Down", {-2, 0, 0}, {1, 1}, true, &root);
        auto& up = AddBox("Up", {2, 0, 0}, {1, 1}, true, &root);
        label = &root.CreateChild("Label").AddComponent<platform::TextLabel>();
        auto& picker = SceneContainer().InstantiateComponent<Picker>(root);
        picker.SetValueLabel(label);
        picker.SetArrows(down.GetComponent<platform::InterfaceItem>(), up.GetComponent<platform::InterfaceItem>());
        // Calling an empty std::function throws, and rows without settings pass one.
        if (configure) configure(picker);
        root.SetActive(true);
        return picker;
    }
    // The lift counts as a step too, so a hold moves the value by its repeats plus one, within the
    // bounds. At 0.1 s a step, 0.6 s is enough to take 5 down to the minimum of 0.
    void Hold(float x, double seconds) {
        Down(x, 0);
        frames.RunFor(seconds);
        Up(x, 0);
    }
    platform::TextLabel* label = nullptr;
};

TEST_F(ArrowPickerTest, TapsHoldsAndBounds) {
    struct Row {
        const char* name;
        std::function<void(Picker&)> configure;
        std::function<void(ArrowPickerTest&, Picker&)> touch;
        int value;
        std::string text;
    };
    // Unless a row changes them, the default is 5, the bounds are 0 and 10, and a held arrow steps
    // every 0.25 s. In the tiny interval row, 0.5 s at 1e-9 s a step would be some 500 million
    // steps, so the picker must not work through them one by one.
    const std::vector<Row> rows = {
        {"shows the default", {}, [](ArrowPickerTest&, Picker&) {}, 5, "5"},
        {"a tap on up", {}, [](ArrowPickerTest& t, Picker&) { t.Tap(2, 0); }, 6, "6"},
        {"a tap on down", {}, [](ArrowPickerTest& t, Picker&) { t.Tap(-2, 0); }, 4, "4"},
        // 37 frames held at one step every 0.25 s: two repeats, and the tap of the lift.
        {"held 0.6 s", {}, [](ArrowPickerTest& t, Picker&) { t.Hold(2, 0.6); }, 8, "8"},
        {"a faster line", [](Picker& p) { p.line = {0, 0.1f, 3, 0.1f}; }, [](ArrowPickerTest& t, Picker&) { t.Hold(-2, 0.6); }, 0, "0"},
        {"held at the maximum", [](Picker& p) { p.defaultValue = 10; }, [](ArrowPickerTest& t, Picker&) { t.Hold(2, 1); }, 10, "10"},
        {"a default beyond the bounds is clamped", [](Picker& p) { p.defaultValue = 40; }, [](ArrowPickerTest&, Picker&) {}, 10, "10"},
        {"unavailable", [](Picker& p) { p.available = false; },
         [](ArrowPickerTest& t, Picker&) {
             t.Tap(2, 0);
             t.Hold(2, 1);
         },
         5, "5"},
        {"both arrows held: no repeat until one lets go", {},
         [](ArrowPickerTest& t, Picker& p) {
             // Handlers are called directly to have both arrows down at once. The later 0.3 s
             // covers one 0.25 s interval but not two, so the up arrow alone has time for a single
             // repeat.
             p.ValueUpOnDown();
             p.ValueDownOnDown();
             t.frames.RunFor(1);
             p.ValueDownOnRelease();
             t.frames.RunFor(0.3);
             p.ValueUpOnRelease();
         },
         6, "6"},
        {"a line that reaches zero steps once a frame", [](Picker& p) { p.line = {0, 0, 3, -1}; },
         [](ArrowPickerTest& t, Picker&) {
             // From 5 to 9 is four steps, one more than Frames(3) accounts for, so the press takes
             // one as well. The touch is left down here and lifted by the loop's clean-up.
             t.Down(2, 0);
             t.frames.Frames(3);
         },
         9, "9"},
        {"a tiny interval pins the value without stalling", [](Picker& p) { p.line = {0, 1e-9f, 3, 1e-9f}; },
         [](ArrowPickerTest& t, Picker&) { t.Hold(-2, 0.5); }, 0, "0"},
        {"a format", [](Picker& p) { p.SetFormatString("Level {0}"); }, [](ArrowPickerTest& t, Picker&) { t.Tap(2, 0); }, 6,
         "Level 6"},
        {"a broken format shows the number", [](Picker& p) { p.SetFormatString("Level {1}"); },
         [](ArrowPickerTest& t, Picker&) { t.Tap(2, 0); }, 6, "6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& picker = MakePicker(row.configure);
        row.touch(*this, picker);
        EXPECT_EQ(picker.Value(), row.value);
        EXPECT_EQ(label->Text(), row.text);
        // The next row puts its arrows in the same places, so this picker has to go first. The
        // lift then ends any touch the row left down, away from both arrows, and a frame passes
        // before the next row builds its own.
        picker.GetGameObject().Destroy();
        Up(0, 0);
        frames.Frames(1);
    }
}

TEST_F(ArrowPickerTest, ResetAndADisableLetGoOfTheArrows) {
    auto& picker = MakePicker();
    // Moves the value to 6, so that Reset has something to undo.
    Tap(2, 0);
    picker.Reset();
    EXPECT_EQ(picker.Value(), 5);
    // Disabled while an arrow is held, the picker does not repeat on its own once enabled again.
    Down(2, 0);
    picker.SetEnabled(false);
    Up(2, 0);
    picker.SetEnabled(true);
    // One second holds four intervals of 0.25 s, so an arrow still taken as held would carry the
    // value well past 5. The unchanged 5 also shows that the lift made while disabled did not
    // count as a tap.
    frames.RunFor(1);
    EXPECT_EQ(picker.Value(), 5);
}

}  // namespace
