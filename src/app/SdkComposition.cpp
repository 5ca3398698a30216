/*
 * Adds the SDK's bindings to a container that the root has already filled, and supplies the
 * developer button for the mediation test screen. Order matters: the settings are completed and
 * bound before PymoInstaller runs, and the root's analytics and consent bindings are removed
 * before the SDK's own are installed. The test screen is reached either at start, through an
 * option, or by way of the button's component.
 */
#include "app/SdkComposition.h"

#include <memory>

#include "app/AppOptions.h"
#include "framework/AskForConsent.h"
#include "framework/IAnalyticsService.h"
#include "framework/IAskForConsent.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "pymo/PymoInstaller.h"
#include "pymo/PymoServerSettings.h"
#include "pymo/ads/AdvertismentController.h"
#include "pymo/ads/AdvertismentInstaller.h"
#include "pymo/ads/MediationTestSuite.h"
#include "pymo/ads/MediationTestSuiteShowButton.h"
#include "pymo/analytics/AnalyticsInstallers.h"
#include "pymo/analytics/DeveloperLogAnalyticsService.h"
#include "scenes/CrosspromoCanvasTemplate.h"

namespace app {

namespace {

// Opens the mediation test screen once the project has started.
class AdsTestScreenOpener final : public platform::IInitializable {
public:
    // Has to run before Initialize, which uses screen_ without a null check.
    void Inject(platform::Container& c) { screen_ = &c.Resolve<pymo::mediation::MediationTestSuiteController>(); }
    void Initialize() override { screen_->Show(); }

private:
    pymo::mediation::MediationTestSuiteController* screen_ = nullptr;
};

}  // namespace

void SdkComposition::InstallBindings(platform::Container& c, const AppOptions& options) {
    // Needs ResourceStore to be bound already. An option that is given overwrites its own field
    // alone: with just configHost set, connectTo and caFile stay as the resources had them.
    auto settings = std::make_shared<pymo::PymoServerSettings>(pymo::PymoServerSettings::FromResources(c.Resolve<platform::ResourceStore>()));
    if (options.configHost) settings->configHost = *options.configHost;
    if (options.configConnect) settings->connectTo = *options.configConnect;
    if (options.configCa) settings->caFile = *options.configCa;
    c.Bind<pymo::PymoServerSettings>().To<pymo::PymoServerSettings>().FromInstance(settings);
    pymo::PymoInstaller::Install(c, scenes::kCrosspromoCanvasTemplate);

    // The SDK's own analytics back-end and consent store take the places of the root's no-op ones.
    c.Unbind<framework::IAnalyticsService>();
    pymo::analytics::AnalyticsInstaller::Install<pymo::analytics::DeveloperLogAnalyticsService>(c);
    pymo::analytics::AnalyticsAdvanceEventsInstaller::Install(c);
    c.Unbind<framework::IAskForConsent>();
    pymo::mediation::AdvertismentInstaller<pymo::mediation::AdvertismentController, framework::AskForConsent>::Install(c);
    if (options.adsTestScreen) c.BindInterfacesAndSelfTo<AdsTestScreenOpener>();
}

std::vector<framework::DebugActivationButtonPlace> SdkComposition::DeveloperButtons() {
    // Captures nothing; the container and the object arrive as arguments, so the returned list
    // stays usable after this call.
    return {{"MediationTestSuiteShowButton", true, [](platform::Container& c, platform::GameObject& object) {
                 c.InstantiateComponent<pymo::mediation::MediationTestSuiteShowButton>(object);
             }}};
}

}  // namespace app
