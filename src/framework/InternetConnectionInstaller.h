#pragma once
#include "framework/IInternetConnection.h"
#include "platform/Container.h"

namespace framework {

// The internet check T under its interface, made at start.
template <class T>
class InternetConnectionInstaller {
public:
    static void InstallBindings(platform::Container& container) { container.Bind<IInternetConnection>().template To<T>().NonLazy(); }
};

}  // namespace framework
