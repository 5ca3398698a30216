// One search keystroke over a large catalogue: every change of the field's text scores every entry of the
// language against the typed words, on the main loop, so a keystroke must cost a small part of a frame
// (the goal: under 2 ms, an eighth of a 60 Hz frame, for 10,000 episodes).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchmarkSupport.h"
#include "framework/ui/TextLabelInput.h"
#include "platform/GameObject.h"
#include "platform/ScrollableArea.h"
#include "platform/TextLabel.h"
#include "video/CatalogueFile.h"
#include "video/LoadConfig.h"
#include "video/SearchController.h"
#include "video/SearchResult.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/VideoTestProject.h"

namespace {

constexpr int kEpisodesPerSeason = 100;

int Episodes() { return bench::SmokeOr(200, 10000); }

// Names and search words in the style of the shipped catalogue, numbered so that no two are alike.
constexpr std::array<const char*, 9> kNames = {"Потерянный жёлудь", "Пикник под дождём", "Поющая сова",
                                               "Маленький маяк",    "Ракушки и секреты", "Храбрый краб",
                                               "Первая снежинка",   "Улыбка снеговика",  "Тёплое какао для всех"};
constexpr std::array<const char*, 9> kWords = {"жёлудь белка ёжик лес", "пикник дождь лужи друзья", "сова песня музыка ночь",
                                               "маяк чайка море свет",  "ракушки пляж песок секрет", "краб морская звезда смелость дом",
                                               "снег снежинка зима",    "снеговик улыбка морковка зима", "какао тепло друзья угощение"};

// The typed texts: a word with one wrong letter (few matches), a single letter (most entries match) and
// two words, one a number.
const std::array<std::string, 3> kTyped = {"снежынка", "с", "лес 120"};

nlohmann::json EpisodeJson(int number) {
    const auto k = static_cast<std::size_t>(number % static_cast<int>(kNames.size()));
    return {{"Name", std::string(kNames[k]) + " " + std::to_string(number)},
            {"ID", "ru_e" + std::to_string(number) + ".mp4"},
            {"LowQualityVideoSize", 66295},
            {"DesctriptionForSearch", kWords[k]}};
}

// One language of `Episodes()` episodes, a hundred to a season.
std::string CatalogueText() {
    nlohmann::json seasons = nlohmann::json::array();
    for (int first = 0; first < Episodes(); first += kEpisodesPerSeason) {
        nlohmann::json series = nlohmann::json::array();
        for (int e = first; e < first + kEpisodesPerSeason && e < Episodes(); ++e) series.push_back(EpisodeJson(e));
        seasons.push_back({{"Name", "Сезон " + std::to_string(first / kEpisodesPerSeason)},
                           {"DirName", "s" + std::to_string(first / kEpisodesPerSeason)},
                           {"Series", series}});
    }
    return nlohmann::json::array({{{"Name", "ru"}, {"DirName", "ru"}, {"Seasons", seasons}}}).dump();
}

// The same catalogue as the reader makes it, each season led by a cross-promotion entry as the catalogue
// load puts it there.
std::vector<std::shared_ptr<video::Season>> Seasons() {
    auto catalogue = video::CatalogueFile::Parse(CatalogueText(), {});
    if (!catalogue || catalogue->empty()) return {};
    auto promo = std::make_shared<video::Series>();
    promo->IsCrossPromo = true;
    promo->Name = "Promo";
    int number = 0;
    for (const auto& season : catalogue->front().Seasons) {
        for (const auto& series : season->Series) series->Index = ++number;
        season->Series.insert(season->Series.begin(), promo);
    }
    return catalogue->front().Seasons;
}

// A keystroke once the run has searched before (the names are in every entry's search words).
void BM_SearchKeystroke(benchmark::State& state) {
    const auto seasons = Seasons();
    if (seasons.empty()) return state.SkipWithError("the catalogue did not parse");
    const std::string& typed = kTyped[static_cast<std::size_t>(state.range(0))];
    video::SearchController::Scratch scratch;
    (void)video::SearchController::Rank(seasons, typed, scratch);
    std::size_t matches = 0;
    for (auto _ : state) {
        auto ranked = video::SearchController::Rank(seasons, typed, scratch);
        matches = ranked.size();
        benchmark::DoNotOptimize(ranked.data());
    }
    state.SetLabel(typed);
    state.counters["episodes"] = Episodes();
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The run's first search, which the opening of the panel runs on its cleared field: it also appends every
// entry's name to its search words and folds every entry's words for the keystrokes that follow.
void BM_SearchFirstKeystroke(benchmark::State& state) {
    video::SearchController::Scratch scratch;
    for (auto _ : state) {
        state.PauseTiming();
        auto seasons = Seasons();
        state.ResumeTiming();
        auto ranked = video::SearchController::Rank(seasons, kTyped[0], scratch);
        benchmark::DoNotOptimize(ranked.data());
    }
    state.counters["episodes"] = Episodes();
}
BENCHMARK(BM_SearchFirstKeystroke)->Unit(benchmark::kMillisecond);

// The whole keystroke in a scene: the field's change, the ranking and the rows in view of a nine-row list.
void BM_SearchKeystrokeWithRows(benchmark::State& state) {
    video_testing::VideoTestProject p;
    p.WriteData("config.json", CatalogueText());
    p.WriteData("CrossPromoConfig.json", "{}");
    video::SearchController* controller = nullptr;
    framework::TextLabelInput* field = nullptr;
    p.Start([&](platform::World& world) {
        world.RegisterPrefab("Bench/SearchRow", [](platform::GameObject& root) {
            auto& row = root.AddComponentDormant<video::SearchResult>();
            row.SetText(&root.CreateChild("Text").AddComponentDormant<platform::TextLabel>("", "Fonts/DejaVuSans", 30));
        });
        world.RegisterScene("Search", [&](platform::Scene& scene) {
            auto& panel = scene.CreateRoot("SearchPanel");
            controller = &panel.AddComponentDormant<video::SearchController>();
            auto& input = panel.CreateChild("Input");
            field = &input.CreateChild("Field").AddComponentDormant<framework::TextLabelInput>();
            auto& list = input.CreateChild("Results");
            auto& area = list.AddComponentDormant<platform::ScrollableArea>();
            area.SetAxis(platform::ScrollAxis::Vertical);
            area.SetVisibleAreaLength(8.1f);
            area.SetContentContainer(&list.CreateChild("Content"));
            controller->SetInput(field, &input);
            controller->SetResultTemplate("Bench/SearchRow");
            controller->SetScrollBar(&area);
        });
    });
    if (p.RunStep<video::LoadConfig>() != 1) return state.SkipWithError("the catalogue did not load");
    p.Manager().GenerateUniqueSeriesIds();
    p.project.Load("Search");
    controller->GetGameObject().SetActive(true);
    const std::string& typed = kTyped[static_cast<std::size_t>(state.range(0))];
    // Every keystroke changes the text: the word, then the word and a space (which scores the same).
    bool spaced = false;
    for (auto _ : state) {
        field->Text(spaced ? typed + " " : typed);
        spaced = !spaced;
        benchmark::DoNotOptimize(controller->Matches().size());
    }
    state.SetLabel(typed);
    state.counters["matches"] = static_cast<double>(controller->Matches().size());
    state.counters["rows"] = static_cast<double>(controller->SearchResultsStack().size());
}
BENCHMARK(BM_SearchKeystrokeWithRows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
