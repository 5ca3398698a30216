#pragma once
// Binds the debug panel: its widget factory, the popup previews' arguments and the panel itself from a
// template ("DebugPanel/DebugPanel" when none is given). The shipped composition root does not call it.

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Container;
class World;
}  // namespace platform

namespace framework {

class DebugInstaller {
public:
    static constexpr std::string_view DefaultTemplatePath = "DebugPanel/DebugPanel";

    static void Install(platform::Container& container, std::optional<std::string> panelTemplate = std::nullopt);
    // The shipped panel template: AppInfo, Analytics, Settings, Scenes, Popups and the example module; the two
    // that need the services SDK are left out while it is not installed.
    static void RegisterTemplates(platform::World& world);
    // A hidden activation button in the screen's upper left corner, over every scene, with its own camera.
    static void PlaceActivationButton(platform::Container& container);
};

}  // namespace framework
