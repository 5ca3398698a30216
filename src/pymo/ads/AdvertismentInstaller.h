#pragma once
// Binds the app's ad facade (TFacade: AdvertismentController or a class derived from it) with the banner
// rotation and the sound switcher, each a single instance made at container start, and the consent store
// TConsent as IAskForConsent. It binds no master ad behaviour: the SDK's installer binds the mediation's, so
// the two work together. A composition that had bound another consent store unbinds it first.

#include <memory>
#include <type_traits>

#include "framework/IAskForConsent.h"
#include "platform/Container.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/World.h"
#include "pymo/ads/AdvertismentBannerController.h"
#include "pymo/ads/AdvertismentController.h"
#include "pymo/ads/AdvertismentSoundSwitcher.h"
#include "pymo/ads/BuildSettings.h"

namespace pymo::mediation {

template <class TFacade, class TConsent>
    requires std::is_base_of_v<AdvertismentController, TFacade> && std::is_base_of_v<framework::IAskForConsent, TConsent>
struct AdvertismentInstaller {
    static void Install(platform::Container& c) {
        if (!c.HasBinding(typeid(platform::MainThreadDispatcher)))
            c.Bind<platform::MainThreadDispatcher>().FromMethod(
                [](platform::Container& c) { return std::make_shared<platform::MainThreadDispatcher>(c.GetWorld()); });
        if (!c.HasBinding(typeid(pymo::BuildSettings)))
            c.Bind<pymo::BuildSettings>().FromMethod([](platform::Container&) { return std::make_shared<pymo::BuildSettings>(); });
        c.Bind<AdvertismentController, platform::IInitializable, platform::IDisposable>().template To<TFacade>().FromNewComponentOnNewGameObject().NonLazy();
        c.BindInterfacesAndSelfTo<AdvertismentBannerController>().NonLazy();
        c.BindInterfacesAndSelfTo<AdvertismentSoundSwitcher>().NonLazy();
        c.Bind<framework::IAskForConsent>().template To<TConsent>();
    }
};

}  // namespace pymo::mediation
