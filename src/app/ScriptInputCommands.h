#pragma once

namespace platform {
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

}  // namespace app
