#include "app/SdkComposition.h"

#include <memory>

#include "app/AppOptions.h"
#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "pymo/PymoInstaller.h"
#include "pymo/PymoServerSettings.h"
#include "scenes/CrosspromoCanvasTemplate.h"

namespace app {

void SdkComposition::InstallBindings(platform::Container& c, const AppOptions& options) {
    auto settings = std::make_shared<pymo::PymoServerSettings>(pymo::PymoServerSettings::FromResources(c.Resolve<platform::ResourceStore>()));
    if (options.configHost) settings->configHost = *options.configHost;
    if (options.configConnect) settings->connectTo = *options.configConnect;
    if (options.configCa) settings->caFile = *options.configCa;
    c.Bind<pymo::PymoServerSettings>().To<pymo::PymoServerSettings>().FromInstance(settings);
    pymo::PymoInstaller::Install(c, scenes::kCrosspromoCanvasTemplate);
}

}  // namespace app
