#pragma once
// The hidden buttons that switch developer tools on. In debug builds a tap acts at once; in release builds
// the buttons stay locked until one of them was held down for the hold time, which unlocks every one of
// them until the process ends (the tap that unlocks does not act).

#include <string>
#include <type_traits>

#include "framework/ui/AbstractToucheObject.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"

namespace platform {
class BuildInfo;
}

namespace framework {

class DebugPanel;

// How long a release build's activation button must be held to unlock.
struct DebugActivationSettings {
    double holdSeconds = 3.0;
};

class AbstractDebugActivationButton : public AbstractToucheObject {
public:
    void Inject(platform::Container& container) override;

    [[nodiscard]] static bool Unlocked() { return _enabled; }
    // Locks every activation button again, as at the start of the process.
    static void ResetUnlock() { _enabled = false; }

protected:
    void Presed() override;
    void Action() override;
    void Released() override {}
    virtual void Activation() = 0;

private:
    [[nodiscard]] double Now() const;

    inline static bool _enabled = false;
    double _pressedDateTime = 0;
    double holdSeconds_ = DebugActivationSettings{}.holdSeconds;
    const platform::BuildInfo* buildInfo_ = nullptr;
};

// Switches the debug panel on or off.
class DebugPanelActivationButton : public AbstractDebugActivationButton {
public:
    void Inject(platform::Container& container) override;

protected:
    void Activation() override;

private:
    DebugPanel* _debugPanel = nullptr;
};

// A scene's own hidden activation button: a new child of `parent` with a hit box of `size` world units that
// takes touches and draws nothing, and the button itself, injected with the rest of the scene when it loads.
template <class Button, class... Args>
Button& AddDebugActivationButton(platform::GameObject& parent, std::string name, platform::Vec2 size, Args&&... args) {
    static_assert(std::is_base_of_v<AbstractDebugActivationButton, Button>);
    auto& object = parent.CreateChild(std::move(name));
    object.AddComponentDormant<platform::Collider>(size);
    object.AddComponentDormant<platform::InterfaceItem>();
    return object.AddComponentDormant<Button>(std::forward<Args>(args)...);
}

}  // namespace framework
