/*
 * Checks the easing curves from three sides: rules that hold for each curve, known values at
 * single points, and the overshoot of the Back family. EaseValue takes a curve, a time from 0 to 1
 * and an optional overshoot. Some tests walk the enum's list of values, so a curve added there is
 * picked up by them, but the expected count of 31 must then be raised. Names are checked as well,
 * since scene data stores curves by name.
 */
#include "platform/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using platform::Ease;
using platform::EaseValue;

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    const auto eases = platform::EnumValues<Ease>();
    // Linear plus ten families, each with In, Out and InOut, makes 31.
    ASSERT_EQ(eases.size(), 31u);
    for (Ease ease : eases) {
        SCOPED_TRACE(platform::EnumToString(ease));
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
        // The ends need care: a plain 2^(10t-10) for InExpo would start at about 0.001, outside
        // this tolerance.
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, 1e-6f);
        // NaN counts as the start of the curve, so a bad time cannot spread into positions or
        // colours.
        EXPECT_NEAR(EaseValue(ease, NAN), 0.0f, 1e-6f);
    }
}

// One row of the table below: the curve, the time and the value expected there.
struct KnownPoint {
    Ease ease;
    float t;
    float expected;
};

// Values of the usual closed forms, worked out by hand.
class EasingKnownPoints : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(EasingKnownPoints, MatchesTheClosedForm) {
    const auto& p = GetParam();
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << platform::EnumToString(p.ease) << " at " << p.t;
}

// The table holds at least one point for each of the 31 curves. Most InOut values at 0.25 are half
// the In value at 0.5: InQuad gives 0.25, so InOutQuad gives 0.125. InOutBack and InOutElastic do
// not follow this, as their usual forms use other constants. InBounce mirrors OutBounce: 1 -
// 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(Curves, EasingKnownPoints,
                         ::testing::Values(KnownPoint{Ease::Linear, 0.3f, 0.3f}, KnownPoint{Ease::InSine, 0.5f, 0.2928932f},
                                           KnownPoint{Ease::OutSine, 0.5f, 0.7071068f},
                                           KnownPoint{Ease::InOutSine, 0.25f, 0.1464466f}, KnownPoint{Ease::InOutSine, 0.5f, 0.5f},
                                           KnownPoint{Ease::InQuad, 0.5f, 0.25f}, KnownPoint{Ease::OutQuad, 0.5f, 0.75f},
                                           KnownPoint{Ease::InOutQuad, 0.25f, 0.125f}, KnownPoint{Ease::InOutQuad, 0.75f, 0.875f},
                                           KnownPoint{Ease::InCubic, 0.5f, 0.125f}, KnownPoint{Ease::OutCubic, 0.5f, 0.875f},
                                           KnownPoint{Ease::InOutCubic, 0.25f, 0.0625f}, KnownPoint{Ease::InOutCubic, 0.5f, 0.5f},
                                           KnownPoint{Ease::InQuart, 0.5f, 0.0625f}, KnownPoint{Ease::OutQuart, 0.5f, 0.9375f},
                                           KnownPoint{Ease::InOutQuart, 0.25f, 0.03125f}, KnownPoint{Ease::InQuint, 0.5f, 0.03125f},
                                           KnownPoint{Ease::OutQuint, 0.5f, 0.96875f}, KnownPoint{Ease::InOutQuint, 0.25f, 0.015625f},
                                           KnownPoint{Ease::InExpo, 0.5f, 0.03125f}, KnownPoint{Ease::OutExpo, 0.5f, 0.96875f},
                                           KnownPoint{Ease::InOutExpo, 0.25f, 0.015625f}, KnownPoint{Ease::InCirc, 0.5f, 0.1339746f},
                                           KnownPoint{Ease::OutCirc, 0.5f, 0.8660254f}, KnownPoint{Ease::InOutCirc, 0.25f, 0.0669873f},
                                           KnownPoint{Ease::InElastic, 0.5f, -0.015625f}, KnownPoint{Ease::OutElastic, 0.5f, 1.015625f},
                                           KnownPoint{Ease::InOutElastic, 0.25f, 0.0119694f},
                                           KnownPoint{Ease::InBack, 0.5f, -0.0876975f}, KnownPoint{Ease::OutBack, 0.5f, 1.0876975f},
                                           KnownPoint{Ease::InOutBack, 0.25f, -0.0996818f}, KnownPoint{Ease::InBounce, 0.5f, 0.234375f},
                                           KnownPoint{Ease::OutBounce, 0.5f, 0.765625f}, KnownPoint{Ease::OutBounce, 0.25f, 0.47265625f},
                                           KnownPoint{Ease::InOutBounce, 0.25f, 0.1171875f}));

// Finds the highest or lowest value of a curve by sampling 2001 evenly spaced times, both ends
// included. The true peak may lie between two samples, so callers compare with a tolerance or a
// bound.
float Extreme(Ease ease, float overshoot, bool highest) {
    // Starts well outside the range of the curves tested, so the first sample replaces it.
    float best = highest ? -10.0f : 10.0f;
    for (int i = 0; i <= 2000; ++i) {
        float v = EaseValue(ease, static_cast<float>(i) / 2000.0f, overshoot);
        best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// With overshoot s the usual InBack is (s+1)t^3 - s*t^2, and OutBack is its mirror. For s = 0 only
// t^3 is left. For s = 3 the lowest point is at t = 0.5, where 0.5 - 0.75 = -0.25, so OutBack
// peaks near 1.25 and clears the bound of 1.2.
TEST(EasingTest, BackCurvesOvershootByAboutTenPercentAndFollowTheirOvershoot) {
    EXPECT_NEAR(Extreme(Ease::OutBack, platform::kDefaultOvershoot, true), 1.1f, 1e-3f);
    EXPECT_NEAR(Extreme(Ease::InBack, platform::kDefaultOvershoot, false), -0.1f, 1e-3f);
    // Without overshoot the Back curves are plain cubics.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.3f, 0.0f), EaseValue(Ease::OutCubic, 0.3f), 1e-6f);
    // The small margin allows for float rounding; a plain cubic does not rise above 1.
    EXPECT_LE(Extreme(Ease::OutBack, 0.0f, true), 1.0f + 1e-6f);
    // A larger overshoot swings further.
    EXPECT_GT(Extreme(Ease::OutBack, 3.0f, true), 1.2f);
}

TEST(EasingTest, NamesRoundTripForSceneData) {
    std::set<std::string> names;
    for (Ease ease : platform::EnumValues<Ease>()) {
        auto name = platform::EnumToString(ease);
        names.insert(name);
        EXPECT_EQ(platform::EnumFromName<Ease>(name), ease);
    }
    // The set drops duplicates, so 31 entries show that no two curves share a name.
    EXPECT_EQ(names.size(), 31u);
    EXPECT_EQ(platform::EnumFromName<Ease>("OutBack"), Ease::OutBack);
    // An unknown name gives no value rather than some default curve, so the reader of the data can
    // notice it.
    EXPECT_FALSE(platform::EnumFromName<Ease>("Unset").has_value());
}

}  // namespace
