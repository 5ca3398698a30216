#pragma once
// Shifts the camera anchor of its object so that the anchored interface stays inside the safe area. The
// shift is always added to the anchor's offset as it was at creation, so refreshes never accumulate.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace framework {

class CameraAnchor;
class DeviceInfo;

class SafeAreaAnchor : public platform::Component {
public:
    SafeAreaAnchor() = default;
    SafeAreaAnchor(bool offsetX, bool offsetY) : offsetX_(offsetX), offsetY_(offsetY) {}

    void Inject(platform::Container& container) override;

    // The camera anchor's current offset.
    [[nodiscard]] platform::Vec2 Offset() const;
    [[nodiscard]] platform::Vec2 StartOffset() const { return startOffset_; }
    [[nodiscard]] bool Initialized() const { return initialized_; }

    // Scene data: whether the horizontal and the vertical shift apply.
    void SetOffsetX(bool on) { offsetX_ = on; }
    void SetOffsetY(bool on) { offsetY_ = on; }

    // Nothing while the anchor has no camera.
    virtual void Refresh();
    void SetCameraHandler() { Refresh(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;
    void LateUpdate() override;

private:
    DeviceInfo* deviceInfo_ = nullptr;
    bool offsetX_ = true;
    bool offsetY_ = true;
    platform::Vec2 startOffset_{};
    platform::Handle<CameraAnchor> anchor_;
    bool initialized_ = false;
    platform::SubscriptionSet subscriptions_;
};

// Marks objects laid out for notched screens in the scene data; no behaviour of its own.
class IPhoneXEditorPattern : public platform::Component {};

}  // namespace framework
