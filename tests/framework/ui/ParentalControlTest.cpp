/*
 * Exercises the parental gates that stand between a request and the action it wants to run.
 * GateTest builds a popup world with a digit gate: ControlTransition hands over an action, taps on
 * digit colliders feed the answer, the result event fills told, and a tap on the unlock button
 * runs the action and bumps ran. Make has to come first in each GateTest case, since the world and
 * the gate do not exist before it. The plain tests at the end drive gates directly with PickNumber
 * or ControlTransition, without any popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/MathParentalControl.h"
#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/NumericParentalControlButton.h"
#include "framework/ui/ParentalControlInstaller.h"
#include "framework/ui/ParentalControlQuestionLabel.h"
#include "framework/ui/ParentalControlSettings.h"
#include "framework/ui/ParentalControlTransitionButton.h"
#include "framework/ui/PopupTestWorld.h"
#include "framework/ui/WithoutParentalControl.h"
#include "platform/TextLabel.h"

namespace {

using framework::NumericParentalControl;
using framework::ParentalControlShowMode;
using framework::PopupId;
using popup_testing::FakeTexts;
using popup_testing::PopupTestWorld;

constexpr PopupId kGate = PopupId::PopupParentControlAge;
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Digit d stands at x = d - 4.5 on the popup's middle line; the unlock button below them.
float DigitX(int digit) { return static_cast<float>(digit) - 4.5f; }
constexpr float kUnlockY = -2.0f;

// Builds the gate popup in code: a question label, ten digit buttons and the unlock button.
// Components are added dormant so that numbers, labels and the picked, unpicked, locked and
// unlocked objects are set before anything wakes.
void RegisterGateTemplate(platform::World& world) {
    world.RegisterPrefab("Test/Gate", [](platform::GameObject& root) {
        auto& screen = root.AddComponentDormant<popup_testing::ScriptedPopup>();
        screen._closeButtonShowTime = 0;
        auto& labelObject = root.CreateChild("Question");
        auto& label = labelObject.AddComponentDormant<platform::TextLabel>();
        labelObject.AddComponentDormant<framework::ParentalControlQuestionLabel>().SetLabel(&label);
        for (int d = 0; d < 10; ++d) {
            auto& digit = root.CreateChild("Digit" + std::to_string(d));
            digit.GetTransform().SetLocalPosition({DigitX(d), 0, -1});
            digit.AddComponentDormant<platform::InterfaceItem>();
            // Digits stand 1 apart and are 0.8 wide, which leaves a gap of 0.2, so a tap at
            // DigitX(d) meets a single digit.
            digit.AddComponentDormant<platform::Collider>(platform::Vec2{0.8f, 0.8f});
            auto& button = digit.AddComponentDormant<framework::NumericParentalControlButton>();
            button._number = d;
            button.AddUnpickedObject(digit.CreateChild("Unpicked"));
            button.AddPickedObject(digit.CreateChild("Picked"));
        }
        auto& unlock = root.CreateChild("Unlock");
        unlock.GetTransform().SetLocalPosition({0, kUnlockY, -1});
        unlock.AddComponentDormant<platform::InterfaceItem>();
        unlock.AddComponentDormant<platform::Collider>(platform::Vec2{2, 1});
        auto& button = unlock.AddComponentDormant<framework::ParentalControlTransitionButton>();
        button.AddUnlockedObject(unlock.CreateChild("Open"));
        button.AddLockedObject(unlock.CreateChild("Lock"));
    });
}

class GateTest : public ::testing::Test {
protected:
    // Sets the flag before the world is built, so the gate finds it in place from the start. The
    // template is registered before a test shows the gate. The result subscription is made here
    // too, so told holds the answers from the first one on.
    void Make(bool forcedOn) {
        settings.IsParentalControlForcedOn = forcedOn;
        w = std::make_unique<PopupTestWorld>([this](platform::Container& c) {
            c.Bind<framework::ILocalizationController>().To<FakeTexts>().FromInstance(texts);
            c.BindInstance(settings);
            framework::ParentalControlInstaller<NumericParentalControl>::Install(c);
        });
        RegisterGateTemplate(w->world);
        gate = &w->Project().Resolve<NumericParentalControl>();
        results = gate->OnParentalControlResult().Subscribe([this](bool passed) { told.push_back(passed); });
    }
    // Requests a transition that counts itself in ran. With the gate on, the popup's show
    // animation is finished before returning, so the digits can be tapped right away.
    void Ask() {
        gate->ControlTransition([this] { ++ran; }, ParentalControlShowMode::Popup);
        w->FinishAnimations();
    }
    void TapDigit(int d) { w->TapWorld(DigitX(d), 0); }
    void TapUnlock() { w->TapWorld(0, kUnlockY); }
    // Looks through the whole stack, not just its top, so the gate is found under another popup
    // too. Gives null when it is not open.
    [[nodiscard]] framework::AbstractPopupScreen* GatePopup() const {
        for (auto* p : w->manager->Stack())
            if (p->PopupData().PopupId == kGate) return p;
        return nullptr;
    }
    // Gives an empty string when the gate popup is not open, so a comparison with the expected
    // words fails instead of crashing.
    [[nodiscard]] std::string LabelText() const {
        auto* popup = GatePopup();
        auto* object = popup ? popup->GetGameObject().Find("Question") : nullptr;
        return object ? object->GetComponent<platform::TextLabel>()->Text() : std::string();
    }
    // May be called only while the gate popup is on the stack; nothing here checks for null.
    [[nodiscard]] framework::ParentalControlTransitionButton* Unlock() const {
        return GatePopup()->GetGameObject().Find("Unlock")->GetComponent<framework::ParentalControlTransitionButton>();
    }
    // Spells digits the way the label shows them: {3, 0, 7} becomes "three, zero, seven", with the
    // separator added before each word but the first. Digits must be 0 to 9, as they index kWords.
    [[nodiscard]] std::string Words(const std::vector<int>& digits) const {
        std::string out;
        for (int d : digits) out += (out.empty() ? "" : ", ") + std::string(kWords[d]);
        return out;
    }

    FakeTexts texts;
    framework::ParentalControlSettings settings;
    // Declared after texts and settings, which are bound into the world, so the world is destroyed
    // before them. The results token below goes before the world for the same reason.
    std::unique_ptr<PopupTestWorld> w;
    NumericParentalControl* gate = nullptr;
    platform::Subscription results;
    std::vector<bool> told;
    int ran = 0;
};

TEST_F(GateTest, WithTheGateOnATransitionRunsOnlyAfterTheRightThreeTapsAndTheUnlock) {
    Make(true);
    Ask();
    EXPECT_EQ(ran, 0);
    ASSERT_NE(GatePopup(), nullptr);
    // Kept as a copy, so the taps are compared with the question as it stood when the popup
    // opened.
    const auto sequence = gate->OriginalSequence();
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(LabelText(), Words(sequence));
    EXPECT_FALSE(Unlock()->IsUnlocked());

    TapUnlock();  // locked: nothing
    TapDigit(sequence[0]);
    TapDigit(sequence[1]);
    EXPECT_TRUE(told.empty()) << "nothing is told before the third tap";
    TapDigit(sequence[2]);
    // The third tap is what settles the answer. A pass only opens the unlock button; the waiting
    // action stays with the gate until that button is tapped.
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(ran, 0) << "a pass alone runs nothing";
    EXPECT_TRUE(Unlock()->IsUnlocked());
    for (int d = 0; d < 10; ++d) {
        auto* digit = GatePopup()->GetGameObject().Find("Digit" + std::to_string(d))->GetComponent<framework::NumericParentalControlButton>();
        EXPECT_FALSE(digit->Collider()->Enabled()) << "every digit stays locked after a pass";
    }

    TapUnlock();
    EXPECT_EQ(ran, 1);
    w->FinishAnimations();
    EXPECT_FALSE(w->manager->IsAnyPopupsOpened()) << "the unlock closed the gate's own popup";
    EXPECT_EQ(w->events.back(), "close " + popup_testing::Letter(kGate));
    EXPECT_FALSE(gate->HasTransition());
}

TEST_F(GateTest, RightDigitsInTheWrongOrderFailOnTheThirdTapAndANewQuestionIsDrawn) {
    Make(true);
    Ask();
    // A copy is needed here: the failed third tap makes the gate draw another sequence, and the
    // old digits are still checked below.
    const auto first = gate->OriginalSequence();
    // The right digits with the first two swapped: 3, 0, 7 would be tapped as 0, 3, 7. Since the
    // digits are distinct, this is always a wrong order. The first tap is already wrong, yet
    // nothing is told until the third, so a player cannot find the digits one at a time.
    TapDigit(first[1]);
    TapDigit(first[0]);
    EXPECT_TRUE(told.empty());
    TapDigit(first[2]);
    EXPECT_EQ(told, std::vector<bool>{false});
    const auto second = gate->OriginalSequence();
    EXPECT_EQ(second.size(), 3u);
    EXPECT_TRUE(gate->UserSequence().empty());
    EXPECT_EQ(LabelText(), Words(second)) << "the label shows the new question";
    EXPECT_FALSE(Unlock()->IsUnlocked());
    for (int d : first) {
        auto* digit = GatePopup()->GetGameObject().Find("Digit" + std::to_string(d))->GetComponent<framework::NumericParentalControlButton>();
        EXPECT_TRUE(digit->Collider()->Enabled()) << "every digit can be tapped again";
        EXPECT_FALSE(digit->IsPicked());
    }
    TapUnlock();
    EXPECT_EQ(ran, 0);
    // The new question passes as usual.
    for (int d : second) TapDigit(d);
    TapUnlock();
    EXPECT_EQ(ran, 1);
}

TEST_F(GateTest, ClosingTheGatePopupRunsNothingAndLeavesNothingWaiting) {
    Make(true);
    Ask();
    // Closing without an answer must drop the waiting action, not keep it for the next time the
    // gate opens.
    w->manager->ClosePopup();
    w->FinishAnimations();
    w->frames.Frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(gate->HasTransition());
    // Opened directly later (a developer launcher) and passed, the gate has nothing to run.
    w->manager->ShowPopup(kGate);
    w->FinishAnimations();
    for (int d : gate->OriginalSequence()) TapDigit(d);
    // The answer was right, so the button is open, but the action from the closed popup is gone
    // and ran stays 0.
    TapUnlock();
    EXPECT_EQ(ran, 0);
}

TEST_F(GateTest, AFlowThatPassedIsNotAskedAgainButTheNextFlowIs) {
    Make(true);
    int rated = 0;
    // The rate popup's high smile passes the gate, then rating passes it again from inside.
    gate->ControlTransition([&] { gate->ControlTransition([&] { ++rated; }, ParentalControlShowMode::Popup); },
                            ParentalControlShowMode::Popup);
    w->FinishAnimations();
    for (int d : gate->OriginalSequence()) TapDigit(d);
    TapUnlock();
    // The inner request is made while the outer action is running, so the same pass covers it and
    // no second question appears.
    EXPECT_EQ(rated, 1);
    w->FinishAnimations();
    // Once the popup has closed, the pass is used up; otherwise one right answer would open the
    // gate for the rest of the session.
    Ask();
    EXPECT_EQ(ran, 0) << "a new flow asks again";
    EXPECT_NE(GatePopup(), nullptr);
}

TEST_F(GateTest, ThePymoShowModeFallsBackToThePopupWhenNoneIsBound) {
    Make(true);
    gate->ControlTransition([this] { ++ran; }, ParentalControlShowMode::Pymo);
    // The fallback must ask, not let the action through, so nothing has run yet.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(w->manager->LastPopupId(), kGate);
}

TEST_F(GateTest, WithTheGateForcedOffATransitionRunsAtOnceWhateverTheMode) {
    Make(false);
    gate->ControlTransition([this] { ++ran; }, ParentalControlShowMode::Popup);
    EXPECT_EQ(ran, 1);
    gate->ControlTransition([this] { ++ran; }, ParentalControlShowMode::Pymo);
    EXPECT_EQ(ran, 2);
    // An empty action has to be tolerated, since with the gate off it would otherwise be called on
    // the spot.
    gate->ControlTransition({}, ParentalControlShowMode::Popup);
    EXPECT_FALSE(w->manager->IsAnyPopupsOpened());
}

TEST_F(GateTest, TheUnlockButtonRunsNothingWithoutAPassEvenWhenClickedDirectly) {
    Make(true);
    Ask();
    // Skips the tap and its collider, so the refusal has to come from the button's click handling
    // and not just from how it is shown or hit.
    Unlock()->SimulateClick();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(w->manager->IsAnyPopupsOpened());
}

TEST_F(GateTest, AQuestionAskedBeforeAnyWasPreparedGetsOne) {
    Make(true);
    // No popup has been opened, so asking for the question must itself draw a sequence. The
    // sequence is therefore read after this call.
    const std::string question = gate->Question();
    ASSERT_EQ(gate->OriginalSequence().size(), 3u);
    EXPECT_EQ(question, Words(gate->OriginalSequence()));
}

TEST(NumericParentalControlTest, TheThreeDigitsAreAlwaysDistinctAndEveryDigitComesUp) {
    // A fixed seed makes the 500 draws the same on every run.
    platform::Random random(7);
    FakeTexts texts;
    platform::World world;
    platform::Container& c = world.ProjectContainer();
    c.BindInstance(random);
    c.Bind<framework::ILocalizationController>().To<FakeTexts>().FromInstance(texts);
    NumericParentalControl gate;
    gate.Inject(c);
    std::set<int> firsts;
    for (int draw = 0; draw < 500; ++draw) {
        (void)gate.Question();
        const auto sequence = gate.OriginalSequence();
        ASSERT_EQ(sequence.size(), 3u);
        EXPECT_EQ(std::set<int>(sequence.begin(), sequence.end()).size(), 3u) << "draw " << draw;
        for (int d : sequence) EXPECT_TRUE(d >= 0 && d <= 9);
        firsts.insert(sequence[0]);
        // A wrong answer draws the next sequence.
        const int wrong = sequence[0] == 0 ? 1 : 0;
        // The pick differs from the first digit, so it cannot match: 4 first gives 0, 0, 0 and 0
        // first gives 1, 1, 1. Three picks are needed, because the gate judges on the third.
        gate.PickNumber(wrong);
        gate.PickNumber(wrong);
        gate.PickNumber(wrong);
    }
    // With fair draws, the chance that a given digit never comes first in 500 tries is 0.9 to the
    // power 500, about 1e-23, so a missing one points to a biased draw.
    EXPECT_EQ(firsts.size(), 10u);
}

TEST(MathParentalControlTest, ARightSumPassesAndAWrongOneNeverAsksTheSameQuestionTwiceInARow) {
    platform::Random random(3);
    platform::World world;
    world.ProjectContainer().BindInstance(random);
    framework::MathParentalControl gate;
    gate.Inject(world.ProjectContainer());
    std::vector<bool> told;
    auto token = gate.OnParentalControlResult().Subscribe([&](bool passed) { told.push_back(passed); });
    // An answer is given with one PickNumber call, so a sum has to fit in a single digit.
    for (const auto& q : gate.Questions()) EXPECT_LE(q.Answer, 9);
    std::string last = gate.Question();
    for (int i = 0; i < 100; ++i) {
        // One pick settles a question here, unlike the three of the digit gate, so each wrong pick
        // draws a new question at once.
        gate.PickNumber(-1);
        const std::string next = gate.Question();
        EXPECT_NE(next, last);
        last = next;
    }
    gate.PickNumber(gate.CurrentQuestion()->Answer);
    EXPECT_TRUE(gate.IsPassed());
    EXPECT_TRUE(told.back());
}

TEST(WithoutParentalControlTest, RunsEveryTransitionAtOnceAndAsksNothing) {
    framework::WithoutParentalControl gate;
    int ran = 0;
    gate.ControlTransition([&] { ++ran; }, ParentalControlShowMode::Popup);
    gate.ControlTransition([&] { ++ran; }, ParentalControlShowMode::Pymo);
    gate.ControlTransition({}, ParentalControlShowMode::Popup);
    // Two real actions ran, one for each mode; the empty one added nothing.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(gate.Question(), "");
}

}  // namespace
