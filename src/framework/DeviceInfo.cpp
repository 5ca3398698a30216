/*
 * Classifies the device when an instance is built and then polls orientation and safe area on each
 * Tick, raising an event when one differs from the stored value. The results live in one static
 * state that the static accessors read, while the events belong to the instance. The instance
 * built last owns that state, and only its destruction clears it.
 */
#include "framework/DeviceInfo.h"

#include <algorithm>
#include <cmath>

#include "framework/SafeAreaUtils.h"
#include "platform/AppSettings.h"

namespace framework {
namespace {

// Exact comparison without a tolerance, so the smallest difference in one of the four values
// counts as a change.
bool SameRect(const platform::Rect& a, const platform::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

DeviceInfo::State DeviceInfo::state_{};
const DeviceInfo* DeviceInfo::owner_ = nullptr;

void ScreenNeverSleep::Initialize() { settings_->sleepTimeout = platform::AppSettings::kNeverSleep; }

const std::vector<std::pair<DeviceAspectRatio, float>>& DeviceInfo::AspectRatios() {
    static const std::vector<std::pair<::framework::DeviceAspectRatio, float>> ratios = {
        {DeviceAspectRatio::ratio_4x3, 4.0f / 3.0f},  {DeviceAspectRatio::ratio_3x2, 1.5f},
        {DeviceAspectRatio::ratio_16x10, 1.6f},       {DeviceAspectRatio::ratio_16x9, 16.0f / 9.0f},
        {DeviceAspectRatio::ratio_2x1, 2.0f},         {DeviceAspectRatio::ratio_217x100, 2.17f},
    };
    return ratios;
}

// For example, 1080 x 2400 pixels at 400 dpi are 2.7 by 6.0 inches, a diagonal of about 6.58,
// which TypeForDiagonal takes as a phone.
float DeviceInfo::DiagonalInches(int width, int height, float dpi) {
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    return std::sqrt(w * w + h * h);
}

DeviceType DeviceInfo::TypeForDiagonal(float inches) {
    // NaN compares false, so a diagonal that cannot be worked out counts as a phone.
    return inches > 6.9f ? ::framework::DeviceType::tablet : ::framework::DeviceType::phone;
}

// Taking the longer side first makes the result the same in portrait and landscape. A short side
// of 0 gives 0, which NearestAspect places at 4x3, the smallest ratio of the table.
float DeviceInfo::LongToShortRatio(int width, int height) {
    const float longSide = static_cast<float>(std::max(width, height));
    const float shortSide = static_cast<float>(std::min(width, height));
    return shortSide > 0 ? longSide / shortSide : 0.0f;
}

DeviceAspectRatio DeviceInfo::NearestAspect(float ratio) {
    std::vector<AspectCoef> candidates;
    for (const auto& [aspect, value] : AspectRatios()) candidates.push_back({aspect, std::fabs(ratio - value)});
    // The stable sort keeps table order between equal distances. A screen of 2400 x 1080 has ratio
    // 2.22, 0.05 from 2.17 and 0.22 from 2.0, so it becomes ratio_217x100, as does every wider
    // screen.
    std::stable_sort(candidates.begin(), candidates.end(), [](const AspectCoef& a, const AspectCoef& b) { return a.Coef < b.Coef; });
    return candidates.front().Aspect;
}

DeviceInfo::DeviceInfo(const platform::IDeviceServices& device) : device_(&device) {
    owner_ = this;
    const int width = device.ScreenWidth();
    const int height = device.ScreenHeight();
    // An override decides the type alone; the diagonal is worked out only without one.
    if (auto forced = device.DeviceClassOverride())
        state_.deviceType = *forced == platform::DeviceClass::Tablet ? ::framework::DeviceType::tablet : ::framework::DeviceType::phone;
    else
        state_.deviceType = TypeForDiagonal(DiagonalInches(width, height, device.Dpi()));
    state_.aspectRaw = LongToShortRatio(width, height);
    state_.aspect = NearestAspect(state_.aspectRaw);
    state_.isIphoneX = false;
    state_.orientation = device.Orientation();
    // Both areas start empty while the orientation is already read, so the first Tick announces a
    // non-empty safe area but an orientation only if it has changed since.
    state_.safeArea = {};
    state_.safeAreaRaw = {};
}

DeviceInfo::~DeviceInfo() {
    // When a newer instance has taken over, the older one must leave the shared values alone.
    if (owner_ != this) return;
    owner_ = nullptr;
    state_ = State{};
}

void DeviceInfo::Tick() {
    const auto orientation = IOSIgnoreMuteButton::GetDeviceOrientation(*device_);
    if (orientation != state_.orientation) {
        state_.orientation = orientation;
        OnScreenOrientationChange.Raise(orientation);
    }
    const platform::Rect scaled = SafeAreaUtils::GetSafeAreaZone(*device_);
    if (!SameRect(scaled, state_.safeArea)) {
        // Stored before the event is raised, so handlers read the new area through SafeArea(). The
        // raw area is compared only afterwards: when both change, the event is raised twice, and
        // SafeAreaRaw() is up to date only at the second.
        state_.safeArea = scaled;
        OnSafeAreaChange.Raise();
    }
    const platform::Rect raw = SafeAreaUtils::GetSafeAreaZoneRaw(*device_);
    if (!SameRect(raw, state_.safeAreaRaw)) {
        state_.safeAreaRaw = raw;
        OnSafeAreaChange.Raise();
    }
}

}  // namespace framework
