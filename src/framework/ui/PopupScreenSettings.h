#pragma once
#include "framework/ui/PopupType.h"
#include "platform/Camera.h"

namespace framework {

// Per popup: its type and how the popup camera fits the screen while it shows (on screens up to 16:9 and
// on screens of 2:1 or longer).
struct PopupScreenSettings {
    ::framework::PopupType _popupType = ::framework::PopupType::window;
    platform::AutoScale _cameraFit = platform::AutoScale::FitHeight;
    platform::AutoScale _cameraFit2x1 = platform::AutoScale::FitHeight;

    [[nodiscard]] framework::PopupType PopupType() const { return _popupType; }
    [[nodiscard]] platform::AutoScale CameraFit() const { return _cameraFit; }
    [[nodiscard]] platform::AutoScale CameraFit2x1() const { return _cameraFit2x1; }
};

}  // namespace framework
