/*
 * Checks how a modal popup hands its answer back through the shared ModalResult and LastWindow
 * fields of the dialog. A test opens a modal in a PopupTestWorld, then answers it, closes it some
 * other way or makes it impossible to show, and reads the fields afterwards. ModalPoller plays the
 * part of a waiting caller that re-reads the result on a timer. Game time moves when a test runs
 * frames or finishes animations, so a check placed straight after a call shows what that call did
 * by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/LevelChanger.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/PopupTestWorld.h"
#include "platform/Component.h"

namespace {

using framework::ModalResult;
using framework::PopupId;
using popup_testing::PopupTestWorld;

constexpr PopupId kModal = PopupId::PopupDeleteSeries;  // Ok and Cancel buttons
constexpr PopupId kOther = PopupId::PopupNoInternet;

// Polls the shared result every 0.1 s, as every modal caller does, and notes when it first saw an answer.
class ModalPoller : public platform::Component {
public:
    explicit ModalPoller(framework::Dialog* dialog) : dialog_(dialog) {}
    std::optional<ModalResult> seen;
    std::optional<double> seenAt;
    int polls = 0;

protected:
    void Start() override { Arm(); }

private:
    // Schedules a single look and re-arms from inside the callback while the result is None, so
    // polling stops by itself at the first answer, and seen and seenAt are written once.
    void Arm() {
        Steps().After(framework::Dialog::kPollPeriod, [this] {
            ++polls;
            if (dialog_->ModalResult == ModalResult::None) {
                Arm();
                return;
            }
            seen = dialog_->ModalResult;
            seenAt = GetWorld().GetTime().TimeSinceStart();
        });
    }
    framework::Dialog* dialog_;
};

ModalPoller& StartPolling(PopupTestWorld& w) {
    return w.world.CreateObject("Poller").AddComponent<ModalPoller>(&w.GetDialog());
}

TEST(DialogTest, TheAnswerIsVisibleAtTheNextPollWhileThePopupStillSlidesOut) {
    PopupTestWorld w;
    auto& dialog = w.GetDialog();
    dialog.ShowModal(kModal);
    auto& poller = StartPolling(w);
    w.FinishAnimations();
    w.frames.RunFor(0.35);
    EXPECT_FALSE(poller.seen);

    const double tapAt = w.frames.Now();
    w.TapWorld(-2, -2);  // Ok
    EXPECT_EQ(dialog.ModalResult, ModalResult::Ok);
    EXPECT_EQ(dialog.LastWindow, kModal);
    EXPECT_FALSE(w.inputBlock->IsInputEnabled()) << "no second answer while the popup closes";
    w.frames.RunFor(0.1);
    ASSERT_TRUE(poller.seen);
    EXPECT_EQ(*poller.seen, ModalResult::Ok);
    // A poll may come right after the tap or a full period later, so one period is the upper
    // limit; the small margin absorbs rounding.
    EXPECT_LE(*poller.seenAt - tapAt, 0.1 + 1e-6);
    EXPECT_TRUE(w.manager->IsAnyPopupsOpened()) << "the close animation has not finished";
    w.FinishAnimations();
    EXPECT_EQ(dialog.ModalResult, ModalResult::Ok) << "the close keeps the answer";
}

TEST(DialogTest, ANestedShowModalResetsTheResultAndTheLastWindow) {
    PopupTestWorld w;
    auto& dialog = w.GetDialog();
    dialog.ShowModal(kOther);
    w.FinishAnimations();
    // The second ShowModal has to wipe this Ok, or a caller waiting on the new popup would take it
    // for its own answer.
    dialog.ModalResult = ModalResult::Ok;  // an earlier answer still standing
    dialog.ShowModal(kModal);
    EXPECT_EQ(dialog.ModalResult, ModalResult::None);
    EXPECT_EQ(dialog.LastWindow, kModal);
    w.FinishAnimations();
    w.TapWorld(2, -2);  // Cancel on the newer popup
    w.FinishAnimations();
    EXPECT_EQ(dialog.ModalResult, ModalResult::Cancel);
    // The earlier popup, uncovered and closed without an answer, is not the last modal: nothing changes.
    dialog.ModalResult = ModalResult::Ok;
    // Ok was put in by hand because the field already held Cancel; a wrong write by this close
    // would then show as Cancel.
    w.manager->ClosePopup();
    w.FinishAnimations();
    EXPECT_EQ(dialog.ModalResult, ModalResult::Ok);
}

struct UnansweredCase {
    const char* name;
    std::function<void(PopupTestWorld&)> leave;
};

TEST(DialogTest, AModalThatGoesWithoutAnAnswerGivesCancelSoNoPollerWaitsForEver) {
    const std::vector<UnansweredCase> cases = {
        {"plain close",
         [](PopupTestWorld& w) {
             w.FinishAnimations();
             w.manager->ClosePopup();
             w.FinishAnimations();
         }},
        {"close during its show animation", [](PopupTestWorld& w) {
             w.manager->ClosePopup();
             w.FinishAnimations();
         }},
        {"scene change",
         [](PopupTestWorld& w) {
             w.FinishAnimations();
             w.Project().Resolve<framework::LevelChanger>().StartLoadLevel(framework::LevelId::MainMenu, false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupTestWorld w;
        auto& dialog = w.GetDialog();
        dialog.ShowModal(kModal);
        auto& poller = StartPolling(w);
        c.leave(w);
        // Read before any more frames run: in the scene change case Cancel is there as soon as
        // StartLoadLevel returns.
        EXPECT_EQ(dialog.ModalResult, ModalResult::Cancel);
        w.frames.RunFor(0.2);
        // The poller is an object of the scene, so its reference is used just while that scene is
        // still the active one.
        if (w.world.ActiveSceneName() == "Logo") {
            ASSERT_TRUE(poller.seen);
            EXPECT_EQ(*poller.seen, ModalResult::Cancel);
        }
    }
}

TEST(DialogTest, AModalThatCannotBeShownGivesCancel) {
    {
        PopupTestWorld w;
        w.GetDialog().ShowModal(PopupId::PopupExit);  // not in the table
        // No frame is run here: ShowModal itself writes Cancel before it returns.
        EXPECT_EQ(w.GetDialog().ModalResult, ModalResult::Cancel);
    }
    {
        PopupTestWorld w({}, /*withFactory=*/false);
        w.GetDialog().ShowModal(kModal);
        EXPECT_EQ(w.GetDialog().LastWindow, kModal);
        EXPECT_EQ(w.GetDialog().ModalResult, ModalResult::Cancel);
    }
}

