/*
 * Fills the project container in two stages: first the engine objects that already exist in
 * PlatformServices, then the app's global services, which can resolve those objects. In release
 * builds it finally connects the debug service's raw lines to the engine log.
 */
#include "app/ProjectBindings.h"

#include <fmt/format.h>

#include "app/GlobalInstaller.h"
#include "app/PlatformServices.h"
#include "framework/FileManager.h"
#include "framework/IDebugService.h"
#include "framework/ServicesIds.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/ImGuiLayer.h"
#include "platform/AudioBackend.h"
#include "platform/AudioMixer.h"
#include "platform/Container.h"
#include "platform/RenderSystem.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/HttpClientCurl.h"
#include "platform/Input.h"
#include "platform/InterfaceManager.h"
#include "platform/LocalNotifications.h"
#include "platform/Network.h"
#include "platform/PreferenceStore.h"
#include "platform/ResourceStore.h"
#include "platform/ScreenKeyboard.h"
#include "platform/SpriteCollections.h"
#include "platform/TweenEngine.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "video/ServerSettings.h"

namespace app {

// Needs a struct that MakePlatformServices has filled successfully, since nearly every pointer is
// dereferenced unchecked. The struct must also outlive the container's use of these bindings.
void BindProject(platform::Container& c, PlatformServices& s) {
    c.BindInstance(*s.world);
    c.BindInstance(s.engineLog);
    c.BindInstance(s.buildInfo);
    c.BindInstance(s.paths);
    c.BindInstance(s.settings);
    c.BindInstance(s.lifetime);
    c.BindInstance(s.videoPlayers);
    c.BindInstance(*s.resources);
    // The longer form registers the object under its interface, so that users ask for the
    // interface and not for the concrete class.
    c.Bind<platform::IPreferenceStore>().To<platform::IPreferenceStore>().FromInstance(*s.preferences);
    c.BindInstance(*s.fileManager);
    c.BindInstance(s.random);
    c.BindInstance(s.world->GetTime());
    c.BindInstance(s.world->GetScheduler());
    c.BindInstance(s.world->GetScreen());
    c.BindInstance(*s.tweens);
    c.BindInstance(*s.network);
    c.BindInstance(*s.servers);
    c.Bind<platform::IAudioBackend>().To<platform::IAudioBackend>().FromInstance(*s.audio);
    c.BindInstance(*s.mixer);
    c.Bind<platform::IDeviceServices>().To<platform::IDeviceServices>().FromInstance(*s.device);
    c.BindInstance(*s.fonts);
    c.BindInstance(*s.sprites);
    c.BindInstance(*s.window);
    c.BindInstance(*s.renderer);
    if (s.gui) c.Bind<platform::IImmediateGui>().To<platform::IImmediateGui>().FromInstance(*s.gui);
    // Bound only when the command line names a language, so whoever asks for it must allow for its
    // absence.
    if (s.languageOverride) c.BindInstance(*s.languageOverride);
    c.BindInstance(*s.input);
    c.BindInstance(*s.ui);
    // The factory takes the interface manager from the container when it is run, not while this
    // line binds it.
    c.Bind<framework::InputBlockManager>().FromMethod(
        [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
    c.Bind<platform::IHttpClient>().To<platform::IHttpClient>().FromInstance(*s.http);
    c.Bind<platform::IScreenKeyboard>().To<platform::IScreenKeyboard>().FromInstance(*s.keyboard);
    c.Bind<platform::IWallClock>().To<platform::IWallClock>().FromInstance(*s.wallClock);
    c.Bind<platform::ILocalNotifications>().To<platform::ILocalNotifications>().FromInstance(*s.notifications);
    c.BindInstance(*s.links);
    c.BindInstance(*s.urlOpener);

    // Must come before the block below, which resolves a debug service that none of the bindings
    // above provide.
    GlobalInstaller::InstallBindings(c);

    if (!s.buildInfo.isDebugBuild) {
        // A line "ready" at 12.3456 s is logged as "[12.346] ready". The subscription is kept in s
        // because the callback reads s.world, and shutdown has to end it before the world goes.
        s.rawLog = c.Resolve<framework::IDebugService>().OnRawLog().Subscribe([&s](const std::string& line) {
            s.engineLog.Info(fmt::format("[{:.3f}] {}", s.world->GetTime().TimeSinceStart(), line));
        });
    }
}

}  // namespace app
