#include "app/Application.h"

#include <SDL.h>

#include <charconv>
#include <filesystem>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "app/GlobalInstaller.h"
#include "app/SdkComposition.h"
#include "app/ScriptInputCommands.h"
#include "app/ScriptRunner.h"
#include "framework/AndroidSystemDialogService.h"
#include "framework/FileManager.h"
#include "framework/IDebugService.h"
#include "framework/ILocalizationController.h"
#include "framework/ui/InputBlockManager.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/AppSettings.h"
#include "platform/AudioBackendSdlMixer.h"
#include "platform/AudioMixer.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"
#include "platform/EngineLog.h"
#include "platform/HttpClientCurl.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Locale.h"
#include "platform/Network.h"
#include "platform/RenderSystem.h"
#include "platform/Screenshot.h"
#include "platform/SpriteCollections.h"
#include "platform/Window.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/ResourceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "video/ServerSettings.h"

namespace app {

struct Application::Services {
    platform::EngineLog engineLog;
    platform::BuildInfo buildInfo;
    platform::AppPaths paths;
    platform::AppSettings settings;
    platform::AppLifetime lifetime;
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
    std::optional<platform::LanguageOverride> languageOverride;
    std::optional<std::string> screenshotRequest;
    // expect-screenshot: the reference to compare this frame with, then the verdict ("" when alike).
    std::optional<std::filesystem::path> compareRequest;
    std::optional<std::string> compareVerdict;
    bool sdlEvents = false;
    bool paused = false;
    platform::Subscription httpPump;
    std::unique_ptr<ScriptRunner> script;
    platform::Subscription rawLog;
    platform::Subscription scriptLog;
    std::vector<std::string> developerLines;  // kept for the script's expect-log
    std::vector<std::string> engineLines;     // and expect-engine-log
    platform::Subscription engineLogCopy;
    platform::Subscription frameEnded;
    int exitCode = 0;
};

Application::Application(AppOptions options) : options_(std::move(options)), services_(std::make_unique<Services>()) {}

Application::~Application() { Stop(); }

bool Application::Start() {
    auto& s = *services_;
    s.buildInfo.isDebugBuild = options_.debugBuild.value_or(APP_DEFAULT_DEBUG_BUILD != 0);
    s.buildInfo.version = APP_VERSION;

    platform::AppPathOverrides overrides;
    if (options_.dataDir) overrides.dataDir = *options_.dataDir;
    if (options_.configDir) overrides.configDir = *options_.configDir;
    s.paths = platform::ComputeAppPaths(platform::ProcessEnvironment, overrides);
    // The persistent data folder always exists, as it does on the phone.
    std::error_code folderError;
    std::filesystem::create_directories(s.paths.dataDir, folderError);
    if (folderError) {
        s.engineLog.Error("cannot create the data folder " + s.paths.dataDir.string() + ": " + folderError.message());
        return false;
    }

    auto roots = platform::ResourceStore::BuildRoots();
    if (options_.resourcesDir) roots.insert(roots.begin(), *options_.resourcesDir);
    s.resources = std::make_unique<platform::ResourceStore>(roots);
    s.preferences = platform::OpenPreferenceStore(s.paths.PreferencesFile());
    s.fileManager = std::make_unique<framework::FileManager>(s.paths.dataDir, *s.resources);

    s.world = std::make_unique<platform::World>([&s](std::string_view error) { s.engineLog.Error(error); });
    auto& world = *s.world;
    s.appClock = std::make_unique<platform::AppClock>(world.GetTime());
    s.http = std::make_unique<platform::HttpClientCurl>(*s.appClock);
    s.httpPump = world.BeforeUpdate.Subscribe([&s] { s.http->Pump(); });
    s.tweens = std::make_unique<platform::TweenEngine>();
    s.tweens->AttachTo(world);
    s.input = std::make_unique<platform::Input>(world);
    s.ui = std::make_unique<platform::InterfaceManager>(world, *s.input);
    s.injector = std::make_unique<platform::InputInjector>(*s.input);
    s.sdlEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    s.network = std::make_unique<platform::Network>(*s.appClock);
    s.servers = std::make_unique<video::ServerSettings>(video::ServerSettings::FromResources(*s.resources));
    if (options_.contentServer) s.servers->contentServer = *options_.contentServer;
    if (options_.gamesServer) s.servers->gamesServer = *options_.gamesServer;
    if (options_.offline) s.network->SetOnlineOverride(false);
    if (options_.language) s.languageOverride = platform::LanguageOverride{*options_.language};
    s.fonts = std::make_unique<platform::Fonts>(*s.resources);
    s.sprites = std::make_unique<platform::SpriteCollections>(s.resources.get());
    auto opened = platform::Window::Open({.width = options_.windowWidth,
                                          .height = options_.windowHeight,
                                          .fullscreen = options_.fullscreen,
                                          .headless = options_.headless,
                                          .title = "Cartoon Club"});
    if (!opened.window) {
        s.engineLog.Error("cannot open the window: " + opened.error);
        return false;
    }
    s.window = std::move(opened.window);
    s.window->Attach(world);
    s.renderer = std::make_unique<platform::RenderSystem>(*s.window, s.fonts.get(), s.sprites.get());

    platform::DeviceOptions deviceOptions;
    if (options_.safeArea) {
        deviceOptions.safeAreaInsets = platform::ParseSafeAreaInsets(*options_.safeArea);
        if (!deviceOptions.safeAreaInsets) {
            s.engineLog.Error("--safe-area takes four pixel insets L,T,R,B, not \"" + *options_.safeArea + "\"");
            return false;
        }
    }
    if (options_.deviceClass) deviceOptions.deviceClass = platform::ParseDeviceClass(*options_.deviceClass);
    s.device = std::make_unique<platform::Device>(world.GetScreen(), deviceOptions);
    s.device->AttachTo(world, s.settings);
    s.audio = platform::AudioBackendSdlMixer::Open(&s.engineLog);
    s.audio->AttachTo(world);
    s.mixer = platform::AudioMixer::CreateMasterMixer(*s.audio, &s.engineLog);
    // The preference store commits what the frame wrote once, at its end.
    s.frameEnded = world.FrameEnded.Subscribe([&s] { (void)s.preferences->Commit(); });

    scenes::RegisterAll(world);
    world.SetProjectInstaller([this, &s](platform::Container& c) {
        c.BindInstance(*s.world);
        c.BindInstance(s.engineLog);
        c.BindInstance(s.buildInfo);
        c.BindInstance(s.paths);
        c.BindInstance(s.settings);
        c.BindInstance(s.lifetime);
        c.BindInstance(*s.resources);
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
        if (s.languageOverride) c.BindInstance(*s.languageOverride);
        c.BindInstance(*s.input);
        c.BindInstance(*s.ui);
        c.Bind<framework::InputBlockManager>().FromMethod(
            [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
        c.Bind<platform::IHttpClient>().To<platform::IHttpClient>().FromInstance(*s.http);
        GlobalInstaller::InstallBindings(c);
        if (options_.withSdk) SdkComposition::InstallBindings(c, options_);
        if (s.script) {
            s.scriptLog = c.Resolve<framework::IDebugService>().OnRawLog().Subscribe(
                [&s](const std::string& line) { s.developerLines.push_back(line); });
        }
        // Release builds write nothing to the engine log through the developer log; the app still keeps a
        // time-stamped copy of it on standard error, which is what the tests and a developer read.
        if (!s.buildInfo.isDebugBuild) {
            auto& debug = c.Resolve<framework::IDebugService>();
            s.rawLog = debug.OnRawLog().Subscribe([&s](const std::string& line) {
                s.engineLog.Info(fmt::format("[{:.3f}] {}", s.world->GetTime().TimeSinceStart(), line));
            });
        }
    });

    if (options_.script) {
        s.script = std::make_unique<ScriptRunner>(world);
        RegisterInputCommands(*s.script, world, *s.ui, *s.injector);
        RegisterAppCommands(*s.script);
        s.engineLogCopy = s.engineLog.OnMessage.Subscribe(
            [&s](platform::LogLevel, const std::string& line) { s.engineLines.push_back(line); });
        s.script->Register("expect-engine-log", 1, 1, [&s](const std::vector<std::string>& args, double) {
            for (auto& line : s.engineLines)
                if (line.find(args[0]) != std::string::npos) return ScriptRunner::Outcome::Done();
            return ScriptRunner::Outcome::Fail("no engine log line contains \"" + args[0] + "\"");
        });
        s.script->Register("wait-log", 1, 2, [&s](const std::vector<std::string>& args, double elapsed) {
            const double timeout = args.size() > 1 ? std::atof(args[1].c_str()) : 30.0;
            for (auto& line : s.developerLines)
                if (line.find(args[0]) != std::string::npos) return ScriptRunner::Outcome::Done();
            if (elapsed > timeout) return ScriptRunner::Outcome::Fail(fmt::format("no developer log line contains \"{}\" after {:g} s", args[0], timeout));
            return ScriptRunner::Outcome::Pending();
        });
        s.script->Register("expect-log", 1, 1, [&s](const std::vector<std::string>& args, double) {
            for (auto& line : s.developerLines)
                if (line.find(args[0]) != std::string::npos) return ScriptRunner::Outcome::Done();
            return ScriptRunner::Outcome::Fail("no developer log line contains \"" + args[0] + "\"");
        });
        if (auto error = s.script->Load(*options_.script)) {
            s.engineLog.Error(*error);
            return false;
        }
    }

    s.engineLog.Info(fmt::format("starting: data folder {}, preferences {}, {} build", s.paths.dataDir.string(),
                                 s.paths.PreferencesFile().string(), s.buildInfo.isDebugBuild ? "debug" : "release"));
    if (!world.LoadScene(options_.startScene.value_or("Logo"))) return false;
    try {
        world.ProcessPendingSceneLoad();
    } catch (const std::exception& e) {
        s.engineLog.Error(fmt::format("start-up failed: {}", e.what()));
        return false;
    }
    if (auto* language = world.ProjectContainer().TryResolve<framework::ILocalizationController>())
        s.engineLog.Info(fmt::format("language \"{}\" (sent to servers as \"{}\")", language->CurrentLanguageCode(),
                                     language->CurrentRawLanguageCode()));
    return true;
}

void Application::RegisterAppCommands(ScriptRunner& runner) {
    auto& s = *services_;
    runner.Register("screenshot", 1, 1, [&s](const std::vector<std::string>& args, double) {
        // Taken after this frame is drawn.
        s.screenshotRequest = args[0];
        return ScriptRunner::Outcome::Done();
    });
    runner.Register("expect-screenshot", 1, 1, [&s, &runner](const std::vector<std::string>& args, double elapsed) {
        if (elapsed == 0) {
            s.compareRequest = runner.Resolve(args[0]);
            s.compareVerdict.reset();
            return ScriptRunner::Outcome::Pending();
        }
        if (!s.compareVerdict) return ScriptRunner::Outcome::Pending();
        auto verdict = *s.compareVerdict;
        s.compareVerdict.reset();
        return verdict.empty() ? ScriptRunner::Outcome::Done() : ScriptRunner::Outcome::Fail(verdict);
    });
    // Files and folders of the persistent data folder, by their path inside it.
    runner.Register("expect-data-file", 1, 1, [&s](const std::vector<std::string>& args, double) {
        std::error_code ec;
        if (std::filesystem::exists(s.paths.dataDir / args[0], ec)) return ScriptRunner::Outcome::Done();
        return ScriptRunner::Outcome::Fail("the data folder holds no \"" + args[0] + "\"");
    });
    runner.Register("expect-no-data-file", 1, 1, [&s](const std::vector<std::string>& args, double) {
        std::error_code ec;
        if (!std::filesystem::exists(s.paths.dataDir / args[0], ec)) return ScriptRunner::Outcome::Done();
        return ScriptRunner::Outcome::Fail("the data folder holds \"" + args[0] + "\"");
    });
    runner.Register("set-online", 1, 1, [&s](const std::vector<std::string>& args, double) {
        if (args[0] != "yes" && args[0] != "no") return ScriptRunner::Outcome::Fail("set-online takes yes or no");
        s.network->SetOnlineOverride(args[0] == "yes");
        return ScriptRunner::Outcome::Done();
    });
    auto dialogs = [&s]() -> framework::AndroidSystemDialogService* {
        return s.world->ProjectContainer().TryResolve<framework::AndroidSystemDialogService>();
    };
    runner.Register("expect-dialog", 1, 1, [dialogs](const std::vector<std::string>& args, double) {
        auto* service = dialogs();
        const auto* dialog = service ? service->Current() : nullptr;
        if (!dialog) return ScriptRunner::Outcome::Fail("no native dialog is shown");
        bool found = dialog->TitleText().find(args[0]) != std::string::npos || dialog->BodyText().find(args[0]) != std::string::npos;
        for (auto& button : dialog->Buttons()) found = found || button.ButtonLabel().find(args[0]) != std::string::npos;
        if (found) return ScriptRunner::Outcome::Done();
        return ScriptRunner::Outcome::Fail("the dialog \"" + dialog->TitleText() + "\" / \"" + dialog->BodyText() + "\" does not show \"" +
                                           args[0] + "\"");
    });
    runner.Register("expect-no-dialog", 0, 0, [dialogs](const std::vector<std::string>&, double) {
        auto* service = dialogs();
        if (service && service->Current()) return ScriptRunner::Outcome::Fail("a native dialog is still shown: \"" + service->Current()->TitleText() + "\"");
        return ScriptRunner::Outcome::Done();
    });
    runner.Register("dialog-answer", 1, 1, [dialogs](const std::vector<std::string>& args, double elapsed) {
        if (elapsed > 0) return ScriptRunner::Outcome::Done();  // the answer runs on the next frame
        auto* service = dialogs();
        std::size_t index = 0;
        auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), index);
        if (error != std::errc() || end != args[0].data() + args[0].size()) return ScriptRunner::Outcome::Fail("dialog-answer takes a button number");
        if (!service || !service->Answer(index)) return ScriptRunner::Outcome::Fail("no native dialog with a button " + args[0]);
        return ScriptRunner::Outcome::Pending();
    });
    runner.Register("dialog-dismiss", 0, 0, [dialogs](const std::vector<std::string>&, double elapsed) {
        if (elapsed > 0) return ScriptRunner::Outcome::Done();
        auto* service = dialogs();
        if (!service || !service->Dismiss()) return ScriptRunner::Outcome::Fail("no native dialog is shown");
        return ScriptRunner::Outcome::Pending();
    });
}

// "" when the frame matches the reference picture within a small tolerance; what differs otherwise. With
// APP_UPDATE_REFERENCES=1 in the environment the frame becomes the new reference.
std::string Application::CompareFrame(const std::filesystem::path& reference) {
    auto& s = *services_;
    if (const char* update = std::getenv("APP_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::string error;
        std::filesystem::create_directories(reference.parent_path());
        if (!platform::Screenshot::Save(*s.window, reference, &error)) return "cannot write the reference: " + error;
        return {};
    }
    std::string error;
    auto expected = platform::Texture::Load(reference, &error);
    if (!expected) return "cannot read the reference " + reference.string() + ": " + error;
    auto frame = s.window->CaptureFrame();
    if (!frame) return "cannot read the frame back";
    auto difference = platform::Screenshot::Compare(*frame, *expected, 24);
    if (!difference.sameSize) return "the frame and the reference " + reference.string() + " differ in size";
    if (difference.meanAbsoluteDifference > 2.0 || difference.differingPixelFraction > 0.01) {
        auto failed = reference;
        failed.replace_extension(".actual.png");
        (void)platform::Screenshot::Save(*s.window, failed, nullptr);
        return fmt::format("the frame differs from {} (mean difference {:.2f}, {:.2f}% of pixels); it is saved as {}", reference.string(),
                           difference.meanAbsoluteDifference, 100 * difference.differingPixelFraction, failed.string());
    }
    return {};
}

void Application::PumpEvents() {
    auto& s = *services_;
    if (!s.sdlEvents) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            s.lifetime.Quit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // A minimised window is the app in the background.
            const bool minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            const bool restored = event.window.event == SDL_WINDOWEVENT_RESTORED;
            if ((minimised && !s.paused) || (restored && s.paused)) {
                s.paused = minimised;
                s.world->SendApplicationPause(s.paused);
                (void)s.preferences->Commit();
            }
        }
        s.input->HandleEvent(event);
    }
}

