// One frame of the main menu showing a season of 500 episodes, headless: the scene's logic (cards pooled,
// focus refresh, polls of the cards near the view) without drawing. Measured once the strip has filled in,
// and while it scrolls.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ScrollableArea.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/SeriesController.h"
#include "video/VideoTestProject.h"

namespace {

constexpr int kEpisodes = 500;

struct MenuWorld {
    MenuWorld() {
        std::vector<nlohmann::json> episodes;
        for (int i = 0; i < kEpisodes; ++i) episodes.push_back(video_testing::Episode("en_s1_e" + std::to_string(i) + ".mp4"));
        p.WriteData("config.json", nlohmann::json::array({video_testing::Pack("en", {video_testing::SeasonOf("s1", episodes)})}).dump());
        p.WriteData("CrossPromoConfig.json", "{}");
        p.project.world.GetScreen().SetSize(1280, 720);
        tweens.AttachTo(p.project.world);
        p.Start([this](platform::World& world) {
            scenes::RegisterMainMenuScene(world);
            world.RegisterScene("Idle", [](platform::Scene&) {});
        });
        (void)p.RunStep<video::LoadPromoConfig>();
        (void)p.RunStep<video::LoadConfig>();
        p.project.Load("MainMenu");
        // One card a frame: let the whole season fill in.
        frames.Frames(kEpisodes + 120);
        strip = p.project.world.Find("Controllers")->GetComponent<video::SeriesController>();
        scroll = p.project.world.Find("VideoWindow/StripAnchor/Strip")->GetComponent<platform::ScrollableArea>();
    }
    video_testing::VideoTestProject p;
    platform::TweenEngine tweens;
    testing_support::FrameDriver frames{p.project.world};
    video::SeriesController* strip = nullptr;
    platform::ScrollableArea* scroll = nullptr;
};

void BM_MenuFrameAtRest(benchmark::State& state) {
    MenuWorld menu;
    if (!menu.strip || menu.strip->ActiveFormsCount() != kEpisodes) {
        state.SkipWithError("the strip did not fill in");
        return;
    }
    for (auto _ : state) menu.frames.Frames(1);
    state.counters["cards"] = menu.strip->ActiveFormsCount();
}
BENCHMARK(BM_MenuFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWhileScrolling(benchmark::State& state) {
    MenuWorld menu;
    if (!menu.strip || !menu.scroll || menu.strip->ActiveFormsCount() != kEpisodes) {
        state.SkipWithError("the strip did not fill in");
        return;
    }
    float value = 0;
    for (auto _ : state) {
        // A new position every other frame: the focus is refreshed each time the strip rests.
        value += 0.0005f;
        if (value > 1) value = 0;
        menu.scroll->SetValue(value);
        menu.frames.Frames(2);
    }
    state.counters["cards"] = menu.strip->ActiveFormsCount();
}
BENCHMARK(BM_MenuFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
