/*
 * Draws the retained widgets and turns what the GUI pass reports back into their actions. A button
 * or list is drawn and polled in the same call, so a click or choice runs its action in the middle
 * of drawing. Labels draw a cached text, which their setters rebuild after each change.
 */
#include "framework/devtools/DebugWidgets.h"

#include <algorithm>

#include "framework/devtools/AbstractDebugModule.h"
#include "framework/devtools/DebugModuleView.h"
#include "framework/devtools/DebugPanel.h"
#include "platform/Container.h"

namespace framework {
namespace {

int FontSize(float scale) { return std::max(8, static_cast<int>(28 * scale)); }

}  // namespace

void AbstractDebugButton::SetLabel(std::string text) {
    if (_label) *_label = std::move(text);
}

void AbstractDebugButton::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    platform::GuiStyle style{FontSize(scale), platform::GuiAlignment::MiddleCenter};
    if (auto background = Background()) {
        // A button with its own background also switches to black text; the others keep the
        // style's defaults.
        style.background = background;
        style.text = platform::Color::Black();
    }
    if (gui.Button(rect, _label.value_or(""), style)) Click();
}

void DebugBaseButton::Click() {
    if (_action) _action();
}

void DebugModuleButton::Inject(platform::Container& container) { _debugPanel = container.TryResolve<DebugPanel>(); }

void DebugModuleButton::Init(AbstractDebugModule& module) {
    _debugModule = &module;
    // Drops the subscriptions to an earlier module, so a button given a new one no longer changes
    // colour with the old.
    _moduleEvents.Clear();
    _moduleEvents += module.OnShow.Subscribe([this] { _image = ActiveColor; });
    _moduleEvents += module.OnHide.Subscribe([this] { _image = InactiveColor; });
    SetLabel(module.ModuleName());
}

void DebugModuleButton::Click() {
    // The colour is not set here: it follows the module's own show and hide events.
    if (_debugPanel && _debugModule) _debugPanel->ModuleView().Show(*_debugModule);
}

std::optional<platform::Color> DebugModuleButton::Background() const { return _image; }

void DebugBaseDropDown::Init(DebugDropDownOptions values) {
    _values = std::move(values);
    // Mirrors the texts of the entries at the same indexes, because the GUI call takes plain
    // strings.
    _options.clear();
    for (const auto& [text, action] : _values) _options.push_back(text);
}

void DebugBaseDropDown::SetValueWithoutNotify(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < _values.size()) _value = index;
}

void DebugBaseDropDown::ChangeValue(int index) {
    // Choosing the current entry again does not repeat its action.
    if (index < 0 || static_cast<std::size_t>(index) >= _values.size() || index == _value) return;
    _value = index;
    // A disabled list still moves to the new entry; only the action is left out.
    if (!_enabled) return;
    if (const auto& action = _values[static_cast<std::size_t>(index)].second) action();
}

void DebugBaseDropDown::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    // Inset by 8 design pixels on each side, so a row 64 high leaves 48 for the control.
    const platform::GuiRect inner{rect.x + 8 * scale, rect.y + 8 * scale, rect.width - 16 * scale, rect.height - 16 * scale};
    if (auto chosen = gui.Dropdown(Name().empty() ? "dropdown" : Name(), inner, _options, _value, {FontSize(scale)})) ChangeValue(*chosen);
}

void AbstractLabel::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    gui.Label(rect, _label, {FontSize(scale), platform::GuiAlignment::MiddleLeft});
}

void DebugLabel::SetTitle(std::string title) {
    _title = std::move(title);
    RefreshLabel();
}

void DebugLabel::SetText(std::string text) {
    _text = std::move(text);
    RefreshLabel();
}

std::string DebugLabel::GetString() const { return _title.empty() ? _text : _title + ": " + _text; }

void DebugSeparatorLabel::SetTitle(std::string title) {
    _title = std::move(title);
    RefreshLabel();
}

// "Common" becomes 10 characters with its spaces, leaving 30 dashes, 15 on each side. With an odd
// remainder the extra dash goes to the right: "Other" takes 9, giving 15 and 16.
std::string DebugSeparatorLabel::GetString() const {
    if (_title.empty()) return Separator;
    std::string framed = "  " + _title + "  ";
    // A title too long for the line is cut so that the line keeps its length.
    if (framed.size() > SeparatorLength) framed = framed.substr(0, SeparatorLength);
    // The cut above also keeps this unsigned subtraction from wrapping; a title that fills the
    // line leaves no dashes.
    std::string line(SeparatorLength - framed.size(), '-');
    line.insert((SeparatorLength - framed.size()) / 2, framed);
    return line;
}

}  // namespace framework
