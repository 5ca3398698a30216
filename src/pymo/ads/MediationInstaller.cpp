/*
 * Registers the mediation's services in the container and adds defaults where the composition has
 * bound nothing. Install looks at the bindings that exist when it runs, so a composition's own
 * dispatcher, ad settings or ad backend must be bound before it is called.
 */
#include "pymo/ads/MediationInstaller.h"

#include "platform/Container.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/World.h"
#include "pymo/ads/AdapterVersionHolders.h"
#include "pymo/ads/BuildSettings.h"
#include "pymo/ads/MediationAdBehavior.h"
#include "pymo/ads/MediationClasses.h"
#include "pymo/ads/MediationController.h"
#include "pymo/ads/MediationFactory.h"
#include "pymo/ads/MediationManualLoader.h"
#include "pymo/ads/NativeAdsService.h"
#include "pymo/ads/sdk/AdUnitNetSdk.h"
#include "pymo/ads/sdk/BlockNetSdk.h"
#include "pymo/ads/sdk/FakeAdBackend.h"
#include "pymo/ads/sdk/InstanceNetSdk.h"
#include "pymo/ads/sdk/PlacementNetSdk.h"

namespace pymo::mediation {

using platform::Container;

void MediationInstaller::Install(Container& c) {
    if (!c.HasBinding(typeid(platform::MainThreadDispatcher)))
        c.Bind<platform::MainThreadDispatcher>().FromMethod(
            [](Container& c) { return std::make_shared<platform::MainThreadDispatcher>(c.GetWorld()); });
    if (!c.HasBinding(typeid(pymo::BuildSettings)))
        c.Bind<pymo::BuildSettings>().FromMethod([](Container&) { return std::make_shared<pymo::BuildSettings>(); });
    // The backend's binding stands for the whole set of libraries: a composition that binds its
    // own backend must also bind the four libraries, since none of them is added then.
    if (!c.HasBinding(typeid(adsdk::FakeAdBackend))) InstallNetworkLibraries(c);

    c.BindInterfacesAndSelfTo<MediationController>().FromNewComponentOnNewGameObject();
    c.BindInterfacesAndSelfTo<MediationFactory, IAdvertismentVersionHolder>();
    c.BindInterfacesAndSelfTo<MediationAdBehavior, IAdBehavior>().FromNewComponentOnNewGameObject().NonLazy();
    c.BindInterfacesAndSelfTo<MediationManualLoader>();
}

void MediationInstaller::InstallAmt(Container& c) {
    const auto* native = MediationClasses::FindNativeAdsService("PYMO.Mediation.AmtNativeAdsService");
    if (!native) return;
    // The lambda copies the creator itself, so it does not depend on the registry entry when the
    // service is made later.
    c.Bind<INativeAdsService>().FromMethod([create = native->Create](Container&) { return create(); });
}

void MediationInstaller::InstallNetworkLibraries(Container& c) {
    // The backend takes the dispatcher from the container when it is made. Install sees to that
    // binding; a direct caller of this method must provide it.
    c.Bind<adsdk::FakeAdBackend>().FromMethod([](Container& c) {
        return std::make_shared<adsdk::FakeAdBackend>(c.GetWorld(), c.Resolve<platform::MainThreadDispatcher>());
    });
    // This library and the three below resolve the same backend type, so replacing that one
    // binding changes what they all run on.
    c.Bind<adsdk::adunitnet::MobileAds>().FromMethod(
        [](Container& c) { return std::make_shared<adsdk::adunitnet::MobileAds>(c.Resolve<adsdk::FakeAdBackend>()); });
    c.Bind<adsdk::blocknet::BlockNetAds>().FromMethod(
        [](Container& c) { return std::make_shared<adsdk::blocknet::BlockNetAds>(c.Resolve<adsdk::FakeAdBackend>()); });
    c.Bind<adsdk::placementnet::PlacementNetAds>().FromMethod(
        [](Container& c) { return std::make_shared<adsdk::placementnet::PlacementNetAds>(c.Resolve<adsdk::FakeAdBackend>()); });
    c.Bind<adsdk::instancenet::InstanceNetAds>().FromMethod(
        [](Container& c) { return std::make_shared<adsdk::instancenet::InstanceNetAds>(c.Resolve<adsdk::FakeAdBackend>()); });
}

}  // namespace pymo::mediation
