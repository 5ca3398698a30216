#pragma once
// The device services of the platform: the window's size and density, the orientation, the safe area, the
// device's model and system, the never-sleep switch, the device-class override and the locale.
//
// On the desktop the window is the phone's screen: its size comes from the world's Screen (which keeps the
// last non-zero size of a minimised window), the orientation is landscape, and the safe area is the whole
// window unless a notch is simulated with insets given at start.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Camera.h"
#include "platform/EnumNames.h"
#include "platform/Event.h"
#include "platform/Locale.h"

namespace platform {

class Screen;
class World;
struct AppSettings;

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

template <>
struct EnumTraits<ScreenOrientation> {
    static constexpr EnumMember<ScreenOrientation> members[] = {
        {ScreenOrientation::Unknown, "Unknown"},
        {ScreenOrientation::Portrait, "Portrait"},
        {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
        {ScreenOrientation::LandscapeRight, "LandscapeRight"},
    };
};

// What the command line may force instead of the class worked out from the screen.
enum class DeviceClass { Phone, Tablet };

// "phone" or "tablet"; none for anything else.
[[nodiscard]] std::optional<DeviceClass> ParseDeviceClass(std::string_view text);

// Pixels cut off each edge of the window by a (simulated) notch or rounded corner.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

// "L,T,R,B": four whole non-negative numbers of pixels (spaces around them allowed); none when malformed.
[[nodiscard]] std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text);

// The safe area of a width x height screen with those insets, origin at the bottom left. Insets wider than
// the screen leave an empty area at the screen's edge rather than a negative size.
[[nodiscard]] Rect SafeAreaOf(int width, int height, const SafeAreaInsets& insets);

// What the app asks of the device; a fake stands in for it in tests.
class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;

    // Pixels; never 0 (a minimised window keeps its last size).
    [[nodiscard]] virtual int ScreenWidth() const = 0;
    [[nodiscard]] virtual int ScreenHeight() const = 0;
    // Dots per inch; 96 when the system cannot tell.
    [[nodiscard]] virtual float Dpi() const = 0;
    [[nodiscard]] virtual ScreenOrientation Orientation() const = 0;
    // The part of the screen not covered by notches, in pixels with the origin at the bottom left.
    [[nodiscard]] virtual Rect SafeArea() const = 0;
    [[nodiscard]] virtual std::optional<DeviceClass> DeviceClassOverride() const = 0;
    [[nodiscard]] virtual std::string DeviceModel() const = 0;
    [[nodiscard]] virtual std::string OperatingSystem() const = 0;
    [[nodiscard]] virtual DeviceLocale Locale() const = 0;
    // Two upper-case letters ("US"), or "" when the locale names no such region.
    [[nodiscard]] virtual std::string RegionCode() const = 0;
    // Keeps the screen awake (or lets it sleep again); true when the system took the request.
    virtual bool SetNeverSleep(bool neverSleep) = 0;
    [[nodiscard]] virtual bool NeverSleep() const = 0;
};

struct DeviceOptions {
    // The app's --safe-area: a simulated notch.
    std::optional<SafeAreaInsets> safeAreaInsets;
    // The app's --device.
    std::optional<DeviceClass> deviceClass;
};

class Device final : public IDeviceServices {
public:
    // `locale` (optional) replaces the system's locale; it must outlive the device.
    Device(const Screen& screen, DeviceOptions options, const ILocaleProvider* locale = nullptr);
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    [[nodiscard]] int ScreenWidth() const override;
    [[nodiscard]] int ScreenHeight() const override;
    [[nodiscard]] float Dpi() const override;
    [[nodiscard]] ScreenOrientation Orientation() const override { return ScreenOrientation::LandscapeLeft; }
    [[nodiscard]] Rect SafeArea() const override;
    [[nodiscard]] std::optional<DeviceClass> DeviceClassOverride() const override { return options_.deviceClass; }
    [[nodiscard]] std::string DeviceModel() const override { return model_; }
    [[nodiscard]] std::string OperatingSystem() const override { return system_; }
    [[nodiscard]] DeviceLocale Locale() const override;
    [[nodiscard]] std::string RegionCode() const override;
    // Applied at once when SDL video runs; otherwise remembered, applied by ApplyPending once it does, and
    // reported as not taken.
    bool SetNeverSleep(bool neverSleep) override;
    [[nodiscard]] bool NeverSleep() const override { return neverSleep_; }

    // The sleep time-out of the app's settings (AppSettings::kNeverSleep keeps the screen awake; anything
    // else lets the system decide), applied each frame when it changes, and a never-sleep request made
    // before SDL video started. Keeps a hook on the world's BeforeUpdate.
    void AttachTo(World& world, const AppSettings& settings);
    void Detach() { frameHook_.Reset(); }
    // Re-applies the last request if the system has not taken it yet.
    void ApplyPending();

private:
    const Screen* screen_;
    DeviceOptions options_;
    std::unique_ptr<ILocaleProvider> ownLocale_;
    const ILocaleProvider* locale_;
    std::string model_;
    std::string system_;
    bool neverSleep_ = false;
    bool applied_ = false;
    std::optional<int> lastSleepTimeout_;
    Subscription frameHook_;
};

}  // namespace platform
