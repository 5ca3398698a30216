/*
 * Turns the parsed options into a running app and drives it to an exit code. Run calls Start,
 * which makes the services, gives the world an installer for the project container and loads the
 * first scene. The loop then hands Frame the seconds to advance by, from the real or the virtual
 * clock, and Frame handles window events, updates the world and draws. Stop ends the world, the
 * script and the services in that order, and the destructor calls it as well.
 */
#include "app/Application.h"

#include <SDL.h>

#include <chrono>

#include <fmt/format.h>

#include "app/PlatformServices.h"
#include "app/ProjectBindings.h"
#include "app/SdkComposition.h"
#include "app/ScriptHarness.h"
#include "framework/ILocalizationController.h"
#include "framework/devtools/DebugInstaller.h"
#include "platform/ImGuiLayer.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"

namespace app {

Application::Application(AppOptions options) : options_(std::move(options)), services_(std::make_unique<PlatformServices>()) {}

// Defined here because the header only forward-declares the types behind services_ and script_,
// which unique_ptr needs complete to delete.
Application::~Application() { Stop(); }

// A false return leaves in place whatever was already made; Stop or the destructor clears it up,
// and Run turns it into exit code 2.
bool Application::Start() {
    auto& s = *services_;
    if (auto error = MakePlatformServices(s, options_)) {
        s.engineLog.Error(*error);
        return false;
    }
    auto& world = *s.world;
    scenes::RegisterAll(world);
    world.SetProjectInstaller([this, &s](platform::Container& c) {
        BindProject(c, s);
        if (options_.withSdk) SdkComposition::InstallBindings(c, options_);
        // A developer's run: the debug panel and its hidden switch in the upper left corner (with the SDK, the
        // mediation test screen's in the upper right one).
        if (options_.devTools) {
            framework::DebugInstaller::Install(c);
            framework::DebugInstaller::PlaceActivationButton(c, options_.withSdk ? SdkComposition::DeveloperButtons()
                                                                                : std::vector<framework::DebugActivationButtonPlace>{});
        }
        // script_ is read when the installer is called, not when it is set, so the harness created
        // further down must exist before the first scene load.
        if (script_) script_->AttachToProject(c);
    });
    if (options_.script) {
        script_ = std::make_unique<ScriptHarness>(s);
        if (auto error = script_->Load(*options_.script)) {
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
    // Drawn once unshown, so the first frame finds the scene's pictures uploaded and its stretched pieces made.
    s.renderer->Render(world);
    return true;
}

void Application::PumpEvents() {
    auto& s = *services_;
    if (!s.sdlEvents) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The quit event is not passed to the input. Run notices the request only after the
            // current frame is finished.
            s.lifetime.Quit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // A minimised window is the app in the background.
            const bool minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            const bool restored = event.window.event == SDL_WINDOWEVENT_RESTORED;
            // Only a change of state counts: a restore with paused_ false, as after a maximise,
            // sends nothing. The commit follows the pause message so that it takes in what the
            // handlers wrote.
            if ((minimised && !paused_) || (restored && paused_)) {
                paused_ = minimised;
                s.world->SendApplicationPause(paused_);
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
    const auto& screen = s.world->GetScreen();
    s.gui->Frame({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}, s.world->GetTime().UnscaledDeltaTime());
    if (script_) {
        script_->Tick();
        script_->AfterDraw();
    }
    s.window->Present();
    s.world->EndFrame();
}

// The exit code is 2 when Start fails, 1 when the script fails, 3 for an exception out of the
// loop, the lifetime's own code after a quit request, and 0 when the script finishes or the run
// time is over.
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
            // A rate of 60 gives about 0.0167 s. The floor of 1 keeps a zero rate from dividing by
            // zero.
            const double frameLength = 1.0 / std::max(1, s.settings.targetFrameRate);
            double delta;
            if (virtualTime) {
                s.virtualClock.Advance(frameLength);
                delta = frameLength;
            } else {
                // A frame at most every 1/60 s: sleep off what is left of the frame, unless a player opening
                // its source has its first picture sooner.
                double now = clock.Now();
                // With a frame of 0.0167 s and 0.010 s already used, the sleep asks for 0.0067 s.
                // It can end early, so now is read again and delta is the time that really passed.
                if (now - last < frameLength) {
                    const auto rest = std::chrono::duration<double>(frameLength - (now - last));
                    (void)s.loopWake.SleepUntil(platform::LoopWake::Clock::now() +
                                                std::chrono::duration_cast<platform::LoopWake::Clock::duration>(rest));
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
            if (script_ && script_->Failed()) {
                s.engineLog.Error(script_->FailureMessage());
                exitCode_ = 1;
                break;
            }
            // Failure is tested before this, so a script that is both failed and done gives 1. A
            // finished script also wins over a quit request from the same frame.
            if (script_ && script_->Done()) break;
            if (s.lifetime.QuitRequested()) {
                exitCode_ = s.lifetime.ExitCode();
                break;
            }
            // The small allowance absorbs rounding: sixty steps of 1/60 s can add up to slightly
            // under 1.0, and a one-second run would then take a 61st frame.
            if (options_.runFor && world.GetTime().TimeSinceStart() + 1e-9 >= *options_.runFor) break;
        }
    } catch (const std::exception& e) {
        s.engineLog.Error(fmt::format("stopped by an error: {}", e.what()));
        exitCode_ = 3;
    }
    s.engineLog.Info(fmt::format("[{:.3f}] quitting", world.GetTime().TimeSinceStart()));
    Stop();
    return exitCode_;
}

platform::World& Application::GetWorld() { return *services_->world; }

// A null world means there is nothing to stop, so a repeated call does nothing. The script was
// built on a reference to the services and has to go before them.
void Application::Stop() {
    if (!services_->world) return;
    services_->world->Shutdown();
    script_.reset();
    ShutdownPlatformServices(*services_);
}

}  // namespace app
