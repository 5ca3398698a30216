// The developer tools' costs on the main loop: one immediate-mode GUI pass of an overlay's worth of controls
// drawn into a full-HD software frame, and one analytics line taken into a log already at its bound.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "BenchmarkSupport.h"
#include "framework/DebugService.h"
#include "framework/devtools/AnalyticsDebugModule.h"
#include "framework/devtools/DebugInstaller.h"
#include "framework/devtools/DebugPanel.h"
#include "platform/BuildInfo.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/ImGuiLayer.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Input.h"
#include "platform/ResourceStore.h"
#include "platform/Scene.h"
#include "platform/World.h"

namespace {

// Drives a real GUI layer over a software renderer, so the drawing runs on the processor and lands
// in the surface. The subscribed pass issues the controls whenever the layer runs a frame, and
// each iteration adds one sample to the percentiles.
void BM_GuiPassFullHd(benchmark::State& state) {
    constexpr int kWidth = 1920, kHeight = 1080;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto alive = std::make_shared<const int>(0);
    {
        // Everything that draws lives in this inner scope, so the subscription, then the layer,
        // then the world are gone before the renderer and surface are freed below.
        platform::World world;
        platform::Input input(world);
        const platform::ResourceStore resources{platform::ResourceStore::BuildRoots()};
        platform::ImGuiLayer layer(input, resources, platform::RenderDevice{renderer, alive});
        // The cheat overlay's settings page and side panel: about twenty labelled buttons and a few boxes.
        auto pass = layer.OnOverlayGui.Subscribe([&layer] {
            const platform::GuiStyle style{40};
            for (int i = 0; i < 4; ++i) layer.Button({12, 180.0f + i * 128, 230, 110}, "Side\nbutton", style);
            layer.Box({0, 0, kWidth, kHeight / 2}, "", style);
            // A four by four grid: row 2, column 3 gives "Setting 11" at x 1536, y 280, its right
            // edge at 1896, still inside the frame.
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    layer.Button({384.0f + column * 384, 40.0f + row * 120, 360, 110}, "Setting " + std::to_string(row * 4 + column), style);
            layer.Label({kWidth - 300, 0, 300, 60}, "<color=#FFFFFF>60 fps</color>", style);
        });
        layer.Frame({kWidth, kHeight}, 1.0 / 60);  // bakes the fonts asked for
        bench::FrameTimes times;
        for (auto _ : state) {
            times.Time([&] {
                // The clear is timed as well, so the figures include filling the whole surface
                // once per frame.
                SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
                SDL_RenderClear(renderer);
                layer.Frame({kWidth, kHeight}, 1.0 / 60);
            });
        }
        times.Report(state);
        // Taken from the last frame alone, not summed over the iterations.
        state.counters["draw_calls"] = layer.LastDrawCalls();
    }
    alive.reset();
    SDL_DestroyRenderer(renderer);
    // Freed after the renderer, which draws into its pixels.
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_GuiPassFullHd)->Unit(benchmark::kMillisecond);

void BM_AnalyticsLineAtTheBound(benchmark::State& state) {
    platform::World world;
    platform::EngineLog engineLog{platform::EngineLog::Sink{}};
    platform::BuildInfo buildInfo;
    platform::MemoryPreferenceStore preferences;
    framework::DebugService debugService(buildInfo, engineLog);
    // The bindings refer to the locals above rather than owning them, so those must outlive the
    // world's use of them.
    world.SetProjectInstaller([&](platform::Container& c) {
        c.BindInstance(world);
        c.BindInstance(engineLog);
        c.BindInstance(buildInfo);
        c.Bind<platform::IPreferenceStore>().To<platform::IPreferenceStore>().FromInstance(preferences);
        c.Bind<framework::IDebugService>().To<framework::IDebugService>().FromInstance(debugService);
        framework::DebugInstaller::Install(c);
    });
    world.RegisterScene("Empty", [](platform::Scene&) {});
    world.LoadScene("Empty");
    world.ProcessPendingSceneLoad();
    bool listed = false;
    // Without this check a missing module would go unnoticed, and the loop would time an event
    // that no analytics log receives.
    for (const auto& module : world.ProjectContainer().Resolve<framework::DebugPanel>().Modules()) listed = listed || module->ModuleName() == "Analytics";
    if (!listed) {
        state.SkipWithError("no analytics module");
        return;
    }
    const std::string line = "<color=#FF00FF>ANALYTICS: GD event menu_open {\"episode\":\"s01e04.mp4\",\"season\":\"1\"}</color>";
    auto& raw = debugService.OnRawLog();
    // Filled before the timing starts, so that even the first timed line meets a full log instead
    // of one still growing.
    for (std::size_t i = 0; i < framework::AnalyticsDebugModule::kMaxLines; ++i) raw.Raise(line);
    for (auto _ : state) raw.Raise(line);
    state.SetItemsProcessed(state.iterations());
    // Called by hand because the world is declared first and so destroyed last, after the services
    // bound into its container.
    world.Shutdown();
}
BENCHMARK(BM_AnalyticsLineAtTheBound);

}  // namespace
