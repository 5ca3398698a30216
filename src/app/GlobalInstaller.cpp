#include "app/GlobalInstaller.h"

#include "framework/AndroidSystemDialogService.h"
#include "framework/AppTimeCounterService.h"
#include "framework/COPPA.h"
#include "framework/DebugService.h"
#include "framework/DummyAnalyticsService.h"
#include "framework/GraphicPlatformController.h"
#include "framework/PlatformsAtlasesHolder.h"
#include "framework/WithOutConsent.h"
#include "framework/DeviceInfo.h"
#include "framework/FileDownloader.h"
#include "framework/GoogleSheetsLocalizationController.h"
#include "framework/InternetConnection.h"
#include "framework/LevelChanger.h"
#include "framework/ui/CommonPopupInstaller.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/ParentalControlInstaller.h"
#include "framework/ui/ParentalControlSettings.h"
#include "framework/ui/PopupManager.h"
#include "scenes/PopupTemplates.h"
#include "video/CrossPromoController.h"
#include "video/MainMenuConfig.h"
#include "video/VideoClassesInstaller.h"
#include "framework/SoundManager.h"
#include "framework/SoundSavedSettings.h"
#include "framework/VoiceManager.h"
#include "platform/AppSettings.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/Device.h"
#include "platform/EngineLog.h"
#include "platform/Random.h"
#include "scenes/ServiceTemplates.h"

namespace app {

using platform::Container;

void GlobalInstaller::InstallCommonSubmodule(Container& c) {
    // The desktop's native alert watches the back key every frame, so it is made at start.
    c.Bind<framework::ISystemDialogService, framework::AndroidSystemDialogService, platform::ITickable>()
        .To<framework::AndroidSystemDialogService>();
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
    c.Bind<framework::COPPA>().AsSingle();
    c.BindInterfacesAndSelfTo<framework::DeviceInfo>().FromMethod(
        [](Container& c) { return std::make_shared<framework::DeviceInfo>(c.Resolve<platform::IDeviceServices>()); });
    c.BindInterfacesAndSelfTo<framework::AppTimeCounterService>().FromNewComponentOnNewGameObject();
    c.BindInterfacesAndSelfTo<framework::GraphicPlatformController>().NonLazy();
    c.Bind<framework::PlatformsAtlasesHolder>().AsSingle().NonLazy();
}

void GlobalInstaller::InstallBindings(Container& c) {
    InstallCommonSubmodule(c);
    c.Bind<framework::IInternetConnection>().To<framework::InternetConnection>().NonLazy();
    framework::ParentalControlInstaller<framework::NumericParentalControl>::Install(c);
    // Every way out of the app asks the gate's question first in this configuration.
    c.Bind<framework::ParentalControlSettings>().FromMethod([](Container&) { return std::make_shared<framework::ParentalControlSettings>(); });
    c.BindInterfacesAndSelfTo<framework::SoundSavedSettings>();
    c.Bind<framework::SoundManager, framework::IUiSounds>().To<framework::SoundManager>().FromNewComponentOnNewGameObject();
    c.BindInterfacesAndSelfTo<framework::VoiceManager>();
    // Under the interface alone: the container never calls its initialise hook.
    c.Bind<framework::ILocalizationController>().To<framework::GoogleSheetsLocalizationController>().NonLazy();
    c.Bind<framework::LevelChanger>().AsSingle();
    c.Bind<framework::IFileDownloader>().To<framework::FileDownloader>().FromComponentInNewPrefab(scenes::kFileDownloaderTemplate);
    c.BindInterfacesAndSelfTo<framework::DummyAnalyticsService, framework::IAnalyticsService, framework::IVersionHolder>();
    c.Bind<framework::PopupManager>().FromComponentInNewPrefab(std::string(scenes::kPopupCameraTemplate));
    video::VideoClassesInstaller::Install(c);
    c.Bind<video::MainMenuConfig>().FromNewComponentOnNewGameObject().NonLazy();
    c.Bind<framework::Dialog>().AsSingle();
    // The project context carries the popup installer, so popups open in every scene.
    framework::CommonPopupInstaller::InstallBindings(c);
    c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
    c.Bind<framework::IAskForConsent>().To<framework::WithOutConsent>();
}

}  // namespace app
