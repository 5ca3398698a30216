/*
 * Exercises the connection check for devices, the one for the editor and the dialog type they
 * show. InternetCheckWorld builds a small project around one implementation and binds it together
 * with a network, a text table and a fake dialog service that the test itself owns. A test
 * therefore changes connectivity or texts directly, calls through Check(), and reads what the fake
 * recorded. Dialogs are answered by index with Tap and Dismiss. The last test needs no project and
 * works on MobileSystemDialog alone.
 */
#include "framework/InternetConnection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/EditorInternetConnection.h"
#include "framework/ILocalizationController.h"
#include "framework/MobileSystemDialog.h"
#include "framework/FakeSystemDialogService.h"
#include "platform/AppClock.h"
#include "platform/Network.h"
#include "support/TestProject.h"

namespace {

using framework::IInternetConnection;
using framework::LostInternetMessage;
using framework::MobileSystemDialog;
using framework::MobileSystemDialogButton;
using testing::ElementsAre;

// Texts by key, as a shipped table would give them.
class TableLocalization final : public framework::ILocalizationController {
public:
    // Handed out but not raised by this class, since LocalizationChange below does nothing. Code
    // that subscribes hears of no language change.
    LocalizationChangeEvent& OnLocalizationChange() override { return change_; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return "en"; }
    std::string CurrentLanguageCode() const override { return "en"; }
    bool IsArabic() const override { return false; }
    std::string GetLanguageCode() const override { return "en"; }
    void LocalizationChange(std::string_view, bool) override {}
    bool HasText(std::string_view key) const override { return texts.find(key) != texts.end(); }
    // An unknown key gives an empty string, not an error. The test that clears the table relies on
    // this to get an empty dialog title.
    std::string GetText(std::string_view key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    }
    std::optional<std::string> GetLocalizedTemplate(std::string_view) const override { return std::nullopt; }

    // std::less<> lets find take a string_view without building a std::string. The map is public
    // so that a test can empty it after the project has started.
    std::map<std::string, std::string, std::less<>> texts = {
        {"Common.Allert.Attention", "Attention"},
        {"InternetLost.Transition", "No internet connection."},
        {"InternetLost.Transition.WatchAds", "No internet to watch the video."},
    };

private:
    LocalizationChangeEvent change_;
};

// Impl picks the implementation under test, so the same surroundings serve both. It is a plain
// class and not a gtest fixture because the table-driven test needs a new one for each case inside
// a single TEST.
template <class Impl>
class InternetCheckWorld {
public:
    // The installer captures this and refers to members declared after project. That works because
    // the constructor body runs only once all members exist.
    InternetCheckWorld() {
        project.SetInstaller([this](platform::Container& c) {
            // FromInstance binds the test's own object, so clearing localization.texts later is
            // seen by the code under test.
            c.Bind<framework::ILocalizationController>().To<TableLocalization>().FromInstance(localization);
            c.Bind<framework::ISystemDialogService>().To<testing_support::FakeSystemDialogService>().FromInstance(dialogs);
            c.BindInstance(network);
            c.Bind<IInternetConnection>().To<Impl>().NonLazy();
        });
        project.world.RegisterScene("Test", [](platform::Scene&) {});
        project.Load("Test");
    }
    // Members are destroyed in reverse order, so dialogs, localization, network and clock go
    // before project. Shutting the world down here happens while all of them still exist.
    ~InternetCheckWorld() { project.world.Shutdown(); }
    IInternetConnection& Check() { return project.Project().Resolve<IInternetConnection>(); }

