#pragma once
// The safe area in the app's coordinates (screen pixels, origin at the top left), the landscape side insets
// shrunk, and how far an interface anchor must move, in camera pixels, to stay inside the safe area.

#include <utility>

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Math.h"

namespace framework {

class CameraAnchor;

struct SafeAreaUtils {
    static constexpr float SafeAreaUpScale = 0.9f;
    static constexpr float SafeAreaDownScale = 0.3f;

    // The platform's safe area with y measured from the top of the screen.
    [[nodiscard]] static platform::Rect GetDefaultSafeAreaZone(const platform::IDeviceServices& device);
    [[nodiscard]] static platform::Rect GetSafeAreaZoneRaw(const platform::IDeviceServices& device);
    // The default zone scaled for the stored orientation (DeviceInfo::ScreenOrientation).
    [[nodiscard]] static platform::Rect GetSafeAreaZone(const platform::IDeviceServices& device);
    // In landscape the side insets shrink: the inset on the camera's side to 0.9, the other to 0.3.
    [[nodiscard]] static platform::Rect GetSafeAreaZoneScaled(platform::Rect zone, platform::ScreenOrientation orientation,
                                                              float screenWidth);
    [[nodiscard]] static platform::Rect GetSafeAreaZoneScaled(platform::Rect zone, float screenWidth);

    // The shift of the anchor's point for DeviceInfo::SafeArea on the anchor camera's view; (0, 0) without
    // a camera.
    [[nodiscard]] static std::pair<int, int> GetCurrentOffset(const CameraAnchor& anchor);
    // anchorPoint: 0..8, lower left to upper right, row by row. safeArea: screen pixels, top-left origin.
    // extents: the camera's visible rectangle in world units.
    [[nodiscard]] static int GetOffsetX(int anchorPoint, platform::Rect safeArea, platform::Vec2 screenSize, platform::Rect extents);
    [[nodiscard]] static int GetOffsetY(int anchorPoint, platform::Rect safeArea, platform::Vec2 screenSize, platform::Rect extents);
    // round(position / screenSize * extentsSize * 100): the inset before the safe area, in camera pixels.
    [[nodiscard]] static int GetOffset(float position, float screenSize, float extentsSize);
    // round(extentsSize * 100 * (1 - (position + safeSize) / screenSize)): the inset after it.
    [[nodiscard]] static int GetOffset(float position, float screenSize, float extentsSize, float safeSize);

    // To the nearest integer, halves to the even one; 0 for a value that is not a finite number.
    [[nodiscard]] static int RoundToEven(double value);
};

}  // namespace framework
