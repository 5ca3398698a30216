#pragma once
#include <string>

namespace platform {
class Container;
}

namespace pymo {

// Binds the services SDK's classes into a project context. The shipped composition root does not call it;
// a composition that does gets the configuration-server client, the record loaders, the data holder and
// its controller, which starts asking the servers when the context starts.
class PymoInstaller {
public:
    // `crosspromoCanvasTemplate`: the object template of the cross-promotion canvas.
    static void Install(platform::Container& container, const std::string& crosspromoCanvasTemplate = {});

private:
    static void InstallPymo(platform::Container& container);
    static void InstallMediation(platform::Container& container);
    static void InstallCrosspromo(platform::Container& container, const std::string& canvasTemplate);
};

}  // namespace pymo