    testing_support::TestProject project;
    // Takes its time from project.world, and network takes this clock in turn. The three must stay
    // declared in this order.
    platform::AppClock clock{project.world.GetTime()};
    bool deviceOnline = true;
    // The lambda reads deviceOnline through this at the time of the call, so a test can flip the
    // flag later. The flag is declared before network and is thus set before the network could ask
    // for it.
    platform::Network network{clock, [this] {
                                  return deviceOnline ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : platform::NetworkReachability::NotReachable;
                              }};
    TableLocalization localization;
    testing_support::FakeSystemDialogService dialogs;
};

// One combination of connection state, callbacks given and message kind. It holds only inputs; the
// test works out the expected outcome itself.
struct CheckCase {
    bool online;
    bool withSuccess;
    bool withFail;
    LostInternetMessage kind;
};

// Labels a failing case in the trace: {false, true, false, transition} reads "offline, success,
// transition".
std::string Describe(const CheckCase& c) {
    return std::string(c.online ? "online" : "offline") + (c.withSuccess ? ", success" : "") + (c.withFail ? ", fail" : "") + ", " +
           platform::EnumToString(c.kind);
}

TEST(InternetConnectionTest, CheckConnectionRunsOneSideAndShowsTheDialogOfItsKindOnlyOffline) {
    std::vector<CheckCase> cases;
    // All combinations are covered: 2 * 2 * 2 * 3 = 24 cases.
    for (bool online : {true, false})
        for (bool withSuccess : {true, false})
            for (bool withFail : {true, false})
                for (auto kind : {LostInternetMessage::none, LostInternetMessage::transition, LostInternetMessage::watchAds})
                    cases.push_back({online, withSuccess, withFail, kind});

    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c));
        // A new world for each case, so shown starts empty and no override is left from the case
        // before.
        InternetCheckWorld<framework::InternetConnection> w;
        w.network.SetOnlineOverride(c.online);
        std::vector<std::string> happened;
        // A callback the case does not ask for stays unset, and CheckConnection must cope with
        // that.
        IInternetConnection::Action success, fail;
        if (c.withSuccess) success = [&] { happened.push_back("success"); };
        if (c.withFail)
            fail = [&] {
                // The failure runs before the dialog is shown.
                happened.push_back("fail, dialogs " + std::to_string(w.dialogs.shown.size()));
            };
        w.Check().CheckConnection(success, fail, c.kind);

        // At most one entry is expected. Online without a success callback leaves the list empty;
        // the failure does not step in for it. The count in the failure's text pins the order: a
        // dialog shown first would make it "fail, dialogs 1".
        std::vector<std::string> expected;
        if (c.online && c.withSuccess) expected.push_back("success");
        if (!c.online && c.withFail) expected.push_back("fail, dialogs 0");
        EXPECT_EQ(happened, expected);

        // The dialog depends on the connection and the kind, not on the callbacks. Offline with
        // watchAds and no fail callback still shows one.
        const bool dialog = !c.online && c.kind != LostInternetMessage::none;
        // ASSERT stops the test here if the count is wrong, before shown[0] is read.
        ASSERT_EQ(w.dialogs.shown.size(), dialog ? 1u : 0u);
        if (!dialog) continue;
        const MobileSystemDialog& shown = w.dialogs.shown[0];
        EXPECT_EQ(shown.TitleText(), "Attention");
        EXPECT_EQ(shown.BodyText(), c.kind == LostInternetMessage::transition ? "No internet connection." : "No internet to watch the video.");
        ASSERT_EQ(shown.Buttons().size(), 1u);
        EXPECT_EQ(shown.Buttons()[0].ButtonLabel(), "OK");
        // The dialog of a check reports nothing back.
        happened.clear();
        // Both ways of closing are tried. Neither may run success or fail a second time.
        w.dialogs.Tap(0, 0);
        w.dialogs.Dismiss(0);
        EXPECT_TRUE(happened.empty());
    }
}

TEST(InternetConnectionTest, LostInternetMessageRunsOnCloseOnceForOkOrForDismissal) {
    InternetCheckWorld<framework::InternetConnection> w;
    int closed = 0;
    w.Check().ShowLostInternetMessage(LostInternetMessage::watchAds, [&] { ++closed; });
    w.Check().ShowLostInternetMessage(LostInternetMessage::transition, [&] { ++closed; });
    w.Check().ShowLostInternetMessage(LostInternetMessage::none, [&] { ++closed; });
    // The raw value 1 is handled as none is: no dialog. Neither of these two calls runs its
    // callback, or closed would already be above 1 after the first tap below.
    w.Check().ShowLostInternetMessage(static_cast<LostInternetMessage>(1), [&] { ++closed; });
    ASSERT_EQ(w.dialogs.shown.size(), 2u);  // shown also while online: the caller decided
    EXPECT_EQ(w.dialogs.shown[0].BodyText(), "No internet to watch the video.");
    EXPECT_EQ(w.dialogs.shown[1].BodyText(), "No internet connection.");

    // Each dialog is closed in a different way and adds one to closed, so OK and dismissal both
    // count as closing.
    w.dialogs.Tap(0, 0);
    EXPECT_EQ(closed, 1);
    w.dialogs.Dismiss(1);
    EXPECT_EQ(closed, 2);
}

