/*
 * Reports the window's size, density and safe area, the machine, the system and the locale, and
 * switches the system's screen saver. The model and system strings are read once at construction,
 * while size, safe area and locale are worked out on each call. The never-sleep request lives in
 * neverSleep_, with applied_ telling whether it has reached SDL; after AttachTo, a per-frame hook
 * picks up a changed time-out and retries a request made while SDL video was not running.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include "platform/AppSettings.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A missing or unreadable file gives an empty string, just like a blank first line, so callers
// test only for empty.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return std::string(Trim(line));
}

// The firmware's product name where the system exposes it, else the machine type.
std::string ReadDeviceModel(const utsname* names) {
    std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    std::string vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
    if (!product.empty()) return vendor.empty() ? product : product + " (" + vendor + ")";
    // Without uname data this ends as plain "Desktop"; a machine of "x86_64" gives "Desktop
    // (x86_64)".
    std::string machine = names ? names->machine : "";
    return machine.empty() ? "Desktop" : "Desktop (" + machine + ")";
}

std::string ReadOperatingSystem(const utsname* names) {
    if (!names) return SDL_GetPlatform();
    std::string system = names->sysname;
    if (names->release[0] != '\0') system += std::string(" ") + names->release;
    return system;
}

bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::optional<DeviceClass> ParseDeviceClass(std::string_view text) {
    if (text == "phone") return DeviceClass::Phone;
    if (text == "tablet") return DeviceClass::Tablet;
    return std::nullopt;
}

std::optional<SafeAreaInsets> ParseSafeAreaInsets(std::string_view text) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        const bool last = i == 3;
        // The first three numbers need a comma after them and the fourth must have none: "1,2,3"
        // fails at i = 2, "1,2,3,4,5" at i = 3.
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        const std::string_view part = Trim(text.substr(0, comma));
        if (part.empty()) return std::nullopt;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // from_chars stops at the first character that does not fit, so the end check is what
        // rejects "12px"; overflow sets the error, and a minus sign parses, hence the test for
        // negatives.
        if (error != std::errc() || end != part.data() + part.size() || values[i] < 0) return std::nullopt;
        if (!last) text.remove_prefix(comma + 1);
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

Rect SafeAreaOf(int width, int height, const SafeAreaInsets& insets) {
    // Clamping keeps the origin on the screen: width 100 with left 120 and right 10 gives left
    // 100, then 100 - 100 - 10 = -10, raised to width 0.
    const int left = std::min(insets.left, width);
    const int bottom = std::min(insets.bottom, height);
    const int w = std::max(0, width - left - insets.right);
    const int h = std::max(0, height - bottom - insets.top);
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(w), static_cast<float>(h)};
}

Device::Device(const Screen& screen, DeviceOptions options, const ILocaleProvider* locale)
    : screen_(&screen), options_(options), locale_(locale) {
    if (!locale_) {
        ownLocale_ = std::make_unique<SystemLocaleProvider>();
        locale_ = ownLocale_.get();
    }
    utsname names{};
    const bool known = uname(&names) == 0;
    model_ = ReadDeviceModel(known ? &names : nullptr);
    system_ = ReadOperatingSystem(known ? &names : nullptr);
}

Device::~Device() {
    // The hook's handler captures this device, so it is dropped before anything else goes.
    frameHook_.Reset();
    // Leave the system's own screen saver as it was found.
    if (applied_ && neverSleep_ && VideoRunning()) SDL_EnableScreenSaver();
}

int Device::ScreenWidth() const { return screen_->Width(); }
int Device::ScreenHeight() const { return screen_->Height(); }
float Device::Dpi() const { return screen_->Dpi() > 0 ? screen_->Dpi() : 96.0f; }

Rect Device::SafeArea() const {
    return SafeAreaOf(ScreenWidth(), ScreenHeight(), options_.safeAreaInsets.value_or(SafeAreaInsets{}));
}

DeviceLocale Device::Locale() const { return locale_->GetDeviceLocale(); }

std::string Device::RegionCode() const {
    std::string region = Locale().region;
    // "us" comes out as "US", while a numeric region such as "419" gives an empty string.
    if (region.size() != 2 || !std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalpha(c); }))
        return {};
    for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

bool Device::SetNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    // Clearing the flag makes ApplyPending send the request even if the value is unchanged;
    // without SDL video it stays false, which is the result returned.
    applied_ = false;
    ApplyPending();
    return applied_;
}

void Device::ApplyPending() {
    if (applied_ || !VideoRunning()) return;
    if (neverSleep_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    applied_ = true;
}

void Device::AttachTo(World& world, const AppSettings& settings) {
    // The handler holds `settings` by reference, so they must outlive the hook. lastSleepTimeout_
    // starts empty, so the first run counts as a change.
    auto apply = [this, &settings] {
        if (lastSleepTimeout_ != settings.sleepTimeout) {
            lastSleepTimeout_ = settings.sleepTimeout;
            (void)SetNeverSleep(settings.sleepTimeout == AppSettings::kNeverSleep);
        } else {
            ApplyPending();
        }
    };
    apply();
    // Assigning the new token unsubscribes the old one, so attaching again leaves a single hook.
    frameHook_ = world.BeforeUpdate.Subscribe(apply);
}

}  // namespace platform
