/*
 * Drives text fields through a fake screen keyboard and checks focus, shown text and announced
 * events. A tap asks the shared input service for the focus, which opens the keyboard with the
 * field's own text; each frame then carries the keyboard's text to the focused field. The fixture
 * builds three fields in one scene, two plain and one for ages, and FieldLog records their events
 * in a single list, so the order between fields can be checked too. Tests change the keyboard's
 * state directly and must run a frame before a field sees it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MobileTextInput.h"
#include "framework/ui/TextLabelInput.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "support/FakeScreenKeyboard.h"
#include "support/TestProject.h"

namespace {

using framework::TextLabelAgeInput;
using framework::TextLabelInput;

// What a field announced, in order.
struct FieldLog {
    std::vector<std::string> events;
    platform::SubscriptionSet tokens;
    // The callbacks hold `this`, so the log must stay at the same address once it follows a field.
    // The name in front of each event tells the fields apart in the shared list.
    void Follow(framework::AbstactTextInputListener& field, const std::string& name) {
        tokens += field.OnTextChanged.Subscribe([this, name](const std::string& t) { events.push_back(name + " text " + t); });
        tokens += field.OnFocusEnable.Subscribe([this, name] { events.push_back(name + " focus"); });
        tokens += field.OnFocusDisable.Subscribe([this, name] { events.push_back(name + " blur"); });
    }
};

using FakeKeyboard = testing_support::FakeScreenKeyboard;

class TextInputTest : public ::testing::Test {
protected:
    TextInputTest() {
        project.SetInstaller([this](platform::Container& c) {
            // The fake is bound as an existing instance, so what a test sets on `keyboard` is what
            // the input service reads.
            c.Bind<platform::IScreenKeyboard>().To<platform::IScreenKeyboard>().FromInstance(keyboard);
            c.BindInterfacesAndSelfTo<framework::MobileTextInput, framework::ITextInput>();
        });
        project.world.RegisterScene("Fields", [this](platform::Scene& scene) {
            // The scene owns the fields; the fixture only keeps pointers to them, which hold while
            // "Fields" is loaded.
            a = &MakeField<TextLabelInput>(scene, "A");
            b = &MakeField<TextLabelInput>(scene, "B");
            age = &MakeField<TextLabelAgeInput>(scene, "Age");
            age->_touchScreenKeyboardType = platform::KeyboardType::NumberPad;
        });
        project.Load("Fields");
        service = &project.Project().Resolve<framework::ITextInput>();
        // Following starts after Load, so the log begins empty in every test and holds nothing
        // from the scene's start.
        log.Follow(*a, "A");
        log.Follow(*b, "B");
        log.Follow(*age, "Age");
    }
    template <class T>
    T& MakeField(platform::Scene& scene, const std::string& name) {
        auto& object = scene.CreateRoot(name);
        auto& label = object.CreateChild("Text").AddComponentDormant<platform::TextLabel>();
        auto& placeholder = object.CreateChild("Placeholder");
        auto& field = object.AddComponentDormant<T>();
        // A field draws nothing itself: it writes to the label and switches the placeholder, so
        // both must be handed over.
        field.SetInputField(&label);
        field.SetEmptyDisplayText(&placeholder);
        return field;
    }
    // Reads the label and not the field's stored text, so it checks what the user sees.
    static std::string Shown(const TextLabelInput& field) { return field.InputField()->Text(); }
    // Replaces the whole keyboard text, as a real keyboard reports it, so typing "!" after "Hi" is
    // Type("Hi!"). The frame lets the field pick it up.
    void Type(const std::string& text) {
        keyboard.text = text;
        project.frames.Frames(1);
    }

    FakeKeyboard keyboard;  // outlives the project's world, whose fields close it at shutdown
    testing_support::TestProject project;
    framework::ITextInput* service = nullptr;
    TextLabelInput* a = nullptr;
    TextLabelInput* b = nullptr;
    TextLabelAgeInput* age = nullptr;
    // Declared last and so destroyed first: the subscriptions go before the fields they listen to.
    FieldLog log;
};

TEST(TextLabelAgeInputTest, KeepsAtMostTwoDigitsWithoutALeadingZero) {
    // Non-digits go first, then one leading zero if more digits follow, and last the cut to two.
    // So "007" becomes "07" and stays so, while cutting first would leave "00" and end in "0".
    const std::pair<const char*, const char*> cases[] = {
        {"a1b2c3", "12"}, {"05", "5"}, {"007", "07"}, {"0", "0"}, {"abc", ""}, {"", ""}, {"123", "12"}, {"9", "9"},
        {"\xd9\xa3", ""},  // an Arabic-Indic digit is no ASCII digit
        {" 4 2 ", "42"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(TextLabelAgeInput::FilterAge(in), out) << in;
}

TEST_F(TextInputTest, ATapTakesTheFocusOpensTheKeyboardAndTypingReachesTheField) {
    a->SimulateClick();
    EXPECT_TRUE(a->IsActivated());
    EXPECT_EQ(service->Focused(), a);
    EXPECT_TRUE(keyboard.active);
    Type("Hi");
    Type("Hi!");
    EXPECT_EQ(Shown(*a), "Hi!");
    EXPECT_EQ(a->Text(), "Hi!");
    EXPECT_EQ(log.events, (std::vector<std::string>{"A focus", "A text Hi", "A text Hi!"}));
    EXPECT_EQ(Shown(*b), "");
}

TEST_F(TextInputTest, TheFocusMovesBetweenFieldsAndOnlyTheFocusedOneReceivesText) {
    a->SimulateClick();
    Type("one");
    b->SimulateClick();
    EXPECT_EQ(service->Focused(), b);
    EXPECT_FALSE(a->IsActivated());
    EXPECT_TRUE(b->IsActivated());
    EXPECT_EQ(keyboard.text, "");  // B's own text
    Type("two");
    EXPECT_EQ(Shown(*a), "one");
    EXPECT_EQ(Shown(*b), "two");
    a->SimulateClick();
    // Taking the focus back loads the keyboard with what the field already holds, so typing goes
    // on from "one".
    EXPECT_EQ(keyboard.text, "one");
    Type("one more");
    EXPECT_EQ(Shown(*a), "one more");
    EXPECT_EQ(Shown(*b), "two");
    // The old field's blur comes before the new field's focus. Returning to A adds no text event,
    // because its text did not change.
    EXPECT_EQ(log.events, (std::vector<std::string>{"A focus", "A text one", "A blur", "B focus", "B text two", "B blur", "A focus",
                                                    "A text one more"}));
}

TEST_F(TextInputTest, ClosingTheKeyboardDropsTheFocusAtTheNextTick) {
    a->SimulateClick();
    project.frames.Frames(1);
    keyboard.active = false;
    // No frame has run since the keyboard closed, so the field cannot know yet.
    EXPECT_TRUE(a->IsActivated());
    project.frames.Frames(1);
    EXPECT_FALSE(a->IsActivated());
    EXPECT_EQ(service->Focused(), nullptr);
    EXPECT_EQ(log.events.back(), "A blur");
    // The next tap opens it again.
    a->SimulateClick();
    EXPECT_TRUE(a->IsActivated());
    EXPECT_EQ(keyboard.opens, 2);
}

TEST_F(TextInputTest, ATapWhileTheKeyboardSlidesAwayIsNotLost) {
    a->SimulateClick();
    project.frames.Frames(1);
    keyboard.active = false;
    keyboard.closing = true;
    // The keyboard closed under A, but B is tapped before any tick has noticed. Dropping A's focus
    // must not take B's new one with it.
    b->SimulateClick();
    project.frames.Frames(2);
    EXPECT_TRUE(b->IsActivated());
    EXPECT_FALSE(a->IsActivated());
    Type("typed");
    EXPECT_EQ(Shown(*b), "typed");
    EXPECT_EQ(Shown(*a), "");
}

TEST_F(TextInputTest, WithoutAKeyboardATapLeavesTheFieldReadyForTheNextOne) {
    keyboard.supported = false;
    a->SimulateClick();
    EXPECT_FALSE(a->IsActivated());
    // The failed tap announces neither focus nor blur, and it must leave no half-taken focus that
    // would block the second tap.
    EXPECT_TRUE(log.events.empty());
    keyboard.supported = true;
    a->SimulateClick();
    EXPECT_TRUE(a->IsActivated());
}

TEST_F(TextInputTest, TheAgeFieldFiltersWhatIsTypedAndTheKeyboardShowsTheFilteredText) {
    age->SimulateClick();
    EXPECT_EQ(keyboard.options.type, platform::KeyboardType::NumberPad);
    Type("1");
    Type("1a");
    EXPECT_EQ(Shown(*age), "1");
    // The filtered text is written back, so the stray "a" disappears from the keyboard as well.
    EXPECT_EQ(keyboard.text, "1");
    project.frames.Frames(2);
    // "1a" filters to the "1" already held, so it announces nothing, and the extra frames show
    // that the write-back does not return as a new change.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Age focus", "Age text 1"}));
}

TEST_F(TextInputTest, SettingTheSameTextPushesItToTheKeyboardButAnnouncesNothing) {
    a->SimulateClick();
    a->Text("preset");
    keyboard.text = "changed on the keyboard";
    // No frame has run, so the field still holds "preset" and sees an equal text. It must push it
    // all the same, or the keyboard would keep the other text.
    a->Text("preset");
    EXPECT_EQ(keyboard.text, "preset");
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "A text preset"), 1);
    // A field without the focus leaves the keyboard's text alone.
    b->Text("elsewhere");
    EXPECT_EQ(keyboard.text, "preset");
    EXPECT_EQ(Shown(*b), "elsewhere");
}

TEST_F(TextInputTest, ThePlaceholderShowsExactlyWhileTheTextIsEmpty) {
    auto* placeholder = a->GetGameObject().Find("Placeholder");
    EXPECT_TRUE(placeholder->ActiveSelf());
    // No frame runs before the check, so the placeholder has to switch while the text is being
    // set.
    a->Text("x");
    EXPECT_FALSE(placeholder->ActiveSelf());
    a->Text("");
    EXPECT_TRUE(placeholder->ActiveSelf());
}

TEST_F(TextInputTest, DisablingTheFocusedFieldDropsItsFocusAtOnceAndClosesTheKeyboard) {
    a->SimulateClick();
    // Unlike a keyboard closed by the user, this takes effect without a frame: the checks follow
    // directly.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(log.events.back(), "A blur");
    EXPECT_FALSE(keyboard.active);
    EXPECT_EQ(service->Focused(), nullptr);
    // Text that arrives after the focus is gone must not reach the field, even after further
    // ticks.
    keyboard.text = "late";
    project.frames.Frames(2);
    EXPECT_EQ(Shown(*a), "");
}

}  // namespace
