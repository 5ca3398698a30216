/*
 * Checks in what order the popup manager covers, uncovers, queues and closes popups, and what it
 * leaves behind. One table holds scripted cases: a script drives a fresh PopupTestWorld, then the
 * loop below the table compares the event log, the stack and the state of camera, dimming, music
 * and input with the row. The separate tests look at states halfway through an animation or at
 * calls that need their own steps. Animations of A, B and F end when a test calls a Finish method,
 * so those calls set the pace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/LevelChanger.h"
#include "framework/ui/PopupTestWorld.h"

namespace {

using popup_testing::kBrokenTemplate;
using popup_testing::kMissingTemplate;
using popup_testing::kUnknown;
using popup_testing::PopupTestWorld;
using framework::PopupId;
using Strings = std::vector<std::string>;

constexpr PopupId A = PopupId::PopupNoInternet;   // window
constexpr PopupId B = PopupId::PopupDeleteAll;    // window
constexpr PopupId F = PopupId::PopupNewSeries;    // full screen

// What the popup layer looks like once a script has run.
struct Layer {
    Strings stack;   // bottom first
    Strings active;  // the popups whose objects are active
    bool camera = false;
    bool collider = false;
    // True while the veil behind the popups is visible. The cases expect it when a window is in
    // the stack, even a hidden one, and not for a full screen popup alone.
    bool dimmed = false;
    // Volume of the music tag: the cases expect half while the stack has a popup and full once it
    // is empty.
    float music = 1.0f;
    bool input = true;
};

// One row of the table. The script must leave nothing animating or waiting, because the loop
// expects an idle manager at the end; extraChecks runs after the common checks and may drive the
// world further.
struct StackCase {
    const char* name;
    std::function<void(PopupTestWorld&)> script;
    Strings events;
    Layer layer;
    std::function<void(PopupTestWorld&)> extraChecks = {};
};

// Brings the popup to rest on screen, so that the next request meets an idle manager instead of
// being queued.
void ShowShown(PopupTestWorld& w, PopupId id) {
    w.Show(id);
    w.FinishAnimations();
}

TEST(PopupStackTest, ScriptsLeaveTheExpectedEventsAndLayer) {
    const std::vector<StackCase> cases = {
        {"show A",
         [](PopupTestWorld& w) { ShowShown(w, A); },
         {"show A", "shown A"},
         {{"A"}, {"A"}, true, true, true, 0.5f, true}},
        {"A then B: B is shown before A reports hidden",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             // A's hide runs first and B appears when it finishes: the manager raises "show B"
             // before "hide A", and "shown B" follows once B's own animation has ended.
             ShowShown(w, B);
         },
         {"show A", "shown A", "show B", "hide A", "shown B"},
         {{"A", "B"}, {"B"}, true, true, true, 0.5f, true}},
        {"close B: A comes back before B reports closed",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, B);
             w.events.clear();
             // This starts B's hide. When that ends, A is shown again, and then the callback and
             // B's close event run. There is no "shown A", since that entry comes from the
             // callback given to Show, not from the manager's events.
             w.Close();
             w.FinishAnimations();
         },
         {"show A", "closed", "close B"},
         {{"A"}, {"A"}, true, true, true, 0.5f, true}},
        {"closing the last popup undoes everything",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             w.events.clear();
             w.Close();
             w.FinishAnimations();
         },
         {"closed", "close A"},
         {{}, {}, false, false, false, 1.0f, true}},
        {"a window under a full screen keeps the dimming",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, F);
         },
         {"show A", "shown A", "show F", "hide A", "shown F"},
         {{"A", "F"}, {"F"}, true, true, true, 0.5f, true}},
        {"a window over a full screen brings the dimming and takes it when it closes",
         [](PopupTestWorld& w) {
             ShowShown(w, F);
             EXPECT_FALSE(w.camera->IsDummyShown());
             ShowShown(w, A);
             // Checked halfway, because the final layer would look the same if A had never brought
             // the veil.
             EXPECT_TRUE(w.camera->IsDummyShown());
             w.events.clear();
             w.Close();
             w.FinishAnimations();
         },
         {"show F", "closed", "close A"},
         {{"F"}, {"F"}, true, true, false, 0.5f, true}},
        {"unknown id with nothing shown changes nothing",
         [](PopupTestWorld& w) { w.Show(kUnknown); },
         {},
         {{}, {}, false, false, false, 1.0f, true},
         [](PopupTestWorld& w) { EXPECT_EQ(w.warnings, Strings{"Popup with id: PopupExit not found in dictionary"}); }},
        {"unknown id over a shown popup leaves it untouched",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             w.Show(kUnknown);
             w.FinishAnimations();
         },
         {"show A", "shown A"},
         {{"A"}, {"A"}, true, true, true, 0.5f, true},
         [](PopupTestWorld& w) { EXPECT_TRUE(w.manager->Stack().front()->IsShown()); }},
        {"a template without a popup over a shown popup leaves it untouched",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             w.Show(kBrokenTemplate);
             w.Show(kMissingTemplate);
             w.FinishAnimations();
         },
         {"show A", "shown A"},
         {{"A"}, {"A"}, true, true, true, 0.5f, true},
         [](PopupTestWorld& w) {
             EXPECT_EQ(w.warnings, (Strings{"Popup with id: PopupBase AbstractPopupScreen component not found with path: Test/NoPopup",
                                            "Popup with id: PopupPush AbstractPopupScreen component not found with path: Test/NotRegistered"}));
         }},
        {"a scene change with two popups open destroys both quietly",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, B);
             w.events.clear();
             // Nothing is logged yet: "show F" waits for B's hide to finish, and the scene change
             // comes before that.
             w.Show(F);  // starts hiding B
             w.Project().Resolve<framework::LevelChanger>().StartLoadLevel(framework::LevelId::MainMenu, false);
             w.frames.Frames(1);
         },
         {},
         {{}, {}, false, false, false, 1.0f, true},
         [](PopupTestWorld& w) {
             EXPECT_TRUE(w.Popups().empty());
             EXPECT_EQ(w.world.ActiveSceneName(), "MainMenu");
             // A late animation end of a destroyed popup does nothing.
             w.FinishAnimations();
             EXPECT_TRUE(w.events.empty());
         }},
        {"no factory registered: show requests do nothing",
         [](PopupTestWorld& w) {
             w.manager->UnregisterFactory(w.manager->Factory());
             w.Show(A);
         },
         {},
         {{}, {}, false, false, false, 1.0f, true}},
        {"close on an empty stack does nothing",
         [](PopupTestWorld& w) { w.Close(); },
         {},
         {{}, {}, false, false, false, 1.0f, true}},
        {"a double close (one click) closes one popup",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, B);
             w.events.clear();
             w.Close();
             // B is already closing, so this call is dropped together with its callback: the log
             // holds one "closed".
             w.Close();
             w.FinishAnimations();
         },
         {"show A", "closed", "close B"},
         {{"A"}, {"A"}, true, true, true, 0.5f, true}},
        {"two back presses within the close animation close one popup",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, B);
             w.events.clear();
             w.Close();
             // Frames pass without bringing B's hide to an end, since a scripted animation waits
             // for a Finish call.
             w.frames.Frames(3);
             w.Close();
             w.FinishAnimations();
             w.Close();  // a later, deliberate press closes A
             w.FinishAnimations();
         },
         {"show A", "closed", "close B", "closed", "close A"},
         {{}, {}, false, false, false, 1.0f, true}},
        {"a show during a close waits, then goes straight over the uncovered popup",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             ShowShown(w, B);
             w.events.clear();
             w.Close();
             w.Show(F);
             // The request for F is held back while B closes. Once B is gone, F goes over A
             // directly, so A isn't shown again in between and the log has neither "show A" nor
             // "hide A".
             EXPECT_EQ(w.manager->WaitingRequests(), 1u);
             w.FinishAnimations();
         },
         {"closed", "close B", "show F", "shown F"},
         {{"A", "F"}, {"F"}, true, true, true, 0.5f, true}},
        {"two shows in one frame leave one popup shown",
         [](PopupTestWorld& w) {
             w.Show(A);
             w.Show(B);
             w.FinishAnimations();
         },
         {"show A", "shown A", "show B", "hide A", "shown B"},
         {{"A", "B"}, {"B"}, true, true, true, 0.5f, true}},
        {"a close during the show animation closes that popup",
         [](PopupTestWorld& w) {
             w.Show(A);
             // Hiding interrupts the show and drops its callback, which is why "shown A" is absent
             // from the log.
             w.Close();
             w.FinishAnimations();
         },
         {"show A", "closed", "close A"},
         {{}, {}, false, false, false, 1.0f, true}},
        {"a show while the shown popup is being covered waits for the cover to finish",
         [](PopupTestWorld& w) {
             ShowShown(w, A);
             w.events.clear();
             w.Show(B);
             // B's turn takes in both A's hide and B's own show, so F has to wait past "shown B".
             w.Show(F);
             w.FinishAnimations();
         },
         {"show B", "hide A", "shown B", "show F", "hide B", "shown F"},
         {{"A", "B", "F"}, {"F"}, true, true, true, 0.5f, true}},
    };
    // Each case gets a world of its own, so no stack, log or volume carries over, and a failed
    // expectation is reported under the case's name without stopping the rest.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupTestWorld w;
        c.script(w);
        EXPECT_EQ(w.events, c.events);
        EXPECT_EQ(w.StackLetters(), c.layer.stack);
        EXPECT_EQ(w.ActiveLetters(), c.layer.active);
        EXPECT_EQ(w.camera->CameraEnabled(), c.layer.camera);
        EXPECT_EQ(w.camera->BlockColliderEnabled(), c.layer.collider);
        EXPECT_EQ(w.camera->IsDummyShown(), c.layer.dimmed);
        EXPECT_FLOAT_EQ(w.camera->DummyAlpha(), c.layer.dimmed ? w.camera->dummyAlpha : 0.0f);
        EXPECT_FLOAT_EQ(w.musicVolume, c.layer.music);
        EXPECT_EQ(w.inputBlock->IsInputEnabled(), c.layer.input);
        EXPECT_EQ(w.manager->IsAnyPopupsOpened(), !c.layer.stack.empty());
        EXPECT_FALSE(w.manager->IsBusy());
        if (c.extraChecks) c.extraChecks(w);
    }
}

// Follows the input lock through single steps. Covering and uncovering are each a hide followed by
// a show, and input must stay blocked across the gap between the two.
TEST(PopupStackTest, InputIsBlockedExactlyWhileAPopupAnimates) {
    PopupTestWorld w;
    w.Show(A);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled());
    EXPECT_TRUE(w.manager->IsBusy());
    w.FinishShowOf(A);
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());

    w.Show(B);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled());
    w.FinishHideOf(A);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled()) << "B is still sliding in";
    w.FinishShowOf(B);
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());

    w.Close();
    w.FinishHideOf(B);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled()) << "A is sliding back in";
    w.FinishShowOf(A);
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());
}

TEST(PopupStackTest, PopupsStandNearerTheCameraTheNewerTheyAre) {
    PopupTestWorld w;
    ShowShown(w, A);
    ShowShown(w, B);
    ShowShown(w, F);
    std::vector<float> depths;
    for (auto* popup : w.manager->Stack()) depths.push_back(popup->GetTransform().LocalPosition().z);
    // The first popup stands at depth 80 and the next two 5 nearer each, so the third is at 80 - 2
    // * 5 = 70; the veil of the test camera is behind them at 100.
    EXPECT_EQ(depths, (std::vector<float>{80, 75, 70}));
    EXPECT_EQ(w.manager->LastPopupId(), F);
    for (auto* popup : w.manager->Stack()) EXPECT_EQ(popup->GetGameObject().Layer(), framework::PopupCamera::kPopupLayer);
}

TEST(PopupStackTest, LastPopupIdIsZeroOnAnEmptyStackAndHiddenPopupsCount) {
    PopupTestWorld w;
    EXPECT_EQ(w.manager->LastPopupId(), PopupId{});
    EXPECT_FALSE(w.manager->IsAnyPopupsOpened());
    ShowShown(w, A);
    ShowShown(w, B);
    EXPECT_EQ(w.manager->LastPopupId(), B);
    EXPECT_EQ(w.manager->Stack().size(), 2u);
}

// A is already hidden, so closing it by id needs no animation and takes effect at once, even
// during B's close. When B's hide ends, the popup it would have uncovered is gone.
TEST(PopupStackTest, TheFinishOfACloseRemovesThatPopupEvenWhenAnotherIsOnTop) {
    PopupTestWorld w;
    ShowShown(w, A);
    ShowShown(w, B);
    w.Close();
    // While B slides out, the popup under it goes away by id; B's own finish must still take B.
    EXPECT_TRUE(w.manager->ClosePopupById(A));
    EXPECT_EQ(w.StackLetters(), Strings{"B"});
    w.FinishAnimations();
    EXPECT_TRUE(w.StackLetters().empty());
    EXPECT_FALSE(w.camera->CameraEnabled());
    EXPECT_FALSE(w.camera->BlockColliderEnabled());
}

// True means the popup is in the stack, not that a new close began: F is missing and gives false,
// while B, already on its way out, gives true and still closes once.
TEST(PopupStackTest, CloseByIdOfTheClosingPopupIsIgnoredAndOfAMissingOneIsFalse) {
    PopupTestWorld w;
    ShowShown(w, A);
    ShowShown(w, B);
    w.events.clear();
    EXPECT_FALSE(w.manager->ClosePopupById(F));
    w.Close();
    EXPECT_TRUE(w.manager->ClosePopupById(B));
    w.FinishAnimations();
    EXPECT_EQ(w.events, (Strings{"show A", "closed", "close B"}));
}

// A is in the middle of hiding, so its removal is queued, the cover runs to "shown B", and then A
// goes. No "closed" is logged because this call is given no callback.
TEST(PopupStackTest, ACloseByIdWhileTheTargetIsBeingCoveredRunsOnceTheCoverHasFinished) {
    PopupTestWorld w;
    ShowShown(w, A);
    w.events.clear();
    w.Show(B);
    EXPECT_TRUE(w.manager->ClosePopupById(A));
    EXPECT_EQ(w.manager->WaitingRequests(), 1u);
    w.FinishAnimations();
    EXPECT_EQ(w.StackLetters(), Strings{"B"});
    EXPECT_EQ(w.events, (Strings{"show B", "hide A", "shown B", "close A"}));
}

// Plays both answers to the closing question. While the popup is asking, input is blocked and
// another close doesn't ask again. A refusal frees the input and leaves the popup open; consent
// removes it.
TEST(PopupStackTest, TheCloseConfirmationDecidesWhetherThePopupCloses) {
    PopupTestWorld w;
    w.manager->ShowPopup(PopupId::PopupRate);  // a window without tweens: shown at once
    auto* popup = dynamic_cast<popup_testing::ScriptedConfirmationPopup*>(w.manager->Stack().back());
    ASSERT_NE(popup, nullptr);
    w.Close();
    EXPECT_EQ(popup->asked, 1);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled());
    w.Close();  // already asking
    EXPECT_EQ(popup->asked, 1);
    popup->failure();
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());
    EXPECT_EQ(w.StackLetters(), Strings{"R"});

    w.Close();
    EXPECT_EQ(popup->asked, 2);
    popup->success();
    popup->failure();  // a second answer is ignored
    EXPECT_TRUE(w.StackLetters().empty());
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());
    EXPECT_EQ(w.events.back(), "close R");
}

// R's callback runs inside the Show call itself, yet "show R" must precede "shown R".
// FinishAnimations is needed for A alone, because R isn't a ScriptedPopup.
TEST(PopupStackTest, AShowThatFinishesAtOnceStillReportsTheShowBeforeItsCallback) {
    PopupTestWorld w;
    w.Show(PopupId::PopupRate);  // a window without a tween engine slides in at once
    w.Show(A);
    w.FinishAnimations();
    EXPECT_EQ(w.events, (Strings{"show R", "shown R", "show A", "hide R", "shown A"}));
    EXPECT_TRUE(w.inputBlock->IsInputEnabled());
}

// The removal calls act on the stack directly, without an animation to finish. The stack goes from
// A, B, F to A, F, then to F and at last to nothing, where camera, collider and music must return
// to rest.
TEST(PopupStackTest, StackSurgeryRemovesHiddenPopupsAndCleansUpWhenEmpty) {
    PopupTestWorld w;
    ShowShown(w, A);
    ShowShown(w, B);
    ShowShown(w, F);
    w.manager->RemovePenultPopupFromStack();
    EXPECT_EQ(w.StackLetters(), (Strings{"A", "F"}));
    w.manager->RemovePopupFromStack(7);
    EXPECT_EQ(w.StackLetters(), (Strings{"A", "F"}));
    w.manager->RemoveAllFromStack();
    EXPECT_EQ(w.StackLetters(), Strings{"F"});
    // Index 0 is the bottom, here also the last popup, so this removal triggers the cleanup.
    w.manager->RemovePopupFromStack(0);
    EXPECT_TRUE(w.StackLetters().empty());
    EXPECT_FALSE(w.camera->CameraEnabled());
    EXPECT_FALSE(w.camera->BlockColliderEnabled());
    EXPECT_FLOAT_EQ(w.musicVolume, 1.0f);
}

// Initializing a second factory makes it the manager's current one in place of the world's own.
// Disposing it leaves the manager with none; the earlier factory isn't put back.
TEST(PopupStackTest, AFactoryWhoseContextEndsLeavesTheManager) {
    PopupTestWorld w;
    framework::PopupFactory factory(PopupTestWorld::Table());
    factory.Inject(w.Project());
    factory.Initialize();
    EXPECT_EQ(w.manager->Factory(), &factory);
    factory.Dispose();
    EXPECT_EQ(w.manager->Factory(), nullptr);
}

}  // namespace
