#pragma once

namespace platform {
class Container;
}

namespace app {

// The composition root: binds every global service of the project context, in a fixed order.
class GlobalInstaller {
public:
    static void InstallBindings(platform::Container& container);
};

}  // namespace app
