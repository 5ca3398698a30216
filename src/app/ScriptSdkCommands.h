#pragma once

namespace platform {
class World;
}

namespace app {

class ScriptRunner;

// The script commands of the second composition (--with-sdk), standing in for a game screen that asks for
// a cross-promotion: crosspromo-show FORMAT SOURCE shows a unit as its mediation zone would,
// crosspromo-big-icon asks for the gift screen.
void RegisterSdkCommands(ScriptRunner& runner, platform::World& world);

}  // namespace app
