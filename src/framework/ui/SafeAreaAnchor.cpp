/*
 * Adds the safe area's offset to that of the CameraAnchor on the same object. Refresh rebuilds the
 * sum on creation, on enabling, when the safe area or the camera changes, and once more in the
 * first LateUpdate.
 */
#include "framework/ui/SafeAreaAnchor.h"

#include "framework/DeviceInfo.h"
#include "framework/SafeAreaUtils.h"
#include "framework/ui/CameraAnchor.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void SafeAreaAnchor::Inject(platform::Container& container) { deviceInfo_ = container.TryResolve<DeviceInfo>(); }

platform::Vec2 SafeAreaAnchor::Offset() const {
    auto* anchor = anchor_.Get();
    return anchor ? anchor->AnchorOffsetPixels() : platform::Vec2{};
}

void SafeAreaAnchor::Awake() {
    if (auto* anchor = GetGameObject().GetComponent<CameraAnchor>()) {
        anchor_ = Component::MakeHandle(*anchor);
        // Has to be read before the first Refresh, which overwrites the anchor's offset.
        startOffset_ = anchor->AnchorOffsetPixels();
    }
    Refresh();
}

void SafeAreaAnchor::OnEnable() {
    if (deviceInfo_) subscriptions_ += deviceInfo_->OnSafeAreaChange.Subscribe([this] { Refresh(); });
    if (auto* anchor = anchor_.Get()) subscriptions_ += anchor->OnSetCamera.Subscribe([this] { SetCameraHandler(); });
    // Catches up on changes missed while disabled, when no subscription was held.
    Refresh();
}

void SafeAreaAnchor::OnDisable() { subscriptions_.Clear(); }

void SafeAreaAnchor::LateUpdate() {
    if (initialized_) return;
    initialized_ = true;
    Refresh();
}

void SafeAreaAnchor::Refresh() {
    auto* anchor = anchor_.Get();
    if (!anchor || !anchor->AnchorCamera()) return;
    const auto [x, y] = SafeAreaUtils::GetCurrentOffset(*anchor);
    // A start of 10 and a shift of 30 give 40 on every refresh; a switched-off axis returns to its
    // start value.
    anchor->SetAnchorOffsetPixels({startOffset_.x + (offsetX_ ? static_cast<float>(x) : 0.0f),
                                   startOffset_.y + (offsetY_ ? static_cast<float>(y) : 0.0f)});
}

}  // namespace framework
