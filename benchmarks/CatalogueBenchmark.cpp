// Loading the catalogue at start: it runs on the main loop while the logo plays, so a large catalogue must
// fit in one frame. Compared with a bare nlohmann/json parse of the same text.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "video/CatalogueFile.h"
#include "video/CatalogueReader.h"
#include "video/LoadConfig.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"
#include "video/VideoTestProject.h"

namespace {

constexpr int kPacks = 4;
constexpr int kSeasonsPerPack = 25;
constexpr int kEpisodesPerSeason = 100;  // 10,000 episodes

// A catalogue shaped like the served one, written as the server writes it (one line).
std::string GeneratedCatalogue() {
    nlohmann::json packs = nlohmann::json::array();
    int number = 0;
    for (int p = 0; p < kPacks; ++p) {
        const std::string code = "lang" + std::to_string(p);
        nlohmann::json seasons = nlohmann::json::array();
        for (int s = 0; s < kSeasonsPerPack; ++s) {
            nlohmann::json series = nlohmann::json::array();
            for (int e = 0; e < kEpisodesPerSeason; ++e, ++number) {
                series.push_back({{"Name", "Episode " + std::to_string(number)},
                                  {"ID", code + "_s" + std::to_string(s) + "_e" + std::to_string(e) + ".mp4"},
                                  {"NormalQualityVideoSize", 89130 + number}, {"LowQualityVideoSize", 66295 + number},
                                  {"Preview512Size", 18027}, {"Preview256Size", 7492}, {"Preview32Size", number % 4 == 0 ? 0 : 644},
                                  {"IsNew", number % 7 == 0},
                                  {"Desctription", "A picnic in the rain."},
                                  {"DesctriptionForSearch", "picnic rain friends"}, {"Duration", "0:03"},
                                  {"NextButtonPush", "2.5"}});
            }
            seasons.push_back({{"Name", "Season " + std::to_string(s)}, {"DirName", "s" + std::to_string(s)}, {"Series", series}});
        }
        packs.push_back({{"Name", code}, {"DirName", code}, {"Seasons", seasons}});
    }
    return packs.dump();
}

const std::string& CatalogueText() {
    static const std::string text = GeneratedCatalogue();
    return text;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(CatalogueText().size()));
    state.counters["episodes"] = kPacks * kSeasonsPerPack * kEpisodesPerSeason;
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

// The start-up path as the logo runs it: read "config.json", map it, link every episode, put the
// cross-promotion entries in, then number the episodes and fill the small-preview table.
void BM_CatalogueLoadLinkAndNumber(benchmark::State& state) {
    video_testing::VideoTestProject p;
    p.WriteData("config.json", CatalogueText());
    p.Start();
    auto& config = p.Config();
    auto& manager = p.Manager();
    auto& step = p.MakeStep<video::LoadConfig>();

    for (auto _ : state) {
        state.PauseTiming();
        config.IsLoaded = false;
        config.Languages.clear();
        config.UniqueSeriesIds.clear();
        state.ResumeTiming();
        step.Execute();
        manager.GenerateUniqueSeriesIds();
        benchmark::DoNotOptimize(config.UniqueSeriesIds.size());
    }
    if (config.UniqueSeriesIds.size() != static_cast<std::size_t>(kPacks * kSeasonsPerPack * kEpisodesPerSeason))
        state.SkipWithError("the catalogue did not load");
    SetBytes(state);
}
BENCHMARK(BM_CatalogueLoadLinkAndNumber)->Unit(benchmark::kMillisecond);

}  // namespace
