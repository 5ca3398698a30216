// The launch counter with the rate prompt, and the rate popup as shipped: smiles, the feedback page, the
// gate once per flow, the store page and the feedback mail through the address opener.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/FeedbackController.h"
#include "framework/InternetConnection.h"
#include "framework/LevelChanger.h"
#include "framework/OpenRateOrPushPopupOnStart.h"
#include "framework/RateController.h"
#include "framework/ServicesIds.h"
#include "framework/FakeSystemDialogService.h"
#include "framework/ui/PopupRate.h"
#include "framework/ui/GatedLinkWorld.h"
#include "framework/ui/PopupTestWorld.h"
#include "framework/ui/TextLabelInput.h"
#include "platform/Network.h"
#include "platform/UrlOpener.h"

namespace {

using framework::LevelId;
using framework::ModalResult;
using framework::OpenRateOrPushPopupOnStart;
using framework::PopupId;

// Runs the start-up step in a fresh menu scene for each case, with the stored launch count and the
// earlier answer set as preferences beforehand.
class LaunchCounterTest : public ::testing::Test {
protected:
    LaunchCounterTest() {
        // The builder runs on each load and renews `step`, so a pointer taken from an earlier menu
        // must not be kept. The component is added dormant, and the tests start it themselves
        // through Execute().
        w.world.RegisterScene("Menu", [this](platform::Scene& scene) {
            step = &scene.CreateRoot("Step").AddComponentDormant<OpenRateOrPushPopupOnStart>();
        });
    }
    // Enters the menu from `previous` and runs the step.
    void Enter(LevelId previous) {
        while (!w.manager->Stack().empty()) w.manager->RemovePopupFromStack(0);
        (void)w.world.LoadScene("Menu");
        // LoadScene only queues the change; this call builds the scene and with it the new step.
        w.world.ProcessPendingSceneLoad();
        // Must precede Execute(), because the launch count rises only when the previous scene is
        // Logo.
        w.Project().Resolve<framework::LevelChanger>().SetPreviousScene(previous);
        completed = false;
        // Subscribed before Execute(), since without a prompt the step has already completed by
        // the end of this method.
        completion = step->OnComplete.Subscribe([this] { completed = true; });
        step->Execute();
        w.FinishAnimations();
    }
    // The test's rate popup asks before it closes; the answer is yes.
    void CloseRate() {
        w.Close();
        std::vector<popup_testing::ScriptedConfirmationPopup*> asking;
        w.manager->GetGameObject().GetComponentsInChildren(asking, true);
        // Each pending callback is moved out before it is called, so it cannot run a second time
        // even if closing leads back to the same popup.
        for (auto* popup : asking)
            if (popup->success) std::exchange(popup->success, {})();
        w.FinishAnimations();
    }
    // Searches the whole stack, so the rate popup counts even when another popup lies over it.
    [[nodiscard]] bool RateShown() const {
        for (auto* popup : w.manager->Stack())
            if (popup->PopupData().PopupId == PopupId::PopupRate) return true;
        return false;
    }

