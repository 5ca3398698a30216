/*
 * Fills the container with the services shared by all screens and sets the application's run-time
 * settings along the way. InstallBindings is the entry point and calls the three narrower
 * installers, which are public and can also be used alone. Most of the work is only declaring
 * bindings, but the settings are changed at once, during installation.
 */
#include "framework/CommonSubmoduleInstaller.h"

#include "framework/AndroidSystemDialogService.h"
#include "framework/AppTimeCounterService.h"
#include "framework/COPPA.h"
#include "framework/DebugService.h"
#include "framework/DeviceInfo.h"
#include "framework/GraphicPlatformController.h"
#include "framework/IOSNativeReview.h"
#include "framework/MobileTextInput.h"
#include "framework/PlatformsAtlasesHolder.h"
#include "platform/AppSettings.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/Device.h"
#include "platform/EngineLog.h"

namespace framework {

using platform::Container;

void CommonSubmoduleInstaller::InstallBindings(Container& c) {
    InstallSystemDialogs(c);
    InstallDebug(c);
    // Resolved immediately, so AppSettings must be bound before this installer runs. The reference
    // matters: the assignments below have to reach the container's object and not a copy.
    auto& settings = c.Resolve<platform::AppSettings>();
    settings.targetFrameRate = 60;
    settings.sleepTimeout = platform::AppSettings::kNeverSleep;
    settings.engineAnalytics = false;
    settings.deviceStatistics = false;
    settings.performanceReporting = false;
    c.Bind<COPPA>().AsSingle();
    // DeviceInfo takes the device services as a constructor argument, so a factory supplies them;
    // they are resolved when the factory runs, not here.
    c.BindInterfacesAndSelfTo<DeviceInfo>().FromMethod(
        [](Container& c) { return std::make_shared<DeviceInfo>(c.Resolve<platform::IDeviceServices>()); });
    c.BindInterfacesAndSelfTo<AppTimeCounterService>().FromNewComponentOnNewGameObject();
    c.Bind<IOSNativeReview>().AsSingle();
    c.BindInterfacesAndSelfTo<MobileTextInput, ITextInput>();
    InstallGraphicPlatform(c);
    c.Bind<PlatformsAtlasesHolder>().AsSingle().NonLazy();
}

void CommonSubmoduleInstaller::InstallSystemDialogs(Container& c) {
    // The desktop's native alert watches the back key every frame, so it is made at start.
    c.Bind<ISystemDialogService, AndroidSystemDialogService, platform::ITickable>().To<AndroidSystemDialogService>();
}

void CommonSubmoduleInstaller::InstallDebug(Container& c) {
    // Only the interfaces are listed, so users ask for IDebugService and not for DebugService. The
    // factory needs BuildInfo and EngineLog to be resolvable by the time it runs.
    c.Bind<IDebugService, platform::IInitializable, platform::IDisposable>()
        .To<DebugService>()
        .FromMethod([](Container& c) { return std::make_shared<DebugService>(c.Resolve<platform::BuildInfo>(), c.Resolve<platform::EngineLog>()); })
        .NonLazy();
}

void CommonSubmoduleInstaller::InstallGraphicPlatform(Container& c) { c.BindInterfacesAndSelfTo<GraphicPlatformController>().NonLazy(); }

}  // namespace framework
