#pragma once
// The panel's view of one module: its title over a scroll view of the module's widgets.

#include <string>

#include "framework/devtools/DebugScrollables.h"

namespace framework {

class AbstractDebugModule;
class DebugFactory;

class DebugModuleView {
public:
    // Nothing when the module is the one shown; otherwise hides the current one, shows this one from the top.
    void Show(AbstractDebugModule& module);
    // Hides the current module; nothing when none is shown.
    void Hide();

    [[nodiscard]] AbstractDebugModule* CurrentModule() const { return _currentModule; }
    [[nodiscard]] bool IsActive() const { return active_; }
    [[nodiscard]] const std::string& Title() const { return _moduleTitleLabel; }
    [[nodiscard]] ScrollRectBuilder& ScrollRect() { return _scrollRectBuilder; }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale);

private:
    ScrollRectBuilder _scrollRectBuilder;
    std::string _moduleTitleLabel;
    AbstractDebugModule* _currentModule = nullptr;
    bool active_ = false;
    float scroll_ = 0;
};

// The list of module buttons.
class ModulesListScrollableObject : public AbstractScrollableObject {
public:
    explicit ModulesListScrollableObject(DebugFactory* factory = nullptr) : _debugFactory(factory) {}
    void SetFactory(DebugFactory* factory) { _debugFactory = factory; }

    // One button per module, in order; each module builds its widgets here.
    void Init(const std::vector<std::shared_ptr<AbstractDebugModule>>& modules);
    [[nodiscard]] ScrollRectBuilder& ScrollRect() { return _scrollRectBuilder; }

    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale);

private:
    DebugFactory* _debugFactory;
    ScrollRectBuilder _scrollRectBuilder;
    float scroll_ = 0;
};

}  // namespace framework
