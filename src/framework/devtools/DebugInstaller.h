#pragma once
// Binds the debug panel: its widget factory, the popup previews' arguments and the panel itself from a
// template ("DebugPanel/DebugPanel" when none is given). The shipped composition root does not call it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Container;
class GameObject;
class World;
}  // namespace platform

namespace framework {

// Another hidden activation button beside the panel's: `make` adds the button's component to its object.
struct DebugActivationButtonPlace {
    std::string name;
    bool upperRight = false;
    std::function<void(platform::Container&, platform::GameObject&)> make;
};

struct DebugActivationButtonPlaces {
    std::vector<DebugActivationButtonPlace> places;
};

class DebugInstaller {
public:
    static constexpr std::string_view DefaultTemplatePath = "DebugPanel/DebugPanel";

    static void Install(platform::Container& container, std::optional<std::string> panelTemplate = std::nullopt);
    // The shipped panel template: AppInfo, Analytics, Settings, Scenes, Popups and the example module; the two
    // that need the services SDK are left out while it is not installed.
    static void RegisterTemplates(platform::World& world);
    // A hidden activation button in the screen's upper left corner, over every scene, with its own camera,
    // and `more` buttons beside it.
    static void PlaceActivationButton(platform::Container& container, std::vector<DebugActivationButtonPlace> more = {});
};

}  // namespace framework
