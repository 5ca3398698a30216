/*
 * Sets screen values on a fake device, builds a DeviceInfo over it and reads the results through
 * DeviceInfo's static functions, which carry values only while an instance lives. Size and aspect
 * classes can be read right after construction, while safe area and orientation changes are picked
 * up by Tick, which raises the events. The SafeAreaUtils tests check the arithmetic alone: inset
 * scaling, rounding and offsets for nine screen points. The last test lets a World create, tick
 * and destroy the instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "FakeDeviceServices.h"
#include "framework/DeviceInfo.h"
#include "framework/SafeAreaUtils.h"
#include "platform/AppSettings.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using device_testing::FakeDeviceServices;
using framework::DeviceAspectRatio;
using framework::DeviceInfo;
using framework::DeviceType;
using framework::SafeAreaUtils;
using platform::Rect;
using platform::ScreenOrientation;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct ClassCase {
    int width, height;
    float dpi;
    // Left empty, the diagonal decides; a value here overrides it whatever the screen measures.
    std::optional<platform::DeviceClass> forced;
    DeviceType expected;
};

TEST(DeviceInfoTest, DeviceClassComesFromTheDiagonalUnlessForced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The diagonal is the pixel diagonal over the density: 1080 by 1920 gives about 2203 pixels,
    // and 2203 / 480 is about 4.59 inches. For a NaN density each ordered comparison is false, so
    // phone comes out only if tablet is what needs "diagonal > limit"; turning that test round
    // would change the answer.
    const ClassCase cases[] = {
        {1080, 1920, 480, std::nullopt, DeviceType::phone},              // about 4.59 inches
        {1536, 2048, 264, std::nullopt, DeviceType::tablet},             // about 9.7 inches
        {1280, 720, 96, std::nullopt, DeviceType::tablet},               // a desktop window, about 15.3 inches
        {1080, 1920, 0, std::nullopt, DeviceType::tablet},               // unknown density: infinite diagonal
        {1080, 1920, nan, std::nullopt, DeviceType::phone},              // not a number
        {1280, 720, 96, platform::DeviceClass::Phone, DeviceType::phone},
        {1080, 1920, 480, platform::DeviceClass::Tablet, DeviceType::tablet},
    };
    for (const auto& c : cases) {
        FakeDeviceServices device;
        device.width = c.width;
        device.height = c.height;
        device.dpi = c.dpi;
        device.forcedClass = c.forced;
        // Never used by name, but the static call below answers for this instance. It is declared
        // after device, so it is destroyed first, and each turn of the loop starts without an old
        // instance.
        DeviceInfo info(device);
        EXPECT_EQ(DeviceInfo::DeviceType(), c.expected) << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(DeviceInfoTest, ExactlySixPointNineInchesIsAPhone) {
    EXPECT_EQ(DeviceInfo::TypeForDiagonal(6.9f), DeviceType::phone);
    // nextafter gives the very next float above 6.9f, so the two lines pin the limit as inclusive
    // for phones with no gap between them.
    EXPECT_EQ(DeviceInfo::TypeForDiagonal(std::nextafter(6.9f, 7.0f)), DeviceType::tablet);
    EXPECT_NEAR(DeviceInfo::DiagonalInches(1080, 1920, 480), 4.59f, 0.01f);
    EXPECT_NEAR(DeviceInfo::DiagonalInches(1536, 2048, 264), 9.7f, 0.01f);
}

struct AspectCase {
    int width, height;
    DeviceAspectRatio expected;
};

TEST(DeviceInfoTest, AspectClassIsTheNearestWhicheverWayTheScreenTurns) {
    // The class is chosen by long side over short side. 1080 by 2340 gives 2.167, nearest to 2.17,
    // and 2400 by 1080 gives 2.222, which has the same nearest class though it is turned the other
    // way. Ratios beyond either end, such as 3.0 and 1.0, take the class at that end.
    const AspectCase cases[] = {
        {1080, 2340, DeviceAspectRatio::ratio_217x100}, {1080, 2160, DeviceAspectRatio::ratio_2x1},
        {1200, 1920, DeviceAspectRatio::ratio_16x10},   {1536, 2048, DeviceAspectRatio::ratio_4x3},
        {1280, 720, DeviceAspectRatio::ratio_16x9},     {2400, 1080, DeviceAspectRatio::ratio_217x100},
        {960, 640, DeviceAspectRatio::ratio_3x2},       {2048, 1536, DeviceAspectRatio::ratio_4x3},
        {3000, 1000, DeviceAspectRatio::ratio_217x100},  // wider than every class
        {1000, 1000, DeviceAspectRatio::ratio_4x3},      // squarer than every class
    };
    for (const auto& c : cases) {
        FakeDeviceServices device;
        device.width = c.width;
        device.height = c.height;
        DeviceInfo info(device);
        EXPECT_EQ(DeviceInfo::DeviceAspectRatio(), c.expected) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(DeviceInfo::DeviceAspectRatioRaw(),
                        static_cast<float>(std::max(c.width, c.height)) / static_cast<float>(std::min(c.width, c.height)));
    }
}

TEST(DeviceInfoTest, StaticsAreZeroWithoutAnInstance) {
    {
        FakeDeviceServices device;
        // Non-zero insets and a tick fill the safe area first, so that the zero rectangles
        // expected after the block show a real reset.
        device.insets = {10, 10, 10, 10};
        DeviceInfo info(device);
        info.Tick();
        EXPECT_NE(DeviceInfo::DeviceType(), DeviceType::none);
        EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::LandscapeLeft);
    }
    EXPECT_EQ(DeviceInfo::DeviceType(), DeviceType::none);
    EXPECT_EQ(DeviceInfo::DeviceAspectRatio(), DeviceAspectRatio::none);
    EXPECT_EQ(DeviceInfo::DeviceAspectRatioRaw(), 0.0f);
    EXPECT_FALSE(DeviceInfo::IsIphoneX());
    EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::Unknown);
    ExpectRect(DeviceInfo::SafeArea(), {});
    ExpectRect(DeviceInfo::SafeAreaRaw(), {});
}

class DeviceInfoTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.width = 2000;
        device.height = 1000;
        // Given as left, top, right, bottom. On this 2000 by 1000 screen they leave a raw area of
        // 1800 by 950 at (100, 30).
        device.insets = {100, 30, 100, 20};
    }
    void Listen(DeviceInfo& info) {
        subscriptions += info.OnSafeAreaChange.Subscribe([this] { ++safeAreaChanges; });
        subscriptions += info.OnScreenOrientationChange.Subscribe([this](ScreenOrientation o) { orientations.push_back(o); });
    }
    FakeDeviceServices device;
    int safeAreaChanges = 0;
    std::vector<ScreenOrientation> orientations;
    // Kept in the fixture so the listeners stay subscribed for the whole test. Declared last, it
    // is destroyed before the counters its callbacks write to.
    platform::SubscriptionSet subscriptions;
};

TEST_F(DeviceInfoTickTest, FirstTickRaisesTheSafeAreaChangeTwiceThenOnlyOnChanges) {
    DeviceInfo info(device);
    Listen(info);
    info.Tick();
    // The raw and the scaled area each raise the event when they change, hence two from one tick.
    // The starting orientation is not announced as a change.
    EXPECT_EQ(safeAreaChanges, 2);
    EXPECT_TRUE(orientations.empty());
    // Raw: top-left origin, y is the top inset.
    ExpectRect(DeviceInfo::SafeAreaRaw(), {100, 30, 1800, 950});
    // Landscape left: left inset 0.9, right inset 0.3.
    ExpectRect(DeviceInfo::SafeArea(), {90, 30, 2000 - (90 + 30), 950});

    info.Tick();
    EXPECT_EQ(safeAreaChanges, 2);

    // The top inset moves y and shortens the height in both areas, so two more events follow. Only
    // side insets are scaled, so the scaled y is the full 50.
    device.insets.top = 50;
    info.Tick();
    EXPECT_EQ(safeAreaChanges, 4);
    EXPECT_FLOAT_EQ(DeviceInfo::SafeArea().y, 50);
}

TEST_F(DeviceInfoTickTest, OrientationIsStoredFirstSoTheScaledAreaChangesInTheSameFrame) {
    DeviceInfo info(device);
    // Ticked before Listen, so the two events of the first tick are not counted.
    info.Tick();
    Listen(info);
    device.orientation = ScreenOrientation::LandscapeRight;
    info.Tick();
    EXPECT_EQ(orientations, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight});
    EXPECT_EQ(safeAreaChanges, 1);  // the raw area did not move
    // The factors swap sides with the turn: left 100 * 0.3 = 30, right 100 * 0.9 = 90, width 2000
    // - 120 = 1880. Were the area worked out before the new orientation is stored, this frame
    // would still show x = 90 and raise no event.
    ExpectRect(DeviceInfo::SafeArea(), {30, 30, 1880, 950});
    EXPECT_EQ(DeviceInfo::ScreenOrientation(), ScreenOrientation::LandscapeRight);
}

struct ScaleCase {
    ScreenOrientation orientation;
    Rect expected;
};

TEST(SafeAreaUtilsTest, LandscapeSideInsetsShrinkTowardsTheCameraSide) {
    const Rect zone{100, 10, 1800, 900};  // insets of 100 on both sides of a 2000-pixel screen
    // The right inset is derived as 2000 - 100 - 1800 = 100. The larger share, 0.9, stays on the
    // left in LandscapeLeft and on the right in LandscapeRight, so the width is 1880 in both; y
    // and height pass through, and other orientations leave the zone as it is.
    const ScaleCase cases[] = {
        {ScreenOrientation::LandscapeLeft, {90, 10, 1880, 900}},
        {ScreenOrientation::LandscapeRight, {30, 10, 1880, 900}},
        {ScreenOrientation::Portrait, zone},
        {ScreenOrientation::PortraitUpsideDown, zone},
        {ScreenOrientation::Unknown, zone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::EnumToString(c.orientation));
        ExpectRect(SafeAreaUtils::GetSafeAreaZoneScaled(zone, c.orientation, 2000), c.expected);
    }
}

TEST(SafeAreaUtilsTest, RoundsHalvesToTheEvenInteger) {
    const std::pair<double, int> cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},  {-0.5, 0}, {-1.5, -2},
                                            {2.49, 2}, {2.51, 3},  {-2.51, -3}, {62.5, 62}, {187.5, 188}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(SafeAreaUtils::RoundToEven(value), expected) << value;
    // Converting NaN to an integer is undefined in C++, so it needs an answer of its own, which is
    // 0.
    EXPECT_EQ(SafeAreaUtils::RoundToEven(std::numeric_limits<double>::quiet_NaN()), 0);
    // Exact halves reached through the offset formulas.
    EXPECT_EQ(SafeAreaUtils::GetOffset(125, 1000, 5), 62);
    // 500 * 0.375 is 187.5, which goes up to the even 188, while 62.5 above goes down to 62.
    EXPECT_EQ(SafeAreaUtils::GetOffset(375, 1000, 5), 188);
    EXPECT_EQ(SafeAreaUtils::GetOffset(0, 1000, 5, 875), 62);  // 500 * 0.125
}

TEST(SafeAreaUtilsTest, OffsetsMoveEachEdgePointInsideTheSafeArea) {
    // A 2000x1000 screen with insets left 100, top 50, right 40, bottom 20; a camera 20 x 10 units.
    const Rect safe{100, 50, 1860, 930};
    const platform::Vec2 screen{2000, 1000};
    // 20 units across 2000 pixels and 10 across 1000 both make 100 pixels a unit, so the expected
    // offsets equal the insets themselves.
    const Rect extents{-10, -5, 20, 10};
    // Points run left, centre, right within a row, and rows run from bottom to top. Offsets point
    // inwards: +100 from the left edge, -40 from the right, +20 up from the bottom, -50 down from
    // the top, and 0 along the centre lines.
    const int expectedX[9] = {100, 0, -40, 100, 0, -40, 100, 0, -40};
    const int expectedY[9] = {20, 20, 20, 0, 0, 0, -50, -50, -50};
    for (int point = 0; point < 9; ++point) {
        EXPECT_EQ(SafeAreaUtils::GetOffsetX(point, safe, screen, extents), expectedX[point]) << point;
        EXPECT_EQ(SafeAreaUtils::GetOffsetY(point, safe, screen, extents), expectedY[point]) << point;
    }
    // Point numbers outside 0 to 8 on either side give no shift.
    EXPECT_EQ(SafeAreaUtils::GetOffsetX(9, safe, screen, extents), 0);
    EXPECT_EQ(SafeAreaUtils::GetOffsetY(-1, safe, screen, extents), 0);
}

TEST(SafeAreaUtilsTest, AScreenWithoutSizeGivesNoShiftRatherThanGarbage) {
    const Rect safe{100, 50, 1860, 930};
    // Dividing by a zero screen size would give infinity or NaN, so all nine points must come out
    // as 0.
    for (int point = 0; point < 9; ++point) {
        EXPECT_EQ(SafeAreaUtils::GetOffsetX(point, safe, {0, 0}, {0, 0, 20, 10}), 0);
        EXPECT_EQ(SafeAreaUtils::GetOffsetY(point, safe, {0, 0}, {0, 0, 20, 10}), 0);
    }
}

TEST(DeviceInfoWiringTest, TheProjectContainerMakesItAtStartAndTicksItEveryFrame) {
    FakeDeviceServices device;
    device.insets = {0, 36, 0, 0};
    platform::AppSettings settings;
    {
        // The inner scope ends the world before the final check. Device and settings are declared
        // outside it, so they outlive the objects that use them.
        platform::World world;
        world.SetProjectInstaller([&](platform::Container& c) {
            c.Bind<platform::IDeviceServices>().To<platform::IDeviceServices>().FromInstance(device);
            c.BindInstance(settings);
            // Nothing in this test resolves DeviceInfo, so NonLazy is what gets it built; the
            // interface bindings let the world find it for ticking.
            c.BindInterfacesAndSelfTo<DeviceInfo>()
                .FromMethod([](platform::Container& c) { return std::make_shared<DeviceInfo>(c.Resolve<platform::IDeviceServices>()); })
                .NonLazy();
            c.Bind<framework::ScreenNeverSleep, platform::IInitializable>().FromMethod(
                [](platform::Container& c) { return std::make_shared<framework::ScreenNeverSleep>(c.Resolve<platform::AppSettings>()); });
        });
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
        // Read before any frame has run: the aspect class, here 1280 by 720, must not depend on
        // Tick.
        EXPECT_EQ(DeviceInfo::DeviceAspectRatio(), DeviceAspectRatio::ratio_16x9);
        // One frame runs Tick, which fills in the safe area.
        testing_support::FrameDriver(world).Frames(1);
        EXPECT_FLOAT_EQ(DeviceInfo::SafeArea().y, 36);
        EXPECT_EQ(settings.sleepTimeout, platform::AppSettings::kNeverSleep);
        world.Shutdown();
    }
    EXPECT_EQ(DeviceInfo::DeviceType(), DeviceType::none);
}

}  // namespace
