/*
 * Answers the platform's device queries from public fields that a test may change at any moment.
 * The getters read those fields on each call, so a change between two ticks is seen by the next
 * one; model, system, locale and region are fixed.
 */
#pragma once
// Device services whose every answer a test sets.

#include <optional>
#include <string>

#include "platform/Device.h"

namespace device_testing {

struct FakeDeviceServices : platform::IDeviceServices {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    platform::ScreenOrientation orientation = platform::ScreenOrientation::LandscapeLeft;
    platform::SafeAreaInsets insets;
    // Empty means no override, which leaves the class to the screen's diagonal.
    std::optional<platform::DeviceClass> forcedClass;
    bool neverSleep = false;

    [[nodiscard]] int ScreenWidth() const override { return width; }
    [[nodiscard]] int ScreenHeight() const override { return height; }
    [[nodiscard]] float Dpi() const override { return dpi; }
    [[nodiscard]] platform::ScreenOrientation Orientation() const override { return orientation; }
    // Worked out anew on each call, so it follows later changes to size or insets.
    [[nodiscard]] platform::Rect SafeArea() const override { return platform::SafeAreaOf(width, height, insets); }
    [[nodiscard]] std::optional<platform::DeviceClass> DeviceClassOverride() const override { return forcedClass; }
    [[nodiscard]] std::string DeviceModel() const override { return "Test phone"; }
    [[nodiscard]] std::string OperatingSystem() const override { return "Test OS 1"; }
    [[nodiscard]] platform::DeviceLocale Locale() const override { return {"en", "US"}; }
    [[nodiscard]] std::string RegionCode() const override { return "US"; }
    // Records the request for NeverSleep() and reports success for both values.
    bool SetNeverSleep(bool on) override {
        neverSleep = on;
        return true;
    }
    [[nodiscard]] bool NeverSleep() const override { return neverSleep; }
};

}  // namespace device_testing
