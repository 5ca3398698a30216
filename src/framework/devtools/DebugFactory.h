#pragma once
// Makes the debug panel's widgets from their templates: labels and separators as copies of templates read
// once, buttons and drop-down lists through the container so that they receive their collaborators.

#include <memory>
#include <string>
#include <string_view>

#include "framework/devtools/DebugWidgets.h"

namespace platform {
class Container;
}

namespace framework {

class DebugFactory {
public:
    static constexpr std::string_view LabelResourcesPath = "DebugPanel/Objects/Labels/DebugLabel";
    static constexpr std::string_view SeparatorResourcesPath = "DebugPanel/Objects/Labels/DebugSeparatorLabel";
    static constexpr std::string_view ModuleButtonResourcesPath = "DebugPanel/Objects/Buttons/DebugModuleButton";
    static constexpr std::string_view BaseButtonResourcesPath = "DebugPanel/Objects/Buttons/DebugBaseButton";
    static constexpr std::string_view BaseDropDownResourcesPath = "DebugPanel/Objects/Buttons/DebugBaseDropDown";

    // Design heights of the widgets.
    static constexpr float kLabelHeight = 48;
    static constexpr float kButtonHeight = 76;
    static constexpr float kDropDownHeight = 80;
    static constexpr float kModuleButtonHeight = 84;

    void Inject(platform::Container& container) { _container = &container; }

    [[nodiscard]] std::shared_ptr<DebugLabel> CreateLabel(std::string title, std::string text);
    [[nodiscard]] std::shared_ptr<DebugSeparatorLabel> CreateSeparator(std::string title);
    [[nodiscard]] std::shared_ptr<DebugModuleButton> CreateModuleButton();
    [[nodiscard]] std::shared_ptr<DebugBaseButton> CreateBaseButton();
    [[nodiscard]] std::shared_ptr<DebugBaseDropDown> CreateBaseDropDown();

private:
    template <class T>
    std::shared_ptr<T> Make(std::string_view templatePath, float height);

    platform::Container* _container = nullptr;
};

}  // namespace framework
