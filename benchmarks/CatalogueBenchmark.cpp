// Loading the catalogue at start, compared with bare parses of the same text: the whole read (on a thread of
// its own while the logo plays), and what is left of it for the frame that takes it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "BenchmarkSupport.h"
#include "BigCatalogue.h"
#include "video/CatalogueFile.h"
#include "video/CatalogueReader.h"
#include "video/LoadConfig.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VideoTestProject.h"

namespace {

constexpr int kEpisodes = 10000;

// A catalogue shaped like the served one, written as the server writes it (one line): four packs of 25
// seasons of 100 episodes.
std::string GeneratedCatalogue() { return big_catalogue::CatalogueText({kEpisodes, 4, 100}, 7492); }

const std::string& CatalogueText() {
    static const std::string text = GeneratedCatalogue();
    return text;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(CatalogueText().size()));
    state.counters["episodes"] = kEpisodes;
    state.counters["MB"] = static_cast<double>(CatalogueText().size()) / 1e6;
}

void BM_NlohmannBareParse(benchmark::State& state) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(CatalogueText());
        benchmark::DoNotOptimize(document);
    }
    SetBytes(state);
}
BENCHMARK(BM_NlohmannBareParse)->Unit(benchmark::kMillisecond);

// simdjson's DOM parse alone, on the kernel it picks for this CPU (named in the counters' label).
void BM_SimdjsonDomBareParse(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(CatalogueText()).get(document) != simdjson::SUCCESS) return state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(document);
    }
    state.SetLabel(simdjson::get_active_implementation()->name());
    SetBytes(state);
}
BENCHMARK(BM_SimdjsonDomBareParse)->Unit(benchmark::kMillisecond);

void BM_CatalogueReadIntoRecords(benchmark::State& state) {
    for (auto _ : state) {
        auto catalogue = video::CatalogueFile::Parse(CatalogueText(), {});
        benchmark::DoNotOptimize(catalogue);
    }
    SetBytes(state);
}
BENCHMARK(BM_CatalogueReadIntoRecords)->Unit(benchmark::kMillisecond);

// The last round's catalogue and its index go, so the next round reads from nothing.
void ForgetCatalogue(video_testing::VideoTestProject& p) {
    p.Config().IsLoaded = false;
    p.Config().Languages.clear();
    p.Config().UniqueSeriesIds.clear();
    p.Manager().AdoptIndex({});
}

// The whole read as the logo's thread runs it: read "config.json", map it, link every episode, put the
// cross-promotion entries in, number the episodes, fill the small-preview table and build the index; then
// the numbering step, which finds it all done.
// A project with the catalogue written, ready to read it whole again and again.
class WholeRead {
public:
    WholeRead() {
        p_.WriteData("config.json", CatalogueText());
        p_.Start();
        step_ = &p_.MakeStep<video::LoadConfig>();
    }
    void Forget() { ForgetCatalogue(p_); }
    void Run() {
        step_->Execute();
        p_.Manager().GenerateUniqueSeriesIds();
        benchmark::DoNotOptimize(p_.Config().UniqueSeriesIds.size());
    }
    [[nodiscard]] bool Loaded() { return p_.Config().UniqueSeriesIds.size() == static_cast<std::size_t>(kEpisodes); }

private:
    video_testing::VideoTestProject p_;
    video::LoadConfig* step_ = nullptr;
};

void BM_CatalogueLoadLinkAndNumber(benchmark::State& state) {
    WholeRead read;
    for (auto _ : state) {
        state.PauseTiming();
        read.Forget();
        state.ResumeTiming();
        read.Run();
    }
    if (!read.Loaded()) state.SkipWithError("the catalogue did not load");
    SetBytes(state);
}
BENCHMARK(BM_CatalogueLoadLinkAndNumber)->Unit(benchmark::kMillisecond);

// The whole read against simdjson's bare parse of the same text, one of each in turn, so that both meet the
// same load of a shared machine: the medians of their ratio, by the wall clock and by this thread's own
// processor time, and of each one's milliseconds. The parse timed is a second one, its parser and text
// warm as in BM_SimdjsonDomBareParse's loop.
void BM_CatalogueWholeReadOverBareParse(benchmark::State& state) {
    WholeRead read;
    simdjson::dom::parser parser;
    std::vector<double> wallRatios, cpuRatios, parseMs, wholeMs;
    for (auto _ : state) {
        state.PauseTiming();
        read.Forget();
        simdjson::dom::element document;
        if (parser.parse(CatalogueText()).get(document) != simdjson::SUCCESS) return state.SkipWithError("simdjson refused the text");
        state.ResumeTiming();
        const auto parseStart = std::chrono::steady_clock::now();
        const double parseCpuStart = bench::ThreadSeconds();
        if (parser.parse(CatalogueText()).get(document) != simdjson::SUCCESS) return state.SkipWithError("simdjson refused the text");
        benchmark::DoNotOptimize(document);
        const double parseCpu = bench::ThreadSeconds() - parseCpuStart;
        const std::chrono::duration<double, std::milli> parse = std::chrono::steady_clock::now() - parseStart;

        const auto wholeStart = std::chrono::steady_clock::now();
        const double wholeCpuStart = bench::ThreadSeconds();
        read.Run();
        const double wholeCpu = bench::ThreadSeconds() - wholeCpuStart;
        const std::chrono::duration<double, std::milli> whole = std::chrono::steady_clock::now() - wholeStart;

        wallRatios.push_back(whole.count() / parse.count());
        cpuRatios.push_back(wholeCpu / parseCpu);
        parseMs.push_back(parse.count());
        wholeMs.push_back(whole.count());
    }
    if (!read.Loaded()) return state.SkipWithError("the catalogue did not load");
    const auto median = [](std::vector<double>& values) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    state.counters["ratio"] = median(wallRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["parse_ms"] = median(parseMs);
    state.counters["whole_ms"] = median(wholeMs);
}
BENCHMARK(BM_CatalogueWholeReadOverBareParse)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(1, 200));

// The frame that takes the catalogue read ahead: moving it in and numbering it (again). The read is given
// time enough to finish first; were it not done, the wait would show here.
void BM_CatalogueTakeReadAhead(benchmark::State& state) {
    video_testing::VideoTestProject p;
    p.WriteData("config.json", CatalogueText());
    p.Start();
    auto& config = p.Config();
    auto& manager = p.Manager();
    auto& ahead = p.MakeStep<video::ReadConfigAhead>();
    auto& take = p.MakeStep<video::LoadConfig>();
    for (auto _ : state) {
        state.PauseTiming();
        ForgetCatalogue(p);
        ahead.Execute();
        std::this_thread::sleep_for(std::chrono::milliseconds(bench::SmokeOr(20, 100)));
        state.ResumeTiming();
        take.Execute();
        manager.GenerateUniqueSeriesIds();
        benchmark::DoNotOptimize(config.UniqueSeriesIds.size());
    }
    if (config.UniqueSeriesIds.size() != static_cast<std::size_t>(kEpisodes)) state.SkipWithError("the catalogue did not load");
    state.counters["episodes"] = kEpisodes;
}
BENCHMARK(BM_CatalogueTakeReadAhead)->Unit(benchmark::kMillisecond)->Iterations(bench::SmokeOr(1, 30));

}  // namespace