void Application::Frame(double delta) {
    auto& s = *services_;
    PumpEvents();
    s.world->Update(delta);
    s.renderer->Render(*s.world);
    if (s.script) s.script->Tick();
    if (s.screenshotRequest) {
        std::string error;
        if (!platform::Screenshot::Save(*s.window, *s.screenshotRequest, &error))
            s.engineLog.Error("cannot save the screenshot " + *s.screenshotRequest + ": " + error);
        s.screenshotRequest.reset();
    }
    if (s.compareRequest) {
        s.compareVerdict = CompareFrame(*s.compareRequest);
        s.compareRequest.reset();
    }
    s.window->Present();
    s.world->EndFrame();
}

int Application::Run() {
    auto& s = *services_;
    if (!Start()) return 2;
    auto& world = *s.world;
    const bool virtualTime = options_.virtualTime;
    platform::IClock& clock = virtualTime ? static_cast<platform::IClock&>(s.virtualClock) : s.realClock;
    double last = clock.Now();
    std::string lastScene = world.ActiveSceneName();
    s.engineLog.Info(fmt::format("[{:.3f}] scene \"{}\" loaded", world.GetTime().TimeSinceStart(), lastScene));

    try {
        while (true) {
            const double frameLength = 1.0 / std::max(1, s.settings.targetFrameRate);
            double delta;
            if (virtualTime) {
                s.virtualClock.Advance(frameLength);
                delta = frameLength;
            } else {
                // A frame at most every 1/60 s: sleep off what is left of the frame.
                double now = clock.Now();
                if (now - last < frameLength) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(frameLength - (now - last)));
                    now = clock.Now();
                }
                delta = now - last;
            }
            last = clock.Now();
            Frame(delta);

            if (world.ActiveSceneName() != lastScene) {
                lastScene = world.ActiveSceneName();
                s.engineLog.Info(fmt::format("[{:.3f}] scene \"{}\" loaded", world.GetTime().TimeSinceStart(), lastScene));
            }
            if (s.script && s.script->Failed()) {
                s.engineLog.Error(s.script->FailureMessage());
                s.exitCode = 1;
                break;
            }
            if (s.script && (s.script->QuitRequested() || s.script->Finished())) break;
            if (s.lifetime.QuitRequested()) {
                s.exitCode = s.lifetime.ExitCode();
                break;
            }
            if (options_.runFor && world.GetTime().TimeSinceStart() + 1e-9 >= *options_.runFor) break;
        }
    } catch (const std::exception& e) {
        s.engineLog.Error(fmt::format("stopped by an error: {}", e.what()));
        s.exitCode = 3;
    }
    s.engineLog.Info(fmt::format("[{:.3f}] quitting", world.GetTime().TimeSinceStart()));
    Stop();
    return s.exitCode;
}

platform::World& Application::GetWorld() { return *services_->world; }

void Application::Stop() {
    auto& s = *services_;
    if (!s.world) return;
    s.world->Shutdown();
    s.httpPump.Reset();
    s.tweens.reset();
    s.device.reset();
    s.renderer.reset();
    s.window.reset();
    s.injector.reset();
    s.ui.reset();
    s.input.reset();
    if (s.sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s.sdlEvents = false;
    s.http.reset();  // drops what is still running, silently
    if (s.preferences) (void)s.preferences->Commit();
    s.rawLog.Reset();
    s.scriptLog.Reset();
    s.engineLogCopy.Reset();
    s.frameEnded.Reset();
    s.world.reset();
    s.mixer.reset();
    s.audio.reset();
}

}  // namespace app
