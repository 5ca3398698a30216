#pragma once

namespace platform {
class Container;
}

namespace app {

struct PlatformServices;

// The project context: the platform services bound as instances, then the composition root. In release
// builds the developer log writes nothing to the engine log itself; a time-stamped copy of its raw lines still
// goes to standard error, which is what the tests and a developer read.
void BindProject(platform::Container& container, PlatformServices& services);

}  // namespace app