TEST(InternetConnectionTest, ADialogThatCannotShowStillLetsTheCallerGoOn) {
    InternetCheckWorld<framework::InternetConnection> w;
    // The fake now fails to show. The callback has to run within the call itself, because there is
    // no dialog left to tap or dismiss.
    w.dialogs.failing = true;
    int closed = 0;
    w.Check().ShowLostInternetMessage(LostInternetMessage::transition, [&] { ++closed; });
    EXPECT_EQ(closed, 1);
}

TEST(InternetConnectionTest, MissingTextsGiveAnEmptyDialogTextNotAFailure) {
    InternetCheckWorld<framework::InternetConnection> w;
    w.localization.texts.clear();
    w.network.SetOnlineOverride(false);
    w.Check().CheckConnection({}, {}, LostInternetMessage::transition);
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.dialogs.shown[0].TitleText(), "");
    // The label is not one of the table's keys, so it survives the clearing and the dialog can
    // still be closed.
    EXPECT_EQ(w.dialogs.shown[0].Buttons()[0].ButtonLabel(), "OK");
}

TEST(InternetConnectionTest, OnlineIsTheDevicesReachability) {
    InternetCheckWorld<framework::InternetConnection> w;
    EXPECT_TRUE(w.Check().IsInternetExists());
    w.deviceOnline = false;
    // Makes the network ask the lambda again, so that the second check sees the changed flag. No
    // override is set in this test, as that would stand in for the device's answer.
    w.network.Invalidate();
    EXPECT_FALSE(w.Check().IsInternetExists());
}

TEST(EditorInternetConnectionTest, PreferenceSimulatesOfflineAndDismissalReportsNothing) {
    InternetCheckWorld<framework::EditorInternetConnection> w;
    EXPECT_TRUE(w.Check().IsInternetExists());
    // The value is read at each call: setting 1 and then 0 switches the answer without a restart.
    // Both sources must agree to be online, so with the preference at 0 an offline network still
    // gives false.
    w.project.preferences.SetInt(framework::EditorInternetConnection::kCheckerPrefs, 1);
    EXPECT_FALSE(w.Check().IsInternetExists());
    w.project.preferences.SetInt(framework::EditorInternetConnection::kCheckerPrefs, 0);
    EXPECT_TRUE(w.Check().IsInternetExists());
    w.network.SetOnlineOverride(false);
    EXPECT_FALSE(w.Check().IsInternetExists());

    int closed = 0;
    w.Check().ShowLostInternetMessage(LostInternetMessage::transition, [&] { ++closed; });
    // Here the editor differs from InternetConnection: dismissing leaves closed at 0, and only the
    // OK button runs the callback.
    w.dialogs.Dismiss(0);
    EXPECT_EQ(closed, 0);
    w.dialogs.Tap(0, 0);
    EXPECT_EQ(closed, 1);
}

TEST(MobileSystemDialogTest, ButtonsKeepTheirOrderAndExactlyTheTappedActionRuns) {
    std::vector<std::string> ran;
    MobileSystemDialog dialog("Title", "Body",
                              {MobileSystemDialogButton("Answer 1", [&] { ran.push_back("1"); }), MobileSystemDialogButton("Answer 2"),
                               MobileSystemDialogButton("Answer 3", [&] { ran.push_back("3"); })},
                              [&] { ran.push_back("dismissed"); });
    ASSERT_EQ(dialog.Buttons().size(), 3u);
    EXPECT_EQ(dialog.Buttons()[0].ButtonLabel(), "Answer 1");
    EXPECT_EQ(dialog.Buttons()[2].ButtonLabel(), "Answer 3");

    // Actions are called out of order and the first one not at all, so "1" in the result would
    // mean that a wrong button's action ran.
    dialog.Buttons()[2].Action();
    dialog.Buttons()[1].Action();  // no action: nothing
    dialog.Dismiss();
    EXPECT_THAT(ran, ElementsAre("3", "dismissed"));

    MobileSystemDialog bare("Title", "Body", {});
    EXPECT_TRUE(bare.Buttons().empty());
    bare.Dismiss();  // no dismiss action: nothing
}

}  // namespace