    // Declared first and so destroyed last: the subscription below is released while the world
    // still exists.
    popup_testing::PopupTestWorld w;
    OpenRateOrPushPopupOnStart* step = nullptr;
    bool completed = false;
    platform::Subscription completion;
};

TEST_F(LaunchCounterTest, ThePromptIsOfferedOnlyWhileTheCountIsTenAndUnanswered) {
    for (LevelId previous : {LevelId::Logo, LevelId::VideoPlayer, LevelId::MainMenu}) {
        for (int stored : {9, 10, 11}) {
            for (int requested : {0, 1}) {
                SCOPED_TRACE(platform::EnumToString(previous) + " " + std::to_string(stored) + " " + std::to_string(requested));
                w.preferences.SetInt("Common.LaunchCounter", stored);
                w.preferences.SetInt("RateRequest.Requested", requested);
                Enter(previous);
                // Only arriving from Logo counts as a launch. A stored 9 becomes 10 and earns the
                // prompt, a stored 10 becomes 11 and misses it, while from MainMenu a stored 10
                // stays 10 and is offered.
                const int count = stored + (previous == LevelId::Logo ? 1 : 0);
                EXPECT_EQ(w.preferences.GetInt("Common.LaunchCounter"), count);
                EXPECT_EQ(w.preferences.GetInt("PushRequest.Requested"), 1);
                const bool offered = count == 10 && requested == 0;
                EXPECT_EQ(RateShown(), offered);
                // With no prompt the step is done at once; with one it waits for the popup to
                // close.
                EXPECT_EQ(completed, !offered);
            }
        }
    }
}

TEST_F(LaunchCounterTest, TheStepCompletesHalfASecondAfterAnyAnswerEvenAPlainClose) {
    struct Case {
        const char* name;
        ModalResult answer;  // None: closed without an answer
        int requestedAfter;
    };
    // Only Ok records the request as answered. Cancel and a plain close leave it at 0, so neither
    // rules out a later prompt.
    for (const Case& c : {Case{"ok", ModalResult::Ok, 1}, Case{"cancel", ModalResult::Cancel, 0}, Case{"closed", ModalResult::None, 0}}) {
        SCOPED_TRACE(c.name);
        // Entering from Logo raises 9 to 10, the one count at which the prompt appears.
        w.preferences.SetInt("Common.LaunchCounter", 9);
        w.preferences.SetInt("RateRequest.Requested", 0);
        Enter(LevelId::Logo);
        ASSERT_TRUE(RateShown());
        // A second with the popup open completes nothing: the delay is counted from the close, not
        // from the showing.
        w.frames.RunFor(1.0);
        EXPECT_FALSE(completed);
        if (c.answer != ModalResult::None) w.GetDialog().SetResult(c.answer);
        CloseRate();
        // The checks 0.3 s and 0.7 s after the close lie on either side of the half second.
        w.frames.RunFor(0.3);
        EXPECT_FALSE(completed);
        w.frames.RunFor(0.4);
        EXPECT_TRUE(completed);
        EXPECT_EQ(w.preferences.GetInt("RateRequest.Requested"), c.requestedAfter);
    }
}

// The shipped rate popup with the real gate, internet check, rate controller and feedback mail.
class RatePopupTest : public ::testing::Test, protected popup_testing::GatedLinkWorld {
protected:
    RatePopupTest()
        : GatedLinkWorld([](platform::Container& c) {
              c.BindInterfacesAndSelfTo<framework::RateController>().FromNewComponentOnNewGameObject();
              c.Bind<platform::IInitializable, framework::FeedbackController>().To<framework::FeedbackController>();
          }) {
        // The stored address uses the market scheme, while the opener is expected to receive an
        // https store address with the same id.
        ids.VotingURL = "market://details?id=org.kidscartoons.app";
        w.manager->ShowPopup(PopupId::PopupRate);
        // Lets the opening animation pass before a test taps anything.
        w.project.frames.RunFor(0.5);
        // Counts only the age gate, so other popups shown during the flow do not disturb the
        // number.
        gateShows = w.manager->OnPopupShow.Subscribe([this](PopupId id) {
            if (id == PopupId::PopupParentControlAge) ++gatesAsked;
        });
    }
    // Takes a path below the popup's window and throws with that path if nothing is there, so a
    // renamed object is reported by name instead of ending in a null dereference.
    platform::GameObject& Object(const std::string& path) {
        auto* object = w.project.world.Find("PopupCamera(Clone)/PopupRate(Clone)/Window/" + path);
        if (!object) throw std::runtime_error("no " + path);
        return *object;
    }
    // Lists the popups from the bottom up, so the one on top comes last.
    [[nodiscard]] std::vector<PopupId> Stack() const {
        std::vector<PopupId> out;
        for (auto* popup : w.manager->Stack()) out.push_back(popup->PopupData().PopupId);
        return out;
    }

