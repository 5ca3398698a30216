/*
 * Converts the platform's safe area to top-left coordinates, scales its side insets by
 * orientation, and turns insets into whole camera-pixel shifts for anchors. The zone functions
 * form one chain: flip the vertical axis, then scale left and right. GetCurrentOffset is a
 * separate path that takes DeviceInfo's safe area and the anchor's camera extents and gives them
 * to GetOffsetX and GetOffsetY, which choose an inset by grid position and leave the arithmetic to
 * GetOffset.
 */
#include "framework/SafeAreaUtils.h"

#include <cmath>
#include <limits>

#include "framework/DeviceInfo.h"
#include "framework/ui/CameraAnchor.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace framework {

platform::Rect SafeAreaUtils::GetDefaultSafeAreaZone(const platform::IDeviceServices& device) {
    const platform::Rect safe = device.SafeArea();
    const float screenHeight = static_cast<float>(device.ScreenHeight());
    // The platform measures y from the bottom. On a screen 2000 high, a zone at y 60 with height
    // 1800 starts 140 from the top.
    return {safe.x, screenHeight - safe.y - safe.height, safe.width, safe.height};
}

platform::Rect SafeAreaUtils::GetSafeAreaZoneRaw(const platform::IDeviceServices& device) { return GetDefaultSafeAreaZone(device); }

platform::Rect SafeAreaUtils::GetSafeAreaZone(const platform::IDeviceServices& device) {
    return GetSafeAreaZoneScaled(GetDefaultSafeAreaZone(device), static_cast<float>(device.ScreenWidth()));
}

platform::Rect SafeAreaUtils::GetSafeAreaZoneScaled(platform::Rect zone, float screenWidth) {
    return GetSafeAreaZoneScaled(zone, DeviceInfo::ScreenOrientation(), screenWidth);
}

platform::Rect SafeAreaUtils::GetSafeAreaZoneScaled(platform::Rect zone, platform::ScreenOrientation orientation, float screenWidth) {
    // Orientations other than the two landscape ones keep both factors at 1, which leaves the zone
    // unchanged.
    float leftFactor = 1.0f, rightFactor = 1.0f;
    if (orientation == platform::ScreenOrientation::LandscapeLeft) {
        leftFactor = SafeAreaUpScale;
        rightFactor = SafeAreaDownScale;
    } else if (orientation == platform::ScreenOrientation::LandscapeRight) {
        leftFactor = SafeAreaDownScale;
        rightFactor = SafeAreaUpScale;
    }
    const float leftInset = zone.x;
    const float rightInset = screenWidth - zone.x - zone.width;
    const float left = leftFactor * leftInset;
    // Width is what remains after both scaled insets. With screen width 2000, x 100 and width 1800
    // in LandscapeLeft, the insets 100 and 100 become 90 and 30, so the width is 1880.
    return {left, zone.y, screenWidth - (left + rightFactor * rightInset), zone.height};
}

std::pair<int, int> SafeAreaUtils::GetCurrentOffset(const CameraAnchor& anchor) {
    if (!anchor.AnchorCamera()) return {0, 0};
    const platform::Screen& screen = anchor.GetWorld().GetScreen();
    const platform::Vec2 screenSize{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    const platform::Rect extents = anchor.CameraExtents();
    // The enum's numeric value serves as the grid index, so reordering the anchor points would
    // break both switches below.
    const int point = static_cast<int>(anchor.GetAnchorPoint());
    const platform::Rect safe = DeviceInfo::SafeArea();
    return {GetOffsetX(point, safe, screenSize, extents), GetOffsetY(point, safe, screenSize, extents)};
}

// The left column moves right by the left inset, the right column moves left by the right inset,
// and the middle column stays.
int SafeAreaUtils::GetOffsetX(int anchorPoint, platform::Rect safeArea, platform::Vec2 screenSize, platform::Rect extents) {
    switch (anchorPoint) {
        case 0:
        case 3:
        case 6: return GetOffset(safeArea.x, screenSize.x, extents.width);
        case 2:
        case 5:
        case 8: return -GetOffset(safeArea.x, screenSize.x, extents.width, safeArea.width);
        default: return 0;
    }
}

// Camera y grows upwards while safeArea.y counts from the top, so the bottom row uses the inset
// after the safe area and the top row is pushed down by safeArea.y.
int SafeAreaUtils::GetOffsetY(int anchorPoint, platform::Rect safeArea, platform::Vec2 screenSize, platform::Rect extents) {
    switch (anchorPoint) {
        case 0:
        case 1:
        case 2: return GetOffset(safeArea.y, screenSize.y, extents.height, safeArea.height);
        case 6:
        case 7:
        case 8: return -GetOffset(safeArea.y, screenSize.y, extents.height);
        default: return 0;
    }
}

int SafeAreaUtils::GetOffset(float position, float screenSize, float extentsSize) {
    // A screen that reports no size gives no shift rather than a division by zero.
    if (!(screenSize > 0)) return 0;
    // Position 100 on a screen of 2000 with extents of 10 units gives 0.05 * 10 * 100 = 50.
    return RoundToEven(static_cast<double>(position) / screenSize * extentsSize * platform::Camera::kPixelsPerUnit);
}

int SafeAreaUtils::GetOffset(float position, float screenSize, float extentsSize, float safeSize) {
    if (!(screenSize > 0)) return 0;
    return RoundToEven(static_cast<double>(extentsSize) * platform::Camera::kPixelsPerUnit *
                       (1.0 - (static_cast<double>(position) + safeSize) / screenSize));
}

int SafeAreaUtils::RoundToEven(double value) {
    if (!std::isfinite(value)) return 0;
    double whole = std::floor(value);
    const double fraction = value - whole;
    // Only an odd floor is raised on an exact half: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // Clamping must come before the cast, because converting an out-of-range double to int is
    // undefined.
    if (whole > kMax) return std::numeric_limits<int>::max();
    if (whole < kMin) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace framework
