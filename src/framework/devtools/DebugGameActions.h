#pragma once
// The strip of developer shortcuts that scene code offers: one button per registered action, emptied at the
// start of every scene load so that no action outlives the scene that registered it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/devtools/DebugWidgets.h"
#include "platform/Event.h"

namespace platform {
class Container;
}

namespace framework {

class DebugFactory;
class LevelChanger;

// An entry of the strip; entries compare by identity.
struct GameAction {
    GameAction(const void* owner, std::string name) : Object(owner), Name(std::move(name)) {}
    const void* Object;
    std::string Name;
};

class DebugGameActions {
public:
    void Inject(platform::Container& container);

    void Register(const void* owner, std::string name, std::function<void()> action);
    // The first entry of that owner and name; nothing when there is none.
    void Unregister(const void* owner, std::string_view name);

    [[nodiscard]] bool IsActive() const { return active_; }
    [[nodiscard]] const std::vector<std::pair<std::shared_ptr<GameAction>, std::shared_ptr<DebugBaseButton>>>& Buttons() const { return _buttons; }

    // The buttons in a row from the rectangle's left.
    void Draw(platform::IImmediateGui& gui, const platform::GuiRect& rect, float scale);

private:
    void UpdateVisibility() { active_ = !_buttons.empty(); }

    LevelChanger* _levelChanger = nullptr;
    DebugFactory* _debugFactory = nullptr;
    std::vector<std::pair<std::shared_ptr<GameAction>, std::shared_ptr<DebugBaseButton>>> _buttons;
    bool active_ = false;
    platform::Subscription _startLoad;
};

}  // namespace framework
