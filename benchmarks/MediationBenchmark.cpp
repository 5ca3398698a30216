// The mediation's hand-over between threads and one waterfall pass. Network answers may come from other
// threads, and each crosses the main-thread dispatcher once; a pass walks a format's zones one frame at a
// time, so its cost per zone is what a long server list adds to the frames while it runs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/MainThreadDispatcher.h"
#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/MediationWaterfall.h"

namespace {

// `state.range(0)` threads post 10,000 items in all while the main thread drains.
void BM_DispatcherHandOver(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    constexpr int kItems = 10000;
    for (auto _ : state) {
        platform::MainThreadDispatcher dispatcher;
        std::atomic<int> ran{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < threads; ++t)
            posters.emplace_back([&] {
                for (int i = 0; i < kItems / threads; ++i) dispatcher.Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            });
        while (ran.load() < kItems / threads * threads) dispatcher.Drain();
        for (auto& poster : posters) poster.join();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_DispatcherHandOver)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A pass over 100 zones of the stand-in networks, every one failing at once but the last two.
void BM_WaterfallPass(benchmark::State& state) {
    constexpr int kZones = 100;
    pymo_testing::MediationTestProject project;
    project.Start();
    auto& backend = project.Backend();
    backend.SetDefaultLoad(adsdk::LoadOutcome::Failed("No fill", 0));
    std::vector<pymo::MediationZoneData> zones;
    for (int i = 0; i < kZones; ++i) {
        const std::string id = "zone-" + std::to_string(i);
        zones.push_back(pymo_testing::Zone(i % 2 ? pymo::MediationNetwork::AdUnitNet : pymo::MediationNetwork::InstanceNet, id));
        if (i >= kZones - 2) backend.ScriptLoads(i % 2 ? "AdUnitNet" : "InstanceNet", id, {adsdk::LoadOutcome::Ok(0)});
    }
    project.Holder().SetAppInfoData(pymo_testing::AppInfo(true));
    project.Coppa().SetAge(7);
    project.Controller().SetWaterfallState(false);
    project.Holder().SetMediationData(pymo_testing::Mediation({pymo_testing::Format(pymo::AdType::Interstitial, zones)}));
    auto* interstitial = project.Controller().MediationInterstitial();
    project.Controller().SetWaterfallState(true);
    auto& waterfall = interstitial->Waterfall();
    project.RunUntil([&] { return !waterfall.IsStarted(); });
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& zone : interstitial->Zones()) zone->Dispose();
        state.ResumeTiming();
        waterfall.StartWaterfall();
        while (waterfall.IsStarted()) {
            project.Frames(1);
            ++frames;
        }
    }
    state.counters["frames per pass"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kZones);
}
BENCHMARK(BM_WaterfallPass)->Unit(benchmark::kMillisecond);

}  // namespace
