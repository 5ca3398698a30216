#pragma once

#include <vector>

#include "framework/devtools/DebugInstaller.h"

namespace platform {
class Container;
}

namespace app {

struct AppOptions;

// The second composition (--with-sdk): the services SDK installed after the composition root's rows, with
// the configuration servers as the shipped settings and the command line name them, the ad facade with its
// banner rotation and sound switcher, and the analytics layer over a back-end that writes to the developer
// log; the SDK's analytics back-end and consent store replace the root's no-op ones. The shipped
// composition never calls it.
class SdkComposition {
public:
    static void InstallBindings(platform::Container& container, const AppOptions& options);
    // A developer's run also gets the mediation test screen's hidden switch, in the upper right corner.
    [[nodiscard]] static std::vector<framework::DebugActivationButtonPlace> DeveloperButtons();
};

}  // namespace app
