#pragma once
#include <string_view>

namespace platform {
class World;
}

namespace scenes {

// The template that carries the popup manager and, on a child object, the popup camera with its dimming
// and block collider.
inline constexpr std::string_view kPopupCameraTemplate = "Popups/PopupCamera";

// Registers the popup-camera template and the template of every popup ("Popups/<PopupId name>"), laid out
// for the design resolution 1280x720.
void RegisterPopupTemplates(platform::World& world);

}  // namespace scenes
