/*
 * Registers the services' classes with the container in four steps: the records' core, mediation,
 * cross-promotion and a last mediation step. The steps depend on one another's bindings, so the
 * classes should be resolved after Install has returned. Two choices are left to the caller:
 * server settings bound beforehand are kept, and the name of a canvas template decides whether the
 * cross-promotion has a view.
 */
#include "pymo/PymoInstaller.h"

#include "platform/Container.h"
#include "platform/ResourceStore.h"
#include "framework/ui/IParentalControlShowMode.h"
#include "framework/ui/ParentalControlShowMode.h"
#include "pymo/MonetizationController.h"
#include "pymo/PymoAnalyticsModulesSettings.h"
#include "pymo/PymoController.h"
#include "pymo/PymoDataHolder.h"
#include "pymo/PymoLoadersFactory.h"
#include "pymo/PymoServerSettings.h"
#include "pymo/PymoParentalControl.h"
#include "pymo/PymoWebLoader.h"
#include "pymo/YoutubeController.h"
#include "pymo/ads/MediationInstaller.h"
#include "pymo/ads/MediationTestSuite.h"
#include "pymo/ads/MediationTestSuiteTemplate.h"
#include "pymo/crosspromo/BigIconController.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"
#include "framework/BackButtonController.h"
#include "framework/IBackButtonListiner.h"

namespace pymo {

void PymoInstaller::Install(platform::Container& container, const std::string& crosspromoCanvasTemplate) {
    InstallPymo(container);
    InstallMediation(container);
    InstallCrosspromo(container, crosspromoCanvasTemplate);
    mediation::MediationInstaller::InstallAmt(container);
}

// Binds the data holder and its controller, but not the loaders factory that the controller
// resolves in its Inject; InstallMediation adds that one, so this step is not enough alone.
void PymoInstaller::InstallPymo(platform::Container& c) {
    // A composition that names no servers gets the shipped settings.
    if (!c.HasBinding(typeid(PymoServerSettings)))
        c.Bind<PymoServerSettings>().FromMethod([](platform::Container& c) {
            // Uses the container handed to the lambda, which hides the outer `c`; nothing is
            // captured, so the binding does not depend on this call's variables.
            return std::make_shared<PymoServerSettings>(PymoServerSettings::FromResources(c.Resolve<platform::ResourceStore>()));
        });
    c.Bind<PymoDataHolder>().AsSingle();
    c.Bind<PymoWebLoader>().FromNewComponentOnNewGameObject();
    // Bound under its interfaces too, so that it can be found as an IInitializable and have its
    // Initialize run.
    c.BindInterfacesAndSelfTo<PymoController>().FromNewComponentOnNewGameObject().WithExecutionOrder(PymoController::kExecutionOrder);
    c.Bind<IAnalyticsModulesSettings>().To<PymoAnalyticsModulesSettings>();
    SocialInstaller::Install(c);
    MonetizationInstaller::Install(c);
    // Cross-promotion clicks ask the gate's question in the cross-promotion canvas.
    c.Bind<framework::IParentalControlShowMode>().To<PymoParentalControl>().WithId(framework::ParentalControlShowMode::Pymo);
}

void PymoInstaller::InstallMediation(platform::Container& c) {
    mediation::MediationInstaller::Install(c);
    c.Bind<PymoLoadersFactory>().AsSingle();
    // Registered before the binding below, which refers to the template by name.
    mediation::RegisterMediationTestSuiteTemplate(c.GetWorld());
    c.BindInterfacesAndSelfTo<mediation::MediationTestSuiteController>().FromComponentInNewPrefab(std::string(mediation::kMediationTestSuiteTemplate));
}

void PymoInstaller::InstallCrosspromo(platform::Container& c, const std::string& canvasTemplate) {
    c.BindInterfacesAndSelfTo<crosspromo::CrosspromoController>().FromNewComponentOnNewGameObject();
    c.BindInterfacesAndSelfTo<crosspromo::CrosspromoLoadManager>().FromNewComponentOnNewGameObject();
    // Without a template the units work but show nothing.
    if (!canvasTemplate.empty()) {
        // Without this binding PymoParentalControl finds no canvas, and its Show does nothing.
        c.Bind<crosspromo::CrosspromoAdsViewController>().FromComponentInNewPrefab(canvasTemplate);
        // Bound with an id, which tells this listener apart from others bound to the same
        // interface.
        c.Bind<framework::IBackButtonListiner>()
            .To<crosspromo::CrosspromoBackButtonListener>()
            .WithId(std::string(framework::BackButtonController::CrosspromoAdViewId));
    }
    // Bound with or without a template, unlike the view above.
    c.Bind<crosspromo::BigIconController>().AsSingle();
}

}  // namespace pymo
