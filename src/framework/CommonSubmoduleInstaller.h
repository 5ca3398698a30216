#pragma once

namespace platform {
class Container;
}

namespace framework {

// The common services every screen needs: the native alert, the developer log, the frame-rate, sleep and
// engine-reporting settings, the stored age, device information, session time and the art resolution switch.
class CommonSubmoduleInstaller {
public:
    static void InstallBindings(platform::Container& container);
    static void InstallSystemDialogs(platform::Container& container);
    static void InstallDebug(platform::Container& container);
    static void InstallGraphicPlatform(platform::Container& container);
};

}  // namespace framework
