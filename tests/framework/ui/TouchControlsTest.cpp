/*
 * Drives touch controls with scripted pointer input and compares the calls they make with an
 * expected list. The recorder classes override the controls' hooks and append the hook names to
 * one log owned by the fixture. The fake sound service writes to the same log, so a test can check
 * the order of sounds and actions as well as their presence. The table-driven tests build a fresh
 * control for each case, clear the log after creating it and then run the touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/AbstractButton.h"
#include "framework/ui/AbstractToucheObject.h"
#include "framework/ui/IUiSounds.h"
#include "platform/DragItem.h"
#include "platform/InterfaceFixture.h"
#include "platform/PressAnimation.h"

namespace {

using interface_testing::InterfaceFixture;
using Log = std::vector<std::string>;

struct TouchRecorder : framework::AbstractToucheObject {
    explicit TouchRecorder(Log* log) : log(log) {}
    Log* log;
    void Presed() override { log->push_back("Presed"); }
    void Action() override { log->push_back("Action"); }
    void Released() override { log->push_back("Released"); }
};

struct ButtonRecorder : framework::AbstractButton {
    explicit ButtonRecorder(Log* log) : log(log) {}
    Log* log;
    void ButtonPressed() override { log->push_back("ButtonPressed"); }
    void ButtonAction() override { log->push_back("ButtonAction"); }
};

struct FakeSounds : framework::IUiSounds {
    Log* log = nullptr;
    void PlaySfx(std::string_view key) override { log->push_back("sfx " + std::string(key)); }
};

class TouchControlsTest : public InterfaceFixture {
protected:
    // Read while the container is being filled, so bindSounds has to be decided before that
    // happens.
    void ExtraBindings(platform::Container& c) override {
        if (bindSounds) c.Bind<framework::IUiSounds>().To<FakeSounds>().FromInstance(sounds);
    }
    void SetUp() override {
        // Set before the base SetUp, because PlaySfx writes through this pointer without a check.
        sounds.log = &log;
        InterfaceFixture::SetUp();
    }
    template <class T>
    T& MakeControl(const std::string& name, float x = 0) {
        auto& object = AddBox(name, {x, 0, 0}, {2, 2});
        return SceneContainer().InstantiateComponent<T>(object, &log);
    }

    bool bindSounds = true;
    FakeSounds sounds;
    Log log;
};

// The scripts in TouchCase reach the fixture through a TouchObjectTest reference, and a test class
// derived from it may not use protected members that way, so these helpers are public.
class TouchObjectTest : public TouchControlsTest {
public:
    void DownAt(float x) { Down(x, 0); }
    void MoveAt(float x) { MoveTo(x, 0); }
    void UpAt(float x) { Up(x, 0); }
    void TapAt(float x) { Tap(x, 0); }
};

// What happens to a fresh control during one scripted touch.
struct TouchCase {
    const char* name;
    std::function<void(TouchObjectTest&, framework::AbstractToucheObject&)> run;
    Log expected;
};

TEST_F(TouchObjectTest, TouchesRunPresedActionReleasedWhileAvailable) {
    using T = TouchObjectTest;
    using C = framework::AbstractToucheObject;
    // Availability is looked up at each stage and not remembered from the press. Switched off
    // mid-press, the release adds nothing; switched on mid-press, it yields Action and Released
    // without a Presed. Sliding to 5 leaves the 2-wide box, which ends the touch with Released but
    // no Action.
    const std::vector<TouchCase> cases = {
        {"tap", [](T& t, C&) { t.TapAt(0); }, {"Presed", "Action", "Released"}},
        {"slide off",
         [](T& t, C&) {
             t.DownAt(0);
             t.MoveAt(5);
             t.UpAt(5);
         },
         {"Presed", "Released"}},
        {"simulated item click", [](T&, C& c) { c.UiItem()->SimulateClick(); }, {"Presed", "Action", "Released"}},
        {"unavailable",
         [](T& t, C& c) {
             c.SetAvailability(false);
             t.TapAt(0);
         },
         {}},
        {"availability switched off mid-press",
         [](T& t, C& c) {
             t.DownAt(0);
             c.SetAvailability(false);
             t.UpAt(0);
         },
         {"Presed"}},
        {"availability switched on mid-press",
         [](T& t, C& c) {
             c.SetAvailability(false);
             t.DownAt(0);
             c.SetAvailability(true);
             t.UpAt(0);
         },
         {"Action", "Released"}},
        {"hit area switched off locks the control",
         [](T& t, C& c) {
             c.SetColliderState(false);
             t.TapAt(0);
         },
         {}},
        {"disabled and enabled again reconnects, availability kept",
         [](T& t, C& c) {
             // The first tap must add nothing: had enabling the control reset its availability,
             // the list would hold the three calls twice.
             c.SetAvailability(false);
             c.SetEnabled(false);
             c.SetEnabled(true);
             t.TapAt(0);
             c.SetAvailability(true);
             t.TapAt(0);
         },
         {"Presed", "Action", "Released"}},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each control stands far from the others; the camera moves to it.
        x += 100;
        // Touch positions are relative to the view, so with the camera moved to x, position 0 hits
        // the new control while the earlier ones lie at least 100 units away.
        camera->GetTransform().SetLocalPosition({x, 0, -10});
        auto& control = MakeControl<TouchRecorder>(c.name, x);
        log.clear();
        c.run(*this, control);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchObjectTest, AvailabilitySwitchesThePressAnimationsAndDragItemsFoundAtCreation) {
    auto& object = AddBox("Control", {0, 0, 0}, {2, 2});
    auto& visual = object.CreateChild("Visual");
    // Both components are added before the control, because it looks them up when it is created,
    // on its own object and on its child.
    auto& press = visual.AddComponent<platform::PressAnimation>();
    auto& drag = object.AddComponent<platform::DragItem>();
    auto& control = SceneContainer().InstantiateComponent<TouchRecorder>(object, &log);
    control.SetAvailability(false);
    EXPECT_FALSE(press.Enabled());
    EXPECT_FALSE(drag.Enabled());
    Down(0, 0);
    // Ten frames would give a running press animation time to change the scale.
    frames.Frames(10);
    EXPECT_EQ(visual.GetTransform().LocalScale(), platform::Vec3::One());
    Up(0, 0);
    control.SetAvailability(true);
    EXPECT_TRUE(press.Enabled());
    EXPECT_TRUE(drag.Enabled());
}

struct ButtonCase {
    const char* name;
    bool touchSound;
    bool soundService;
    bool available;
    enum { Tap, SlideOff, ItemSimulated, ButtonSimulated } how;
    Log expected;
};

// The item's simulated click runs the whole touch path. The button's own SimulateClick goes
// straight to ButtonAction, with no press, no sound and no regard for availability.
TEST_F(TouchControlsTest, ButtonsPlayTheClickSoundBeforeTheirActionOnlyWhenAsked) {
    const std::vector<ButtonCase> cases = {
        {"tap with sound", true, true, true, ButtonCase::Tap, {"ButtonPressed", "sfx ui_click", "ButtonAction"}},
        {"tap, sound flag off", false, true, true, ButtonCase::Tap, {"ButtonPressed", "ButtonAction"}},
        {"tap, no sound service", true, false, true, ButtonCase::Tap, {"ButtonPressed", "ButtonAction"}},
        {"slide off: no click, no sound", true, true, true, ButtonCase::SlideOff, {"ButtonPressed"}},
        {"unavailable tap", true, true, false, ButtonCase::Tap, {}},
        {"item's simulated click (back key)", true, true, true, ButtonCase::ItemSimulated, {"ButtonPressed", "sfx ui_click", "ButtonAction"}},
        {"button's simulated click on an unavailable button", true, true, false, ButtonCase::ButtonSimulated, {"ButtonAction"}},
    };
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        camera->GetTransform().SetLocalPosition({x, 0, -10});
        auto& button = MakeControl<ButtonRecorder>(c.name, x);
        button.SetTouchSound(c.touchSound);
        // Takes away the service that was injected at creation; ButtonWithoutSoundServiceTest
        // covers a container that never had one.
        if (!c.soundService) button.SetUiSounds(nullptr);
        button.SetAvailability(c.available);
        log.clear();
        switch (c.how) {
            case ButtonCase::Tap: Tap(0, 0); break;
            case ButtonCase::SlideOff:
                Down(0, 0);
                MoveTo(5, 0);
                Up(5, 0);
                break;
            case ButtonCase::ItemSimulated: button.UiItem()->SimulateClick(); break;
            case ButtonCase::ButtonSimulated: button.SimulateClick(); break;
        }
        EXPECT_EQ(log, c.expected);
    }
}

class ButtonWithoutSoundServiceTest : public TouchControlsTest {
public:
    // GoogleTest constructs the fixture before it calls SetUp, early enough for ExtraBindings to
    // see the value.
    ButtonWithoutSoundServiceTest() { bindSounds = false; }
};

TEST_F(ButtonWithoutSoundServiceTest, AButtonInjectedWithoutSoundsStillActs) {
    auto& button = MakeControl<ButtonRecorder>("Button");
    // The flag is on by default, so the absent sfx entry is due to the missing service.
    EXPECT_TRUE(button.TouchSound());
    Tap(0, 0);
    EXPECT_EQ(log, (Log{"ButtonPressed", "ButtonAction"}));
}

}  // namespace
