#pragma once
#include "framework/ILocalizationController.h"
#include "platform/Container.h"

namespace framework {

// The language controller T, made at start. Bound under the interface alone, so the container never calls
// its own initialise operation.
template <class T>
class LocalizationInstaller {
public:
    static void InstallBindings(platform::Container& container) { container.Bind<ILocalizationController>().template To<T>().NonLazy(); }
};

}  // namespace framework
