#pragma once
#include <optional>

#include "platform/Math.h"

namespace platform {
class GameObject;
class InputInjector;
class InterfaceManager;
class World;
}  // namespace platform

namespace app {

class ScriptRunner;

// The script commands that act as a person's fingers and eyes: tap, press, release, drag, key, type,
// tap-object, expect-visible.
void RegisterInputCommands(ScriptRunner& runner, platform::World& world, platform::InterfaceManager& ui,
                           platform::InputInjector& injector);

// Where a person would tap the object: its collider's centre (or its position) in window pixels; none when
// no camera shows it.
[[nodiscard]] std::optional<platform::Vec2> ScreenPointOf(platform::World& world, platform::InterfaceManager& ui, platform::GameObject& object);

}  // namespace app
