#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "platform/AppPaths.h"
#include "platform/AppSettings.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"
#include "platform/EngineLog.h"
#include "platform/Event.h"
#include "platform/Locale.h"
#include "platform/LoopWake.h"
#include "platform/Random.h"
#include "platform/VideoPlayer.h"

namespace platform {
class AppClock;
class AudioMixer;
class Device;
class Fonts;
class HttpClientCurl;
class ImGuiLayer;
class IAudioBackend;
class Input;
class InputInjector;
class InterfaceManager;
class DesktopLocalNotifications;
class IScreenKeyboard;
class IWallClock;
class IPreferenceStore;
class PreferenceCommitSchedule;
class Network;
class UrlOpener;
class RenderSystem;
class ResourceStore;
class SpriteCollections;
class TweenEngine;
class Window;
class World;
}  // namespace platform
namespace framework {
class FileManager;
struct ServicesIds;
}
namespace video {
struct ServerSettings;
}

namespace app {

// The engine layer of one run of the app: made in dependency order by MakePlatformServices, torn down in
// reverse by ShutdownPlatformServices.
struct PlatformServices {
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    platform::EngineLog engineLog;
    platform::BuildInfo buildInfo;
    platform::AppPaths paths;
    platform::AppSettings settings;
    platform::AppLifetime lifetime;
    // Cut short by a player opening its source (from mpv's threads); outlives the world and its players.
    platform::LoopWake loopWake;
    platform::VideoPlayerOptions videoPlayers;
    std::unique_ptr<platform::ResourceStore> resources;
    std::unique_ptr<platform::IPreferenceStore> preferences;
    std::unique_ptr<framework::FileManager> fileManager;
    platform::Random random;
    platform::RealClock realClock;
    platform::VirtualClock virtualClock;
    // Made before the world and destroyed after it: sound players hold their channels.
    std::unique_ptr<platform::IAudioBackend> audio;
    std::unique_ptr<platform::AudioMixer> mixer;
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::AppClock> appClock;
    std::unique_ptr<platform::PreferenceCommitSchedule> preferenceCommits;
    std::unique_ptr<platform::HttpClientCurl> http;
    std::unique_ptr<platform::TweenEngine> tweens;
    std::unique_ptr<platform::Input> input;
    std::unique_ptr<platform::InterfaceManager> ui;
    std::unique_ptr<platform::InputInjector> injector;
    std::unique_ptr<platform::Network> network;
    std::unique_ptr<video::ServerSettings> servers;
    std::unique_ptr<platform::Device> device;
    std::unique_ptr<platform::Fonts> fonts;
    std::unique_ptr<platform::SpriteCollections> sprites;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    // The immediate-mode GUI pass of the developer tools, drawn over the cameras' frame.
    std::unique_ptr<platform::ImGuiLayer> gui;
    // The phone's outward facilities: the on-screen keyboard, local reminders on the wall clock, and the
    // opener of outbound addresses with the app's addresses.
    std::unique_ptr<platform::IScreenKeyboard> keyboard;
    std::unique_ptr<platform::IWallClock> wallClock;
    std::unique_ptr<platform::DesktopLocalNotifications> notifications;
    std::unique_ptr<framework::ServicesIds> links;
    std::unique_ptr<platform::UrlOpener> urlOpener;
    std::optional<platform::LanguageOverride> languageOverride;
    bool sdlEvents = false;
    platform::Subscription httpPump;
    platform::Subscription frameEnded;
    platform::Subscription rawLog;
};

// Makes every platform service the options ask for; a message when the app cannot start (no data folder,
// no window, a malformed option).
[[nodiscard]] std::optional<std::string> MakePlatformServices(PlatformServices& services, const AppOptions& options);

// Ends the world, then the services, in the reverse of their making. Safe to call twice.
void ShutdownPlatformServices(PlatformServices& services);

}  // namespace app
