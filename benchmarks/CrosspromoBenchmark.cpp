// The cross-promotion's work on the main loop when a unit shows: a back-fill show takes up to 100 turns of
// the rotation, each storing two counters in the preference store; a featured show or click reads and
// writes its counters as JSON text. Both over the app's own store (SQLite, committed later in one go).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/SqlitePreferenceStore.h"
#include "platform/WallClock.h"
#include "pymo/PymoRecords.h"
#include "pymo/crosspromo/AdsShowingCounters.h"
#include "pymo/crosspromo/BackFillWaterafall.h"

namespace {

namespace fs = std::filesystem;

// A store in a folder of its own, removed at the end.
class ScratchStore {
public:
    ScratchStore() : folder_(fs::temp_directory_path() / ("crosspromo-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        store_ = std::move(platform::SqlitePreferenceStore::Open(folder_ / "prefs.db").store);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    platform::IPreferenceStore* Get() { return store_.get(); }

private:
    fs::path folder_;
    std::unique_ptr<platform::SqlitePreferenceStore> store_;
};

void BM_BackFillShowTurns(benchmark::State& state) {
    ScratchStore store;
    if (!store.Get()) {
        state.SkipWithError("no preference store");
        return;
    }
    std::vector<std::string> others;
    for (int i = 0; i < 20; ++i) others.push_back("org.maker.app" + std::to_string(i));
    pymo::crosspromo::BackFillWaterafall waterfall(*store.Get(), "org.maker.own", {"en", "org.maker.main", others}, pymo::AdType::Interstitial);
    for (auto _ : state) {
        // The most a show asks for: no promoted app has its media yet.
        for (int turn = 0; turn < 100; ++turn) benchmark::DoNotOptimize(waterfall.GetNextApp());
    }
}
BENCHMARK(BM_BackFillShowTurns)->Unit(benchmark::kMicrosecond);

void BM_FeaturedCountersShowAndClick(benchmark::State& state) {
    ScratchStore store;
    if (!store.Get()) {
        state.SkipWithError("no preference store");
        return;
    }
    platform::ManualWallClock clock;
    auto settings = std::make_shared<pymo::AdTypeSettingsData>();
    settings->CooldownTimer = 0;
    settings->LimitShow = 1 << 30;
    settings->ClickDisable = 1 << 30;
    settings->AdType = pymo::AdType::Interstitial;
    for (auto _ : state) {
        // Made at every refresh from the stored text, then asked, shown and clicked.
        pymo::crosspromo::AdsShowingCounters counters(*store.Get(), clock, "org.maker.featured", "en", "FEATURED", settings);
        benchmark::DoNotOptimize(counters.IsAvailable());
        counters.Show();
        counters.Click();
        clock.Advance(std::chrono::seconds(1));
    }
}
BENCHMARK(BM_FeaturedCountersShowAndClick)->Unit(benchmark::kMicrosecond);

}  // namespace
