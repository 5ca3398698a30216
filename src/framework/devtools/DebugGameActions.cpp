/*
 * Keeps a list of entries, each pairing an owner and name with a button, and draws the buttons as
 * a row. Register and Unregister edit the list and then refresh the flag that Draw tests, while
 * the start of a level load empties the list through the subscription made in Inject.
 */
#include "framework/devtools/DebugGameActions.h"

#include <algorithm>

#include "framework/LevelChanger.h"
#include "framework/devtools/DebugFactory.h"
#include "platform/Container.h"

namespace framework {

void DebugGameActions::Inject(platform::Container& container) {
    _levelChanger = container.TryResolve<LevelChanger>();
    _debugFactory = container.TryResolve<DebugFactory>();
    // Whatever the strip's state: an action kept past its scene would call into a destroyed object.
    if (_levelChanger) _startLoad = _levelChanger->OnStartLoad.Subscribe([this](LevelId) { _buttons.clear(); });
}

void DebugGameActions::Register(const void* owner, std::string name, std::function<void()> action) {
    auto button = _debugFactory ? _debugFactory->CreateBaseButton() : std::make_shared<DebugBaseButton>();
    // Has to come before the name is moved into the entry below.
    button->SetLabel(name);
    button->SetAction(std::move(action));
    _buttons.emplace_back(std::make_shared<GameAction>(owner, std::move(name)), std::move(button));
    UpdateVisibility();
}

void DebugGameActions::Unregister(const void* owner, std::string_view name) {
    // Both must match, so two owners can use one name; a pair registered twice loses only its
    // earlier entry.
    auto it = std::find_if(_buttons.begin(), _buttons.end(), [&](const auto& entry) { return entry.first->Object == owner && entry.first->Name == name; });
    if (it == _buttons.end()) return;
    _buttons.erase(it);
    UpdateVisibility();
}

void DebugGameActions::Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale) {
    if (!active_) return;
    // A click may register or unregister: draw from a copy.
    const auto buttons = _buttons;
    float x = rect.x;
    for (const auto& [action, button] : buttons) {
        // The copied shared pointer keeps a button alive even if its own click unregisters it.
        button->Draw(gui, {x, rect.y, 220 * scale, rect.height}, scale);
        // 220 wide plus a gap of 12: at scale 0.5 the buttons are 110 wide and start 116 apart.
        x += 232 * scale;
    }
}

}  // namespace framework
