/*
 * Tests text entry through the on-screen keyboard and the showing of local notifications. Keyboard
 * tests queue injected text and keys, run frames so that they are processed, then read the text
 * and the active state. Notification tests move a manual clock and pump the service, which hands
 * due reminders to a callback; the last one checks the desktop presenter when there is no session
 * bus.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/EngineLog.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/LocalNotifications.h"
#include "platform/ScreenKeyboard.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using namespace std::chrono_literals;

// A UTF-8 character can take one to four bytes, and all of them must go together. Cutting a single
// byte from the six-byte Cyrillic word would leave a broken character; the right result is four
// bytes long.
TEST(ScreenKeyboardTest, BackspaceRemovesOneCodePoint) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"", ""},
        {"ab", "a"},
        {"\xd0\xbc\xd0\xb8\xd1\x80", "\xd0\xbc\xd0\xb8"},                    // Cyrillic "мир"
        {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", "\xd8\xb3\xd9\x84\xd8\xa7"},    // Arabic "سلام"
        {"a\xf0\x9f\x98\x80", "a"},                                          // an emoji of four bytes
        {"\xe2\x80\x9c", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        platform::RemoveLastCodePoint(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

class SdlKeyboardTest : public ::testing::Test {
protected:
    platform::World world;
    platform::Input input{world};
    platform::InputInjector inject{input};
    platform::SdlScreenKeyboard keyboard{input};
    testing_support::FrameDriver frames{world};
};

TEST_F(SdlKeyboardTest, TypingEditsTheTextInTheOrderItHappened) {
    // Processed in a frame before the keyboard opens, so none of it may reach the text.
    inject.TypeText("not open");
    frames.Frames(1);
    keyboard.Open("Hi", {});
    inject.TypeText(" there");
    inject.KeyDown("Backspace");
    inject.TypeText("E\xd0\xbc");
    inject.KeyUp("Backspace");
    inject.Key("Backspace");
    frames.Frames(4);
    // " there", backspace, "Eм", then the second backspace takes the "м".
    EXPECT_EQ(keyboard.Text(), "Hi therE");
    EXPECT_TRUE(keyboard.IsActive());
}

TEST_F(SdlKeyboardTest, EnterClosesASingleLineKeyboardAndEscapeIsNotAlsoTheBackKey) {
    keyboard.Open("", {});
    // The tab is dropped from the typed text, which is why "ab" is expected.
    inject.TypeText("a\tb");
    inject.Key("Return");
    frames.Frames(2);
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_EQ(keyboard.Text(), "ab");

    keyboard.Open("x", {});
    inject.Key("Escape");
    bool backSeen = false;
    // The key state is polled after each frame, since a release reported in one frame may be gone
    // by the next.
    for (int i = 0; i < 3; ++i) {
        world.Frame(1.0 / 60);
        backSeen = backSeen || input.BackKeyUp();
    }
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_FALSE(backSeen);
    // Closed, Escape is the back key again.
    inject.Key("Escape");
    // backSeen is still false here, so only the second Escape can turn it true.
    for (int i = 0; i < 3; ++i) {
        world.Frame(1.0 / 60);
        backSeen = backSeen || input.BackKeyUp();
    }
    EXPECT_TRUE(backSeen);
}

// Return adds a line break here and leaves the keyboard open, where a single-line keyboard would
// close.
TEST_F(SdlKeyboardTest, AMultiLineKeyboardKeepsLineBreaks) {
    keyboard.Open("", {.multiline = true});
    inject.TypeText("a");
    inject.Key("Return");
    inject.TypeText("b");
    frames.Frames(3);
    EXPECT_EQ(keyboard.Text(), "a\nb");
    EXPECT_TRUE(keyboard.IsActive());
}

TEST(LocalNotificationsTest, RemindersAreShownAtTheirTimeEarliestFirstUntilCancelled) {
    platform::ManualWallClock clock;
    std::vector<std::string> shown;
    platform::DesktopLocalNotifications notifications(clock, [&](const std::string& title, const std::string& body) {
        shown.push_back(title + "/" + body);
        return true;
    });
    const auto now = clock.Now();
    notifications.Schedule({"T", "later", now + 30s});
    notifications.Schedule({"T", "first", now + 10s});
    notifications.Schedule({"T", "same time", now + 30s});
    ASSERT_EQ(notifications.Pending().size(), 3u);
    EXPECT_EQ(notifications.Pending().front().body, "first");

    // At 9 seconds nothing is due. At exactly 10 the first reminder is, so the due time itself
    // counts. At 70 one pump shows both 30-second reminders, in the order they were scheduled.
    clock.Advance(9s);
    notifications.Pump();
    EXPECT_TRUE(shown.empty());
    clock.Advance(1s);
    notifications.Pump();
    EXPECT_EQ(shown, std::vector<std::string>{"T/first"});
    clock.Advance(60s);
    notifications.Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"T/first", "T/later", "T/same time"}));

    notifications.Schedule({"T", "cancelled", clock.Now() + 1s});
    notifications.CancelAll();
    clock.Advance(10s);
    notifications.Pump();
    EXPECT_EQ(shown.size(), 3u);
}

TEST(LocalNotificationsTest, WithoutADesktopSessionTheServiceSaysSoOnceAndNeverFails) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may no longer be valid once the environment changes.
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<std::string> warnings;
    platform::EngineLog log([&](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto present = platform::DesktopNotificationPresenter("Test", &log);
    EXPECT_FALSE(present("title", "body"));
    EXPECT_FALSE(present("title", "body"));
    EXPECT_EQ(warnings.size(), 1u);
    // Puts the variable back for later tests in this process, and leaves it unset if it was unset
    // before. The checks above are EXPECT, not ASSERT, so a failure still reaches this line.
    if (bus) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

}  // namespace
