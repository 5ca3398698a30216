// Reading a services SDK record from a server's answer: the records are read on the main loop when the
// answer arrives, so a large platform catalogue must fit in a frame. Compared with a bare nlohmann/json
// parse of the same text, which shows what the nesting check and the record mapping add.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "pymo/PymoRecords.h"
#include "pymo/RecordText.h"

namespace {

constexpr int kCategories = 200;
constexpr int kAppsPerCategory = 50;  // 10,000 apps

const std::string& CatalogueText() {
    static const std::string text = [] {
        nlohmann::json categories = nlohmann::json::array();
        for (int c = 0; c < kCategories; ++c) {
            nlohmann::json apps = nlohmann::json::array();
            for (int a = 0; a < kAppsPerCategory; ++a)
                apps.push_back({{"Description", "An app for children number " + std::to_string(a)},
                                {"BundleId", "org.maker.category" + std::to_string(c) + ".app" + std::to_string(a)}});
            categories.push_back({{"Description", "Category " + std::to_string(c)}, {"CategoryId", "c" + std::to_string(c)}, {"AppsList", apps}});
        }
        return nlohmann::json{{"Platform", "Android"}, {"CategoriesData", categories}}.dump();
    }();
    return text;
}

void BM_PlatformRecordRead(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) {
        auto read = pymo::ReadRecordText<pymo::PlatformData>(text);
        if (!read.record || read.record->CategoriesData.size() != kCategories) state.SkipWithError("the catalogue did not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PlatformRecordRead)->Unit(benchmark::kMillisecond);

void BM_PlatformRecordBareParse(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_PlatformRecordBareParse)->Unit(benchmark::kMillisecond);

void BM_NestingCheck(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(pymo::NestsDeeperThan(text, pymo::kMaxJsonNesting));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_NestingCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
