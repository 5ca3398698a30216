// Laying out an episode title in a card-sized box as the text grows from a real title to a hostile one: the
// cost per character should stay flat (linear in the length), and the shown part stays a card's worth.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Fonts.h"
#include "platform/ResourceStore.h"
#include "platform/TextLayout.h"

namespace {

std::string Words(std::size_t characters) {
    std::string text;
    while (text.size() < characters) text += "Sea adventure ";
    text.resize(characters);
    return text;
}

void LayOut(benchmark::State& state, bool oneWord) {
    platform::ResourceStore store(platform::ResourceStore::BuildRoots());
    platform::Fonts fonts(store);
    const auto face = fonts.Face(platform::Fonts::kBold);
    if (!face) {
        state.SkipWithError("no font");
        return;
    }
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = oneWord ? std::string(length, 'w') : Words(length);
    platform::TextLayoutInput in;
    in.text = text;
    in.face = *face;
    in.pixelSize = 44;
    in.boxWidth = 580;
    in.boxHeight = 130;
    in.alignment = platform::HorizontalAlignment::Center;
    for (auto _ : state) benchmark::DoNotOptimize(platform::LayOutText(in, fonts));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_TextLayoutCardTitleOfWords(benchmark::State& state) { LayOut(state, false); }
void BM_TextLayoutCardTitleOfOneWord(benchmark::State& state) { LayOut(state, true); }

}  // namespace

BENCHMARK(BM_TextLayoutCardTitleOfWords)->RangeMultiplier(10)->Range(100, 200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayoutCardTitleOfOneWord)->RangeMultiplier(10)->Range(100, 200000)->Unit(benchmark::kMicrosecond);