TEST(DialogTest, AnotherPopupClosingLeavesTheWaitingModalAlone) {
    PopupTestWorld w;
    auto& dialog = w.GetDialog();
    w.manager->ShowPopup(kOther);
    w.FinishAnimations();
    dialog.ShowModal(kModal);  // covers kOther
    w.FinishAnimations();
    EXPECT_TRUE(w.manager->ClosePopupById(kOther));  // the hidden one goes
    // Closing kOther must not be taken for the end of kModal, which is on top and still waits for
    // its answer.
    EXPECT_EQ(dialog.ModalResult, ModalResult::None);
}

TEST(DialogTest, CloseModalAnswersClosesAndTells) {
    PopupTestWorld w;
    auto& dialog = w.GetDialog();
    std::vector<ModalResult> told;
    auto token = dialog.OnDialogClose.Subscribe([&](ModalResult r) { told.push_back(r); });
    dialog.ShowModal(kModal);
    w.FinishAnimations();
    dialog.CloseModal(ModalResult::Ok);
    w.FinishAnimations();
    EXPECT_EQ(dialog.ModalResult, ModalResult::Ok);
    EXPECT_FALSE(w.manager->IsAnyPopupsOpened());
    // The whole list is compared, so a second notification for the same close would fail too.
    EXPECT_EQ(told, std::vector<ModalResult>{ModalResult::Ok});
}

}  // namespace
