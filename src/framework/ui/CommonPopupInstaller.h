#pragma once

namespace platform {
class Container;
}

namespace framework {

// Binds the popup factory (initialise and dispose hooks) in the context that carries it; until some context
// does, no popup can be shown.
class CommonPopupInstaller {
public:
    static void InstallBindings(platform::Container& container);
};

}  // namespace framework
