#pragma once
// Base of the debug panel's modules: each builds its widgets once from the building blocks below and is
// shown in the panel's module view when its button is tapped.

#include <optional>
#include <string>

#include "framework/devtools/DebugScrollables.h"

namespace platform {
class Container;
}

namespace framework {

class DebugFactory;
class DebugPanel;

class AbstractDebugModule : public AbstractScrollableObject {
public:
    platform::Event<> OnShow;
    platform::Event<> OnHide;

    virtual void Inject(platform::Container& container);

    // Makes the content root when the module has none, builds the widgets, then hides the module.
    void Init();
    [[nodiscard]] virtual std::string ModuleName() const = 0;
    // The content's height in design pixels: the items' heights added up.
    [[nodiscard]] virtual float GetHeight() const;
    virtual void Show();
    virtual void Hide();

    // The content root: made at Init (named "{ModuleName}Parent") unless the template gave one.
    struct ContentRoot {
        std::string name;
        bool active = true;
    };
    [[nodiscard]] const std::optional<ContentRoot>& Parent() const { return _parent; }
    void SetParent(ContentRoot parent) { _parent = std::move(parent); }

    // Drawn by the module view inside its scroll view.
    virtual void DrawContent(platform::IImmediateGui& gui, float width, float scale) { DrawItems(gui, width, scale); }
    // Drawn in every pass over the screen, whatever the panel shows.
    virtual void DrawOverlay(platform::IImmediateGui&) {}
    // Every frame of the panel, with the frame's unscaled time.
    virtual void Update(double /*unscaledDelta*/) {}

protected:
    virtual void InitInner() = 0;

    DebugBaseButton* CreateButton(std::string label, std::function<void()> click);
    DebugBaseButton* CreateButton(ButtonLabelGetter label, std::function<void()> click);
    DebugBaseDropDown* CreateDropDown(DebugDropDownOptions values);
    DebugLabel* CreateLabel(std::string title, std::string text);
    DebugSeparatorLabel* CreateSeparator(std::string title);

    DebugPanel* _debugPanel = nullptr;
    DebugFactory* _debugFactory = nullptr;

private:
    std::optional<ContentRoot> _parent;
};

}  // namespace framework
