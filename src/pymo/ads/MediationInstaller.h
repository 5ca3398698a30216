#pragma once

namespace platform {
class Container;
}

namespace pymo::mediation {

// What the services SDK's installer binds for ad mediation, each a single instance: the controller (a
// component on an object of its own, with its hooks), the factory (also the adapters' version holder), the
// mediation ad behaviour (made at container start) and the manual loader that follows the ad facade. What
// the composition has not bound already gets a default: the main-thread dispatcher, the build's ad settings
// and the outside networks' libraries.
struct MediationInstaller {
    static void Install(platform::Container& container);
    // The platform's advertising-id service, when the build has its class.
    static void InstallAmt(platform::Container& container);
    // The stand-ins of the four outside networks' libraries over one fake ad backend.
    static void InstallNetworkLibraries(platform::Container& container);
};

}  // namespace pymo::mediation