    int gatesAsked = 0;
    platform::Subscription gateShows;
};

TEST_F(RatePopupTest, ATopSmileAsksTheGateOnceAndOpensTheStorePage) {
    w.Tap(Object("Page1/Smiles/Smile5"));
    // The request is recorded on the tap itself, before the gate has been passed.
    EXPECT_EQ(w.project.preferences.GetInt("RateRequest.Requested"), 1);
    PassGate();
    EXPECT_EQ(gatesAsked, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test.example/app?id=org.kidscartoons.app"});
    // Read with a default of 1, so a 0 proves that the flow wrote the key.
    EXPECT_EQ(w.project.preferences.GetInt("Common.Rate.Available", 1), 0);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(RatePopupTest, OfflineATopSmileShowsNoInternetOverThePopupAndOpensNothing) {
    online = false;
    w.Tap(Object("Page1/Smiles/Smile4"));
    w.project.frames.RunFor(0.5);
    EXPECT_EQ(Stack(), (std::vector<PopupId>{PopupId::PopupRate, PopupId::PopupNoInternet}));
    // The internet check comes before the gate: offline, the child gate is not even asked.
    EXPECT_EQ(gatesAsked, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RatePopupTest, ALowSmileTurnsToTheFeedbackPageWithoutAnyCheckAndTheMailPassesTheGate) {
    // Offline on purpose: the page must still turn, which shows that a low smile does not depend
    // on the connection.
    online = false;
    w.Tap(Object("Page1/Smiles/Smile3"));
    w.project.frames.RunFor(0.5);
    EXPECT_EQ(w.project.preferences.GetInt("RateRequest.Requested"), 1);
    EXPECT_TRUE(Object("Page2").ActiveSelf());
    // The pages swap by scale: within the half second page 1 shrinks to 0 and page 2 grows to 1.
    EXPECT_NEAR(Object("Page1").GetTransform().LocalScale().x, 0.0f, 1e-4);
    EXPECT_NEAR(Object("Page2").GetTransform().LocalScale().x, 1.0f, 1e-4);

    online = true;
    // This clock is separate from frame time and is moved by hand; the frames afterwards let the
    // page notice it.
    clock.Advance(2);
    w.project.frames.Frames(2);  // the send button turns green
    auto* field = Object("Page2/Field").GetComponent<framework::TextLabelInput>();
    ASSERT_TRUE(field);
    field->Text("Owls & more");
    w.Tap(Object("Page2/Send"));
    // The tap alone sends nothing; the mail address is opened only after the gate.
    EXPECT_TRUE(opened.empty());
    PassGate();
    EXPECT_EQ(gatesAsked, 1);
    ASSERT_EQ(opened.size(), 1u);
    // rfind with position 0 tests for a prefix, so whatever follows the user's text in the body is
    // not compared. The typed "&" must arrive as %26, or it would end the body parameter.
    EXPECT_EQ(opened[0].rfind("mailto:support@cartoonclub.example?subject=Feedback%3A%20Cartoon%20Club%20v1.0.0%20%28EN%29&body=Owls%20%26%20more%0A", 0), 0u)
        << opened[0];
    EXPECT_TRUE(Stack().empty());
}

TEST_F(RatePopupTest, TheCloseButtonAsksFirstAndOnlyYesCloses) {
    w.project.frames.RunFor(4);  // the close button pops in late
    w.Tap(Object("Close"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].BodyText(), "Close without rating? Your opinion helps us make the app better.");
    ASSERT_EQ(dialogs.shown[0].Buttons().size(), 2u);
    EXPECT_EQ(dialogs.shown[0].Buttons()[0].ButtonLabel(), "No");
    // The first index selects the recorded dialog and the second its button: (0, 0) is "No", and
    // (0, 1) gives the same dialog the other answer.
    dialogs.Tap(0, 0);
    w.project.frames.RunFor(0.5);
    EXPECT_EQ(Stack(), std::vector<PopupId>{PopupId::PopupRate});
    dialogs.Tap(0, 1);
    w.project.frames.RunFor(0.5);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatePopupTest, TheCloseButtonClosesAtOnceWhenItsQuestionCannotShow) {
    w.project.frames.RunFor(4);
    // With the question unable to appear, nobody could answer it, so the popup has to close
    // without one.
    dialogs.failing = true;
    w.Tap(Object("Close"));
    w.project.frames.RunFor(0.5);
    EXPECT_TRUE(Stack().empty()) << "no popup that can never be closed";
}

}  // namespace
