/*
 * Builds the debug widgets through Make, which creates the object, names it after the last part of
 * its template path and sets its design height. The Create methods pick the type, path and height,
 * and those for labels and separators also fill in the texts. Nothing is loaded from the path
 * here; it only supplies the name.
 */
#include "framework/devtools/DebugFactory.h"

#include "platform/Container.h"

namespace framework {

template <class T>
std::shared_ptr<T> DebugFactory::Make(std::string_view templatePath, float height) {
    // Without an injected container the widget is still made, by its default constructor.
    auto widget = _container ? _container->Instantiate<T>() : std::make_shared<T>();
    // Named after its template, as a copy of it would be.
    const auto slash = templatePath.rfind('/');
    // "DebugPanel/Objects/Labels/DebugLabel" gives "DebugLabel"; a path without a slash is used
    // whole.
    widget->SetName(std::string(templatePath.substr(slash == std::string_view::npos ? 0 : slash + 1)));
    widget->SetHeight(height);
    return widget;
}

std::shared_ptr<DebugLabel> DebugFactory::CreateLabel(std::string title, std::string text) {
    auto label = Make<DebugLabel>(LabelResourcesPath, kLabelHeight);
    label->SetTitle(std::move(title));
    label->SetText(std::move(text));
    return label;
}

std::shared_ptr<DebugSeparatorLabel> DebugFactory::CreateSeparator(std::string title) {
    auto separator = Make<DebugSeparatorLabel>(SeparatorResourcesPath, kLabelHeight);
    separator->SetTitle(std::move(title));
    return separator;
}

std::shared_ptr<DebugModuleButton> DebugFactory::CreateModuleButton() { return Make<DebugModuleButton>(ModuleButtonResourcesPath, kModuleButtonHeight); }

std::shared_ptr<DebugBaseButton> DebugFactory::CreateBaseButton() { return Make<DebugBaseButton>(BaseButtonResourcesPath, kButtonHeight); }

std::shared_ptr<DebugBaseDropDown> DebugFactory::CreateBaseDropDown() { return Make<DebugBaseDropDown>(BaseDropDownResourcesPath, kDropDownHeight); }

}  // namespace framework
