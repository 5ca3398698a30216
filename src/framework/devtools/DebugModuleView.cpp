/*
 * Draws the two scrolling parts of the debug panel: the list of module buttons and the view of the
 * chosen module. The list's Init has each module build its widgets before a button is tied to it,
 * and Show later takes the module's height to size the scroll content. Both parts keep the scroll
 * position in their builder and convert it to pixels and back around each draw.
 */
#include "framework/devtools/DebugModuleView.h"

#include <algorithm>

#include "framework/devtools/AbstractDebugModule.h"
#include "framework/devtools/DebugFactory.h"

namespace framework {

void DebugModuleView::Show(AbstractDebugModule& module) {
    if (&module == _currentModule) return;
    Hide();
    _moduleTitleLabel = module.ModuleName();
    // Done for every newly shown module, so that it does not inherit the previous one's scroll
    // position.
    _scrollRectBuilder.Reset();
    _scrollRectBuilder.Rebuild(module.GetHeight());
    // A plain pointer: the module has to outlive its time in the view, or be hidden before it is
    // destroyed.
    _currentModule = &module;
    module.Show();
    active_ = true;
}

void DebugModuleView::Hide() {
    // The panel's start closes the view before any module was shown.
    if (!_currentModule) return;
    _currentModule->Hide();
    _currentModule = nullptr;
    active_ = false;
}

void DebugModuleView::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    if (!active_ || !_currentModule) return;
    // At scale 0.5 a 600-pixel rectangle gives 32 pixels to the title and 568 to the scroll view.
    const float titleHeight = 64 * scale;
    gui.Label({rect.x, rect.y, rect.width, titleHeight}, _moduleTitleLabel,
              {std::max(8, static_cast<int>(36 * scale)), platform::GuiAlignment::MiddleLeft, platform::Color::FromRgba32(0xD9, 0xFF, 0xA8)});
    const platform::GuiRect view{rect.x, rect.y + titleHeight, rect.width, rect.height - titleHeight};
    // Read afresh from the builder on each draw, so a reset made in between takes effect.
    scroll_ = _scrollRectBuilder.ScrollPixels(view.height, scale);
    gui.BeginScrollArea("ModuleView", view, _scrollRectBuilder.ContentHeight() * scale, scroll_);
    _currentModule->DrawContent(gui, view.width - 14 * scale, scale);
    gui.EndScrollArea();
    _scrollRectBuilder.SetScrollPixels(scroll_, view.height, scale);
}

void ModulesListScrollableObject::Init(const std::vector<std::shared_ptr<AbstractDebugModule>>& modules) {
    for (const auto& module : modules) {
        // A null module gets no button; without a factory no module is initialised either.
        if (!module || !_debugFactory) continue;
        auto button = _debugFactory->CreateModuleButton();
        module->Init();
        button->Init(*module);
        AddItem(button);
    }
    float height = 0;
    // Sums all items in the list, not just those added by this call: three module buttons of 84
    // make 252.
    for (const auto& item : Items()) height += item->Height();
    _scrollRectBuilder.Rebuild(height);
}

void ModulesListScrollableObject::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    scroll_ = _scrollRectBuilder.ScrollPixels(rect.height, scale);
    gui.BeginScrollArea("ModulesList", rect, _scrollRectBuilder.ContentHeight() * scale, scroll_);
    DrawItems(gui, rect.width - 14 * scale, scale);
    gui.EndScrollArea();
    _scrollRectBuilder.SetScrollPixels(scroll_, rect.height, scale);
}

}  // namespace framework
