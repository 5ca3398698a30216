/*
 * Builds the engine layer of one run from its options and takes it apart again.
 * MakePlatformServices fills one struct step by step, because later services are built on
 * references to earlier ones; at the first problem it returns a message and leaves the later
 * services null. Several services attach to the world or subscribe to its events, which drive them
 * once frames run. ShutdownPlatformServices accepts a partly filled struct and takes a non-null
 * world as the mark that there is something to undo.
 */
#include "app/PlatformServices.h"

#include <SDL.h>

#include <filesystem>

#include "framework/FileManager.h"
#include "framework/ServicesIds.h"
#include "platform/AppClock.h"
#include "platform/AudioBackendSdlMixer.h"
#include "platform/AudioMixer.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/HttpClientCurl.h"
#include "platform/Input.h"
#include "platform/ImGuiLayer.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/LocalNotifications.h"
#include "platform/Network.h"
#include "platform/PreferenceCommitSchedule.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/ScreenKeyboard.h"
#include "platform/SpriteCollections.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TweenEngine.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "video/ServerSettings.h"

namespace app {

namespace {
constexpr std::uint32_t kVirtualTimeSeed = 20261227;
}  // namespace

PlatformServices::PlatformServices() = default;
// The ordered shutdown runs first; the members it leaves are then destroyed in reverse order of
// declaration.
PlatformServices::~PlatformServices() { ShutdownPlatformServices(*this); }

std::optional<std::string> MakePlatformServices(PlatformServices& s, const AppOptions& options) {
    s.buildInfo.isDebugBuild = options.debugBuild.value_or(APP_DEFAULT_DEBUG_BUILD != 0);
    s.buildInfo.version = APP_VERSION;

    platform::AppPathOverrides overrides;
    if (options.dataDir) overrides.dataDir = *options.dataDir;
    if (options.configDir) overrides.configDir = *options.configDir;
    s.paths = platform::ComputeAppPaths(platform::ProcessEnvironment, overrides);
    // The persistent data folder always exists, as it does on the phone.
    std::error_code folderError;
    // This overload reports through the error code instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(s.paths.dataDir, folderError);
    if (folderError) return "cannot create the data folder " + s.paths.dataDir.string() + ": " + folderError.message();

    auto roots = platform::ResourceStore::BuildRoots();
    if (options.resourcesDir) roots.insert(roots.begin(), *options.resourcesDir);
    s.resources = std::make_unique<platform::ResourceStore>(roots);
    s.preferences = platform::OpenPreferenceStore(s.paths.PreferencesFile());
    // The values go in before the services below are made, and a key given twice ends with its
    // last value.
    for (const auto& [key, value] : options.preferences) s.preferences->SetInt(key, value);
    s.fileManager = std::make_unique<framework::FileManager>(s.paths.dataDir, *s.resources);

    // The callbacks here and below capture s by reference, so the struct must stay at its address
    // for as long as the world can call them.
    s.world = std::make_unique<platform::World>([&s](std::string_view error) { s.engineLog.Error(error); });
    auto& world = *s.world;
    s.appClock = std::make_unique<platform::AppClock>(world.GetTime());
    // On virtual time a frame takes no real time, so each pump gives a running transfer a millisecond of it.
    s.http = std::make_unique<platform::HttpClientCurl>(*s.appClock, platform::HttpClientSettings{.pumpWaitMilliseconds = options.virtualTime ? 1 : 0});
    // Transfers advance before the world's update, so what a pump completes is there for the same
    // frame. The callback uses s.http, so shutdown drops this subscription before the client.
    s.httpPump = world.BeforeUpdate.Subscribe([&s] { s.http->Pump(); });
    s.tweens = std::make_unique<platform::TweenEngine>();
    s.tweens->AttachTo(world);
    s.input = std::make_unique<platform::Input>(world);
    s.ui = std::make_unique<platform::InterfaceManager>(world, *s.input);
    s.injector = std::make_unique<platform::InputInjector>(*s.input);
    // A failure here does not stop the start: the flag makes PumpEvents return at once and keeps
    // shutdown from quitting a subsystem that was not initialised.
    s.sdlEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    s.network = std::make_unique<platform::Network>(*s.appClock);
    s.servers = std::make_unique<video::ServerSettings>(video::ServerSettings::FromResources(*s.resources));
    if (options.contentServer) s.servers->contentServer = *options.contentServer;
    if (options.gamesServer) s.servers->gamesServer = *options.gamesServer;
    if (options.offline) s.network->SetOnlineOverride(false);
    // Headless runs play no sound; on the virtual clock the pictures follow the app's time.
    s.videoPlayers = {.headless = options.headless, .followAppClock = options.virtualTime, .wake = &s.loopWake};
    if (options.language) s.languageOverride = platform::LanguageOverride{*options.language};
    s.fonts = std::make_unique<platform::Fonts>(*s.resources);
    s.sprites = std::make_unique<platform::SpriteCollections>(s.resources.get());
    auto opened = platform::Window::Open({.width = options.windowWidth,
                                          .height = options.windowHeight,
                                          .fullscreen = options.fullscreen,
                                          .headless = options.headless,
                                          .title = "Cartoon Club"});
    if (!opened.window) return "cannot open the window: " + opened.error;
    s.window = std::move(opened.window);
    s.window->Attach(world);
    s.renderer = std::make_unique<platform::RenderSystem>(*s.window, s.fonts.get(), s.sprites.get());
    s.gui = std::make_unique<platform::ImGuiLayer>(*s.input, *s.resources, s.window->Device());
    // The callback keeps a bare pointer to the GUI layer, so shutdown clears it before destroying
    // the layer.
    s.ui->SetPointerCapture([gui = s.gui.get()](platform::Vec2 pixel) { return gui->CapturesPointer(pixel); });

    platform::DeviceOptions deviceOptions;
    if (options.safeArea) {
        // For example, "0,40,0,20" insets the top by 40 pixels and the bottom by 20. Text that
        // does not parse ends the start, although the window is already open by then.
        deviceOptions.safeAreaInsets = platform::ParseSafeAreaInsets(*options.safeArea);
        if (!deviceOptions.safeAreaInsets) return "--safe-area takes four pixel insets L,T,R,B, not \"" + *options.safeArea + "\"";
    }
    if (options.deviceClass) deviceOptions.deviceClass = platform::ParseDeviceClass(*options.deviceClass);
    s.device = std::make_unique<platform::Device>(world.GetScreen(), deviceOptions);
    s.device->AttachTo(world, s.settings);
    s.audio = platform::AudioBackendSdlMixer::Open(&s.engineLog, options.headless);
    s.audio->AttachTo(world);
    s.mixer = platform::AudioMixer::CreateMasterMixer(*s.audio, &s.engineLog);
    s.keyboard = std::make_unique<platform::SdlScreenKeyboard>(*s.input);
    // A run on the virtual clock draws the same numbers every time, so a script meets the same screens.
    if (options.virtualTime) s.random.Seed(kVirtualTimeSeed);
    // The virtual wall clock starts at the present date and then moves with the frames, so a
    // reminder an hour away falls due after an hour of app time.
    if (options.virtualTime)
        s.wallClock = std::make_unique<platform::ClockDrivenWallClock>(s.virtualClock, std::chrono::system_clock::now());
    else
        s.wallClock = std::make_unique<platform::SystemWallClock>();
    s.notifications = std::make_unique<platform::DesktopLocalNotifications>(
        *s.wallClock, platform::DesktopNotificationPresenter("Cartoon Club", &s.engineLog));
    s.notifications->AttachTo(world);
    s.links = std::make_unique<framework::ServicesIds>(framework::ServicesIds::FromResources(*s.resources, s.buildInfo.packageId));
    s.urlOpener = std::make_unique<platform::UrlOpener>(platform::UrlOpener::SystemLauncher(), s.links->StoreWebPage, &s.engineLog);
    // The preference store commits what changed at the end of a frame, at most once a second.
    s.preferenceCommits = std::make_unique<platform::PreferenceCommitSchedule>(*s.preferences, *s.appClock);
    s.frameEnded = world.FrameEnded.Subscribe([&s] { s.preferenceCommits->FrameEnded(); });
    return std::nullopt;
}

// The world shuts down first, while the services its objects use still exist. The GUI layer and
// the renderer then go before the window they were built on, and the keyboard, injector and
// interface manager before the input.
void ShutdownPlatformServices(PlatformServices& s) {
    if (!s.world) return;
    s.world->Shutdown();
    s.httpPump.Reset();
    s.tweens.reset();
    s.notifications.reset();
    s.keyboard.reset();
    s.device.reset();
    if (s.ui) s.ui->SetPointerCapture({});
    s.gui.reset();
    s.renderer.reset();
    s.window.reset();
    s.injector.reset();
    s.ui.reset();
    s.input.reset();
    // Balances the successful SDL_InitSubSystem call, since SDL counts them per subsystem.
    if (s.sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s.sdlEvents = false;
    s.http.reset();  // drops what is still running, silently
    // The schedule commits at most once a second, so changes from the last moments, including
    // those made while the world shut down, would be lost without this commit.
    if (s.preferences) (void)s.preferences->Commit();
    // The raw log callback reads the world's time, and frameEnded is a subscription to the world's
    // own event, so both end before the world is destroyed.
    s.rawLog.Reset();
    s.frameEnded.Reset();
    s.world.reset();
    // The mixer was created over the audio backend and goes before it.
    s.mixer.reset();
    s.audio.reset();
}

}  // namespace app
