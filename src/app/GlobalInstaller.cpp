#include "app/GlobalInstaller.h"

#include "framework/DebugService.h"
#include "framework/LevelChanger.h"
#include "platform/AppSettings.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"

namespace app {

using platform::Container;

void GlobalInstaller::InstallCommonSubmodule(Container& c) {
    c.Bind<framework::IDebugService, platform::IInitializable, platform::IDisposable>()
        .To<framework::DebugService>()
        .FromMethod([](Container& c) {
            return std::make_shared<framework::DebugService>(c.Resolve<platform::BuildInfo>(), c.Resolve<platform::EngineLog>());
        })
        .NonLazy();
    auto& settings = c.Resolve<platform::AppSettings>();
    settings.targetFrameRate = 60;
    settings.sleepTimeout = platform::AppSettings::kNeverSleep;
    settings.engineAnalytics = false;
    settings.deviceStatistics = false;
    settings.performanceReporting = false;
}

void GlobalInstaller::InstallBindings(Container& c) {
    InstallCommonSubmodule(c);
    c.Bind<framework::LevelChanger>().AsSingle();
}

}  // namespace app
