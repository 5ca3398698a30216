#pragma once
#include "framework/PushController.h"
#include "framework/PushRequestChecker.h"
#include "platform/Container.h"

namespace framework {

// The reminder controller T1 under PushController, a component on its own new object made at start (it
// cancels what an earlier run left pending); then the permission checker T2 with its interfaces.
template <class T1, class T2>
class LocalPushNotificationInstaller {
public:
    static void InstallBindings(platform::Container& container) {
        container.Bind<PushController>().template To<T1>().FromNewComponentOnNewGameObject("PushController").NonLazy();
        container.BindInterfacesAndSelfTo<T2, IPushRequestChecker>();
    }
};

}  // namespace framework
