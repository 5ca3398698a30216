/*
 * Drives the local push reminders through a test project whose notification list, clock and texts
 * are replaced by fakes, so a test reads back what would have gone to the platform. Start has to
 * run before anything is resolved or paused, because it sets the build flag, texts and bindings
 * and then loads the scene. After that, an application pause leads to Schedule calls and a resume
 * leads to CancelAll, both seen in the fixture's recorder. The last test leaves the project out
 * and calls the push service directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/AndroidPushService.h"
#include "framework/LocalPushNotificationInstaller.h"
#include "framework/ui/PopupTestWorld.h"
#include "platform/LocalNotifications.h"
#include "platform/WallClock.h"
#include "support/TestProject.h"

namespace {

using namespace std::chrono_literals;
using framework::PushController;

// The platform side, recording what the app schedules and cancels.
class RecordingNotifications final : public platform::ILocalNotifications {
public:
    void Schedule(platform::LocalNotification n) override { pending.push_back(std::move(n)); }
    // Counts the call even when the list is already empty, so pending holds only what was
    // scheduled since the latest cancel.
    void CancelAll() override {
        ++cancels;
        pending.clear();
    }
    std::vector<platform::LocalNotification> pending;
    int cancels = 0;
};

class PushControllerTest : public ::testing::Test {
protected:
    // Load comes last, so the build flag, the texts and the bindings are in place when the project
    // starts up.
    void Start(bool debugBuild) {
        project.buildInfo.isDebugBuild = debugBuild;
        texts.texts["Common.AppName"] = "Cartoon Club";
        // Each body text is built from its own key, so a test can tell from a body which key was
        // drawn.
        for (const auto& reminder : PushController::WorkReminders())
            for (const auto& key : reminder.bodyKeys) texts.texts[key] = "text of " + key;
        project.SetInstaller([this](platform::Container& c) {
            c.Bind<framework::ILocalizationController>().To<popup_testing::FakeTexts>().FromInstance(texts);
            c.Bind<platform::ILocalNotifications>().To<platform::ILocalNotifications>().FromInstance(notifications);
            c.Bind<platform::IWallClock>().To<platform::IWallClock>().FromInstance(clock);
            // The real controller, request checker and installer are used; only what surrounds
            // them is faked.
            framework::LocalPushNotificationInstaller<PushController, framework::PushRequestChecker>::InstallBindings(c);
        });
        project.world.RegisterScene("Logo", [](platform::Scene&) {});
        project.Load("Logo");
    }
    // Seconds from now to each pending reminder.
    std::vector<long> Delays() const {
        // Delays are measured from the clock's present reading, so read them before advancing it:
        // after Advance(5s) a reminder set for 86400 seconds would show 86395.
        std::vector<long> out;
        for (auto& n : notifications.pending) out.push_back(std::chrono::duration_cast<std::chrono::seconds>(n.fireTime - clock.Now()).count());
        return out;
    }

    testing_support::TestProject project;
    popup_testing::FakeTexts texts;
    RecordingNotifications notifications;
    platform::ManualWallClock clock;
};

TEST_F(PushControllerTest, StartCancelsWhatAnEarlierRunLeftPending) {
    // Put in before Start, this entry stands for a reminder scheduled by an earlier process.
    notifications.pending.push_back({"old", "old", clock.Now() + 1h});
    Start(false);
    EXPECT_TRUE(project.Project().Resolve<PushController>().IsInitiated());
    EXPECT_EQ(notifications.cancels, 1);
    EXPECT_TRUE(notifications.pending.empty());
}

TEST_F(PushControllerTest, EachTripToTheBackgroundSchedulesFiveRemindersAndEachReturnCancelsThem) {
    Start(false);
    // Repeating the trip shows that reminders do not pile up: a missed cancel would leave ten
    // delays on the second trip instead of five.
    for (int trip = 0; trip < 3; ++trip) {
        project.world.SendApplicationPause(true);
        const long day = 24 * 3600;
        EXPECT_EQ(Delays(), (std::vector<long>{day, 3 * day, 7 * day, 14 * day, 21 * day}));
        const auto& reminders = PushController::WorkReminders();
        for (std::size_t i = 0; i < notifications.pending.size(); ++i) {
            const auto& n = notifications.pending[i];
            EXPECT_EQ(n.title, "Cartoon Club");
            // Pending entry i belongs to reminder i, and either of its two keys may have been
            // drawn.
            const auto& keys = reminders[i].bodyKeys;
            EXPECT_TRUE(n.body == "text of " + keys[0] || n.body == "text of " + keys[1]) << n.body;
        }
        // Moving the clock makes the next trip start from a new now, so fire times fixed once at
        // start-up would come out 5 seconds short.
        clock.Advance(5s);
        project.world.SendApplicationPause(false);
        EXPECT_TRUE(notifications.pending.empty());
    }
}

TEST_F(PushControllerTest, BothBodiesOfAPairAreDrawn) {
    Start(false);
    std::set<std::string> firstBodies;
    // With an even and independent draw, forty trips would miss one of the two bodies about once
    // in 2^39 runs.
    for (int trip = 0; trip < 40; ++trip) {
        project.world.SendApplicationPause(true);
        firstBodies.insert(notifications.pending.at(0).body);
        project.world.SendApplicationPause(false);
    }
    EXPECT_EQ(firstBodies.size(), 2u);
}

TEST_F(PushControllerTest, ADebugBuildSchedulesTheShortTestReminders) {
    std::vector<std::string> engineLines;
    // Subscribed before Start, so lines logged while the project loads are caught too.
    auto token = project.engineLog.OnMessage.Subscribe([&](platform::LogLevel, const std::string& line) { engineLines.push_back(line); });
    Start(true);
    project.world.SendApplicationPause(true);
    // A debug build has six reminders: an extra one with a fixed body comes first and moves the
    // Day01 texts to index 1.
    EXPECT_EQ(Delays(), (std::vector<long>{10, 30, 60, 90, 120, 150}));
    EXPECT_EQ(notifications.pending.at(0).body, "test");
    // rfind with position 0 tests for a prefix, so either variant of the key passes.
    EXPECT_EQ(notifications.pending.at(1).body.rfind("text of Service.Push.Day01", 0), 0u);
    EXPECT_NE(std::find(engineLines.begin(), engineLines.end(), "test push created"), engineLines.end());
}

TEST_F(PushControllerTest, AKeyWithoutTextGivesAnEmptyBody) {
    Start(false);
    // Both variants go, since either could be drawn. They are erased after Start, so the test also
    // shows that texts are looked up when the reminder is scheduled.
    texts.texts.erase("Service.Push.Day03_var1");
    texts.texts.erase("Service.Push.Day03_var2");
    project.world.SendApplicationPause(true);
    EXPECT_EQ(notifications.pending.at(1).body, "");
}

TEST(AndroidPushServiceTest, AFireTimeNotLaterThanNowIsNotScheduled) {
    platform::ManualWallClock clock;
    RecordingNotifications notifications;
    framework::AndroidPushService service(&notifications, &clock);
    service.CreateLocalPush("t", "past", clock.Now() - 1s);
    // The boundary itself: a fire time equal to now is dropped, and only a strictly later one is
    // scheduled.
    service.CreateLocalPush("t", "now", clock.Now());
    service.CreateLocalPush("t", "soon", clock.Now() + 1s);
    ASSERT_EQ(notifications.pending.size(), 1u);
    EXPECT_EQ(notifications.pending[0].body, "soon");
}

}  // namespace
