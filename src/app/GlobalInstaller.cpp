#include "app/GlobalInstaller.h"

#include "framework/BuildSettings.h"
#include "framework/CommonSubmoduleInstaller.h"
#include "framework/DummyAnalyticsService.h"
#include "framework/FeedbackInstaller.h"
#include "framework/FileDownloader.h"
#include "framework/GoogleSheetsLocalizationController.h"
#include "framework/InternetConnection.h"
#include "framework/InternetConnectionInstaller.h"
#include "framework/LevelChanger.h"
#include "framework/LocalPushNotificationInstaller.h"
#include "framework/LocalizationInstaller.h"
#include "framework/RateController.h"
#include "framework/SoundInstaller.h"
#include "framework/WithOutConsent.h"
#include "framework/devtools/CheatPanel.h"
#include "framework/ui/CommonPopupInstaller.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/NumericParentalControl.h"
#include "framework/ui/ParentalControlInstaller.h"
#include "framework/ui/ParentalControlSettings.h"
#include "framework/ui/PopupManager.h"
#include "platform/Container.h"
#include "platform/Random.h"
#include "scenes/PopupTemplates.h"
#include "scenes/ServiceTemplates.h"
#include "video/CrossPromoController.h"
#include "video/MainMenuConfig.h"
#include "video/VideoClassesInstaller.h"

namespace app {

using platform::Container;

void GlobalInstaller::InstallBindings(Container& c) {
    // This build's constant settings: Freemium, no ads, everything unlocked.
    c.Bind<framework::BuildSettings>().FromMethod([](Container&) { return std::make_shared<framework::BuildSettings>(); });
    framework::CommonSubmoduleInstaller::InstallBindings(c);
    framework::InternetConnectionInstaller<framework::InternetConnection>::InstallBindings(c);
    framework::ParentalControlInstaller<framework::NumericParentalControl>::Install(c);
    // Every way out of the app asks the gate's question first in this configuration.
    c.Bind<framework::ParentalControlSettings>().FromMethod([](Container&) { return std::make_shared<framework::ParentalControlSettings>(); });
    framework::SoundInstaller::InstallBindings(c);
    framework::LocalizationInstaller<framework::GoogleSheetsLocalizationController>::InstallBindings(c);
    c.Bind<framework::LevelChanger>().AsSingle();
    c.Bind<framework::IFileDownloader>().To<framework::FileDownloader>().FromComponentInNewPrefab(scenes::kFileDownloaderTemplate);
    c.BindInterfacesAndSelfTo<framework::DummyAnalyticsService, framework::IAnalyticsService, framework::IVersionHolder>();
    c.Bind<framework::PopupManager>().FromComponentInNewPrefab(std::string(scenes::kPopupCameraTemplate));
    video::VideoClassesInstaller::Install(c);
    c.Bind<video::MainMenuConfig>().FromNewComponentOnNewGameObject().NonLazy();
    c.Bind<framework::Dialog>().AsSingle();
    framework::FeedbackInstaller<framework::FeedbackController, framework::FeedbackRequestChecker>::InstallBindings(c);
    framework::LocalPushNotificationInstaller<framework::PushController, framework::PushRequestChecker>::InstallBindings(c);
    // The debug builds' overlay, on its own object, made at start; in release builds it stays idle.
    c.BindInterfacesAndSelfTo<framework::CheatPanel>().FromNewComponentOnNewGameObject().NonLazy();
    // The store's in-app review flow is not used: rating opens the store page.
    framework::RateInstaller::Install(c, false);
    // The project context carries the popup installer, so popups open in every scene.
    framework::CommonPopupInstaller::InstallBindings(c);
    c.Bind<video::CrossPromoController>().FromNewComponentOnNewGameObject().NonLazy();
    c.Bind<framework::IAskForConsent>().To<framework::WithOutConsent>();
}

}  // namespace app
