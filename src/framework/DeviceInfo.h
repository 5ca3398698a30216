#pragma once
// The device's class and aspect class, worked out once at start, and its orientation and safe area, followed
// frame by frame. The values are process-wide: any code reads them through the static accessors; only the
// DeviceInfo instance writes them. The events are raised on the instance.

#include <vector>

#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/EnumNames.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace platform {
struct AppSettings;
}

namespace framework {

enum class DeviceType { none = 0, phone = 1, tablet = 2 };

// Later members are wider screens; callers compare members by value.
enum class DeviceAspectRatio {
    none = 0,
    ratio_4x3 = 1,
    ratio_3x2 = 2,
    ratio_16x10 = 3,
    ratio_16x9 = 4,
    ratio_2x1 = 5,
    ratio_217x100 = 6,
};

// The native device calls that only another platform's layer answers, with this platform's answers.
struct IOSIgnoreMuteButton {
    static void SetIgnoreMuteButton(bool /*ignore*/) {}
    [[nodiscard]] static float GetScaleFactor() { return 2.0f; }
    [[nodiscard]] static int GetDeviceType() { return 1; }
    [[nodiscard]] static platform::ScreenOrientation GetDeviceOrientation(const platform::IDeviceServices& device) {
        return device.Orientation();
    }
};

// Keeps the screen awake from its initialise hook. Bound by no installer: the composition root sets the same
// time-out itself.
class ScreenNeverSleep final : public platform::IInitializable {
public:
    explicit ScreenNeverSleep(platform::AppSettings& settings) : settings_(&settings) {}
    void Initialize() override;

private:
    platform::AppSettings* settings_;
};

class DeviceInfo final : public platform::ITickable {
public:
    struct AspectCoef {
        ::framework::DeviceAspectRatio Aspect = ::framework::DeviceAspectRatio::none;
        float Coef = 0;  // distance of the screen's ratio from the class's ratio
    };

    // Classifies the device at once; the device services must outlive the instance.
    explicit DeviceInfo(const platform::IDeviceServices& device);
    // The static values go back to their zero state, so a later instance (or test) starts clean.
    ~DeviceInfo() override;
    DeviceInfo(const DeviceInfo&) = delete;
    DeviceInfo& operator=(const DeviceInfo&) = delete;

    // Orientation, then the scaled safe area, then the raw one; each change raises its event.
    void Tick() override;
    [[nodiscard]] bool GetIsIphoneX() const { return false; }

    platform::Event<platform::ScreenOrientation> OnScreenOrientationChange;
    platform::Event<> OnSafeAreaChange;

    // Process-wide values, zero until an instance is made.
    [[nodiscard]] static ::framework::DeviceType DeviceType() { return state_.deviceType; }
    [[nodiscard]] static float DeviceAspectRatioRaw() { return state_.aspectRaw; }
    [[nodiscard]] static ::framework::DeviceAspectRatio DeviceAspectRatio() { return state_.aspect; }
    [[nodiscard]] static bool IsIphoneX() { return state_.isIphoneX; }
    // Screen pixels, origin at the top left.
    [[nodiscard]] static platform::Rect SafeAreaRaw() { return state_.safeAreaRaw; }
    // The raw safe area with the landscape side insets scaled: what the interface uses.
    [[nodiscard]] static platform::Rect SafeArea() { return state_.safeArea; }
    [[nodiscard]] static platform::ScreenOrientation ScreenOrientation() { return state_.orientation; }

    // The width-to-height ratio of each class, in the order the classes are compared.
    [[nodiscard]] static const std::vector<std::pair<::framework::DeviceAspectRatio, float>>& AspectRatios();
    // The screen's diagonal in inches; infinite for a density of 0.
    [[nodiscard]] static float DiagonalInches(int width, int height, float dpi);
    // Above 6.9 inches a tablet; anything else (a diagonal that is not a number too) a phone.
    [[nodiscard]] static ::framework::DeviceType TypeForDiagonal(float inches);
    // The long side over the short one.
    [[nodiscard]] static float LongToShortRatio(int width, int height);
    // The nearest class; an exact tie goes to the class compared first.
    [[nodiscard]] static ::framework::DeviceAspectRatio NearestAspect(float ratio);

private:
    struct State {
        ::framework::DeviceType deviceType = ::framework::DeviceType::none;
        float aspectRaw = 0;
        ::framework::DeviceAspectRatio aspect = ::framework::DeviceAspectRatio::none;
        bool isIphoneX = false;
        platform::Rect safeAreaRaw{};
        platform::Rect safeArea{};
        platform::ScreenOrientation orientation = platform::ScreenOrientation::Unknown;
    };
    // The statics the app reads without the instance; written by the instance only.
    static State state_;
    static const DeviceInfo* owner_;

    const platform::IDeviceServices* device_;
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::DeviceType> {
    static constexpr EnumMember<framework::DeviceType> members[] = {
        {framework::DeviceType::none, "none"}, {framework::DeviceType::phone, "phone"}, {framework::DeviceType::tablet, "tablet"}};
};

template <>
struct platform::EnumTraits<framework::DeviceAspectRatio> {
    static constexpr EnumMember<framework::DeviceAspectRatio> members[] = {
        {framework::DeviceAspectRatio::none, "none"},
        {framework::DeviceAspectRatio::ratio_4x3, "ratio_4x3"},
        {framework::DeviceAspectRatio::ratio_3x2, "ratio_3x2"},
        {framework::DeviceAspectRatio::ratio_16x10, "ratio_16x10"},
        {framework::DeviceAspectRatio::ratio_16x9, "ratio_16x9"},
        {framework::DeviceAspectRatio::ratio_2x1, "ratio_2x1"},
        {framework::DeviceAspectRatio::ratio_217x100, "ratio_217x100"},
    };
};
