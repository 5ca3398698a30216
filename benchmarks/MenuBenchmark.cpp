// Whole frames of the main menu showing one season of 50, 500 or 5000 episodes: the scene's logic and its
// drawing, headless, with the software renderer at 1280x720, as the app draws them. Measured once the strip
// has filled in, at rest and while it scrolls; p50 and p99 of single frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "platform/Fonts.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/ScrollableArea.h"
#include "platform/SpriteCollections.h"
#include "platform/TweenEngine.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/SeriesController.h"
#include "video/VideoTestProject.h"

namespace {

// Holds a menu scene with a single season of the given size, run with a headless window and
// software renderer. The constructor does all the set-up and warm-up, so a benchmark times nothing
// but settled frames. It can stop early, so callers must check Ready() before they touch
// `renderer` or `scroll`.
struct MenuWorld {
    explicit MenuWorld(int episodes) {
        std::vector<nlohmann::json> list;
        for (int i = 0; i < episodes; ++i) list.push_back(video_testing::Episode("en_s1_e" + std::to_string(i) + ".mp4"));
        // One pack with one season, so the whole episode count lands in a single strip. Both files
        // are written before the load steps below run.
        p.WriteData("config.json", nlohmann::json::array({video_testing::Pack("en", {video_testing::SeasonOf("s1", list)})}).dump());
        p.WriteData("CrossPromoConfig.json", "{}");
        p.project.world.GetScreen().SetSize(1280, 720);
        tweens.AttachTo(p.project.world);
        platform::WindowOptions options;
        options.headless = true;
        window = platform::Window::Open(options).window;
        // Without a window the renderer, `strip` and `scroll` stay null and no frame is run;
        // Ready() then returns false.
        if (!window) return;
        window->Attach(p.project.world);
        renderer = std::make_unique<platform::RenderSystem>(*window, &fonts, &sprites);
        p.Start([](platform::World& world) { scenes::RegisterMainMenuScene(world); },
                [this](platform::Container& c) { video_testing::BindSceneShellServices(c, dialogs); });
        (void)p.RunStep<video::LoadPromoConfig>();
        (void)p.RunStep<video::LoadConfig>();
        // The results of the two load steps above are dropped, so it is Ready() that finds out
        // whether the episodes arrived.
        p.project.Load("MainMenu");
        strip = p.project.world.Find("Controllers")->GetComponent<video::SeriesController>();
        scroll = p.project.world.Find("VideoWindow/StripAnchor/Strip")->GetComponent<platform::ScrollableArea>();
        // Until the strip has filled in and the first pictures have settled.
        for (int i = 0; i < 120 || (strip && strip->IsSpawning()); ++i) Frame();
        // Sixty more frames after the strip has stopped spawning, so that what its last cards set
        // off is not measured.
        for (int i = 0; i < 60; ++i) Frame();
    }

    // Advances the world by the same fixed step however long the frame really took, so a slow
    // machine still runs the same sequence of scene states.
    void Frame() {
        p.project.world.Update(testing_support::FrameDriver::kFrame);
        renderer->Render(p.project.world);
        p.project.world.EndFrame();
    }

    // The window and pointer checks come first because the later ones dereference `strip`. The
    // size must match exactly, or the figures would be reported for the wrong episode count.
    [[nodiscard]] bool Ready(int episodes) const {
        return window && strip && scroll && strip->Shown() && static_cast<int>(strip->Shown()->Series.size()) == episodes && !strip->IsSpawning();
    }

    // Declared before `p`, whose container is given this object, so it is destroyed after it.
    // Likewise `store` precedes the fonts and sprites, and these and `window` precede `renderer`,
    // which uses them.
    testing_support::FakeSystemDialogService dialogs;
    video_testing::VideoTestProject p;
    platform::TweenEngine tweens;
    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    platform::Fonts fonts{store};
    platform::SpriteCollections sprites{&store};
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    video::SeriesController* strip = nullptr;
    platform::ScrollableArea* scroll = nullptr;
};

void BM_MenuFrameAtRest(benchmark::State& state) {
    const int episodes = static_cast<int>(state.range(0));
    MenuWorld menu(episodes);
    if (!menu.Ready(episodes)) return state.SkipWithError("the menu did not fill in");
    bench::FrameTimes times;
    for (auto _ : state) times.Time([&menu] { menu.Frame(); });
    times.Report(state);
    // Taken from the last frame alone, not an average.
    state.counters["drawn"] = static_cast<double>(menu.renderer->LastFrame().drawn);
}
BENCHMARK(BM_MenuFrameAtRest)->Arg(50)->Arg(bench::SmokeOr(50, 500))->Arg(bench::SmokeOr(50, 5000))->Unit(benchmark::kMillisecond);

void BM_MenuFrameWhileScrolling(benchmark::State& state) {
    const int episodes = static_cast<int>(state.range(0));
    MenuWorld menu(episodes);
    if (!menu.Ready(episodes)) return state.SkipWithError("the menu did not fill in");
    bench::FrameTimes times;
    // A card's width every few frames, at the pace of a quick swipe, back and forth over the whole strip.
    const float step = 0.5f / static_cast<float>(episodes);
    // With 50 episodes the step is 0.01, so one end to the other takes about 100 frames; with 5000
    // it takes about 10,000.
    float value = 0, direction = 1;
    for (auto _ : state) {
        value += direction * step;
        if (value > 1 || value < 0) {
            direction = -direction;
            // Doubled to undo the overshoot and also move one step back: with a step of 0.01, 1.00
            // goes to 1.01 and then to 0.99.
            value += 2 * direction * step;
        }
        // Set outside the timed call, so the frame times hold just the frame that reacts to the
        // new position.
        menu.scroll->SetValue(value);
        times.Time([&menu] { menu.Frame(); });
    }
    times.Report(state);
}
BENCHMARK(BM_MenuFrameWhileScrolling)->Arg(50)->Arg(bench::SmokeOr(50, 500))->Arg(bench::SmokeOr(50, 5000))->Unit(benchmark::kMillisecond);

}  // namespace
