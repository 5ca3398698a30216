/*
 * Checks what the device reports about window, density, locale and sleep, without needing real
 * hardware. The parsing tests call free functions; the others build a Device over a Screen whose
 * size and density they set themselves, with a fixed locale. Device reads the screen at each call,
 * so changes made after construction show up. The sleep test differs: it starts SDL video and runs
 * frames, because the attached device follows the settings once per frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/Locale.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::Device;
using platform::DeviceClass;
using platform::DeviceOptions;
using platform::SafeAreaInsets;

// An empty expected value means that the text must be refused.
struct InsetsCase {
    const char* text;
    std::optional<SafeAreaInsets> expected;
};

// The numbers stand for left, top, right and bottom. Spaces around a number are accepted, but an
// empty field, a sign, a fraction or a wrong count refuses the whole text, as does 99999999999,
// which does not fit in 32 bits.
TEST(SafeAreaInsetsTest, ParsesFourWholeNonNegativeNumbersOnly) {
    const InsetsCase cases[] = {
        {"10,20,30,40", SafeAreaInsets{10, 20, 30, 40}},
        {" 1, 2 ,3 ,4 ", SafeAreaInsets{1, 2, 3, 4}},
        {"0,0,0,0", SafeAreaInsets{}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,,3,4", std::nullopt},
        {"-1,0,0,0", std::nullopt},
        {"1.5,0,0,0", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"99999999999,0,0,0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ParseSafeAreaInsets(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SafeAreaInsetsTest, DeviceClassNamesAreExact) {
    EXPECT_EQ(platform::ParseDeviceClass("phone"), DeviceClass::Phone);
    EXPECT_EQ(platform::ParseDeviceClass("tablet"), DeviceClass::Tablet);
    // Case matters: a capital letter gives no class rather than a guess.
    EXPECT_EQ(platform::ParseDeviceClass("Phone"), std::nullopt);
    EXPECT_EQ(platform::ParseDeviceClass(""), std::nullopt);
}

// The fixed locale keeps the results independent of the machine that runs the tests.
class DeviceTest : public ::testing::Test {
protected:
    platform::Screen screen;
    platform::FixedLocaleProvider locale{"es_US.UTF-8"};
};

TEST_F(DeviceTest, SafeAreaIsTheWholeWindowWithoutSimulatedInsets) {
    screen.SetSize(2400, 1080);
    Device device(screen, {}, &locale);
    const auto safe = device.SafeArea();
    EXPECT_EQ(safe.x, 0);
    EXPECT_EQ(safe.y, 0);
    EXPECT_EQ(safe.width, 2400);
    EXPECT_EQ(safe.height, 1080);
    // The orientation follows from the size: 2400 by 1080 is wider than high.
    EXPECT_EQ(device.Orientation(), platform::ScreenOrientation::LandscapeLeft);
}

TEST_F(DeviceTest, SimulatedInsetsCutTheEdgesWithTheOriginAtTheBottomLeft) {
    screen.SetSize(2400, 1080);
    DeviceOptions options;
    options.safeAreaInsets = SafeAreaInsets{100, 20, 60, 40};
    Device device(screen, options, &locale);
    const auto safe = device.SafeArea();
    EXPECT_EQ(safe.x, 100);
    EXPECT_EQ(safe.y, 40);  // the bottom inset
    // 2400 less left 100 and right 60 leaves 2240; 1080 less top 20 and bottom 40 leaves 1020.
    EXPECT_EQ(safe.width, 2400 - 100 - 60);
    EXPECT_EQ(safe.height, 1080 - 20 - 40);
}

TEST_F(DeviceTest, InsetsWiderThanTheWindowLeaveAnEmptyAreaNotANegativeOne) {
    // The insets take 160 of 100 and 60 of 50, which would leave -60 by -10. The size stops at
    // zero and the corner stays within the window.
    const auto safe = platform::SafeAreaOf(100, 50, {80, 30, 80, 30});
    EXPECT_EQ(safe.width, 0);
    EXPECT_EQ(safe.height, 0);
    EXPECT_LE(safe.x, 100);
    EXPECT_LE(safe.y, 50);
}

TEST_F(DeviceTest, MinimisedWindowKeepsTheLastSizeAndAFailedDensityCountsAs96) {
    screen.SetSize(1280, 720);
    screen.SetDpi(0);
    Device device(screen, {}, &locale);
    // A minimised window reports no size. Passing that on would give layouts an empty screen, so
    // the last real size remains.
    screen.SetSize(0, 0);
    EXPECT_EQ(device.ScreenWidth(), 1280);
    EXPECT_EQ(device.ScreenHeight(), 720);
    EXPECT_EQ(device.SafeArea().width, 1280);
    EXPECT_EQ(device.Dpi(), 96.0f);
    screen.SetDpi(264);
    EXPECT_EQ(device.Dpi(), 264.0f);
}

TEST_F(DeviceTest, RegionCodeIsTwoUpperCaseLettersOrNothing) {
    // Lower case is raised, as in pt-br. A four-letter script, a numeric area or a bare language
    // has no two-letter region and gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"es_US.UTF-8", "US"}, {"pt-br", "BR"}, {"ru", ""}, {"zh_Hant", ""}, {"en_419", ""}, {"C", ""},
    };
    for (const auto& [name, region] : cases) {
        platform::FixedLocaleProvider provider(name);
        Device device(screen, {}, &provider);
        EXPECT_EQ(device.RegionCode(), region) << name;
    }
    Device device(screen, {}, &locale);
    EXPECT_EQ(device.Locale().language, "es");
}

TEST_F(DeviceTest, DescribesTheMachineAndKeepsTheClassOverride) {
    DeviceOptions options;
    options.deviceClass = DeviceClass::Phone;
    Device device(screen, options, &locale);
    // The texts depend on the machine, so only their presence can be checked.
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_EQ(device.DeviceClassOverride(), DeviceClass::Phone);
    EXPECT_EQ(Device(screen, {}, &locale).DeviceClassOverride(), std::nullopt);
}

TEST_F(DeviceTest, NeverSleepWaitsForVideoAndThenFollowsTheSettings) {
    // SDL's video state belongs to the whole process, so the "no video yet" part cannot be tested
    // once something else has started it.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video already running in this process";
    // World and settings sit outside the inner block, so both outlive the device attached to them.
    platform::World world;
    platform::AppSettings settings;
    settings.sleepTimeout = platform::AppSettings::kNeverSleep;
    {
        Device device(screen, {}, &locale);
        // No video yet: remembered, not taken, and nothing breaks.
        device.AttachTo(world, settings);
        // The wish is remembered although SetNeverSleep returns false, meaning that it could not
        // be applied yet.
        EXPECT_TRUE(device.NeverSleep());
        EXPECT_FALSE(device.SetNeverSleep(true));

        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        // SDL turns the screen saver off by default, so it is enabled first; otherwise the check
        // after the frame would pass without the device doing anything.
        SDL_EnableScreenSaver();
        testing_support::FrameDriver(world).Frames(1);
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());

        // The device is not told about this change: it must read the settings again in the next
        // frame.
        settings.sleepTimeout = platform::AppSettings::kSystemSleep;
        testing_support::FrameDriver(world).Frames(1);
        EXPECT_FALSE(device.NeverSleep());
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
        // With video running, a direct call takes effect at once, without a frame.
        EXPECT_TRUE(device.SetNeverSleep(true));
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    }
    // Leaves the system's screen saver as it found it.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // Comes after the device's destructor, which needs video still running to restore the screen
    // saver.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
