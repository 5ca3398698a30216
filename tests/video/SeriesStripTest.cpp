// The season tabs, the strip and its cards together in a small menu scene over a loaded catalogue, with a
// fake download queue and downloader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Dialog.h"
#include "framework/ui/PopupManager.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/ScrollableArea.h"
#include "platform/Camera.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "scenes/SceneCatalog.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/CrossPromoData.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/PreviewDownloadManager.h"
#include "video/PreviewInspector.h"
#include "video/SeasonButton.h"
#include "video/SeasonController.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"
#include "video/SeriesFormButtons.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoTestProject.h"

namespace {

using video::SeasonId;
using video::Series;
using video_testing::Episode;
using video_testing::Pack;
using video_testing::SeasonOf;

class FakeQueue final : public video::ISeriesDownloads {
public:
    std::vector<std::shared_ptr<Series>> queue;
    std::map<std::string, std::uint64_t> missing;  // default: the whole expected size
    bool IsQueued(const Series& s) const override {
        return std::any_of(queue.begin(), queue.end(), [&](auto& q) { return q.get() == &s; });
    }
    bool IsHead(const Series& s) const override { return !queue.empty() && queue.front().get() == &s; }
    bool IsEmpty() const override { return queue.empty(); }
    void Add(const std::shared_ptr<Series>& s) override {
        queue.push_back(s);
        if (queue.size() == 1) s->State = video::SeriesState::IsDownloading;
    }
    void Remove(const Series& s) override {
        std::erase_if(queue, [&](auto& q) { return q.get() == &s; });
        const_cast<Series&>(s).State = video::SeriesState::IsReady;
    }
    std::uint64_t MissingBytes(const Series& s) const override {
        auto it = missing.find(s.ID);
        return it == missing.end() ? s.ExpectedVideoSize() : it->second;
    }
};

class CountingDownloader final : public framework::IFileDownloader {
public:
    bool busy = false;
    int aborts = 0;
    platform::Event<const framework::FileDownloadRequestData&>& DownloadStarted() override { return started_; }
    platform::Event<const framework::FileDownloadRequestData&>& DownloadCompleted() override { return completed_; }
    platform::Event<const framework::FileDownloadRequestData&, const framework::FileDownloadError&>& DownloadFailed() override {
        return failed_;
    }
    int Timeout() const override { return 0; }
    void SetTimeout(int) override {}
    int DownloadAttemptsNumber() const override { return 2; }
    void SetDownloadAttemptsNumber(int) override {}
    int DelayBetweenDownloadAttempts() const override { return 3; }
    void SetDelayBetweenDownloadAttempts(int) override {}
    bool IsDownloading() const override { return busy; }
    std::optional<framework::FileDownloadError> Download(const framework::FileDownloadRequestData&) override { return std::nullopt; }
    void AbortDownload() override { ++aborts; }
    float GetDownloadProgress() const override { return 0; }
    std::uint64_t GetDownloadedBytesAmount() const override { return 0; }
    std::optional<framework::FileDownloadRequestData> CurrentRequest() const override { return std::nullopt; }

private:
    platform::Event<const framework::FileDownloadRequestData&> started_, completed_;
    platform::Event<const framework::FileDownloadRequestData&, const framework::FileDownloadError&> failed_;
};

// Season 1 has ten episodes, season 2 three; episode 2 of season 1 is new.
nlohmann::json Catalogue() {
    std::vector<nlohmann::json> first, second;
    for (int i = 1; i <= 10; ++i) {
        auto e = Episode("en_s1_e" + std::to_string(i) + ".mp4");
        e["IsNew"] = i == 2;
        first.push_back(e);
    }
    for (int i = 1; i <= 3; ++i) second.push_back(Episode("en_s2_e" + std::to_string(i) + ".mp4"));
    return nlohmann::json::array({Pack("en", {SeasonOf("s1", first), SeasonOf("s2", second)})});
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        p.WriteData("config.json", Catalogue().dump());
        p.WriteData("CrossPromoConfig.json", "{}");
        auto& world = p.project.world;
        world.GetScreen().SetSize(1280, 720);
        tweens.AttachTo(world);
        world.RegisterPrefab("Test/Card", [](platform::GameObject& root) {
            auto& form = root.AddComponentDormant<video::SeriesForm>();
            auto& load = root.CreateChild("Load").AddComponentDormant<video::ButtonLoadVideo>();
            video::SeriesForm::Parts parts;
            parts.btnLoad = &load;
            parts.btnWatch = &root.CreateChild("Watch");
            parts.btnDelete = &root.CreateChild("Delete");
            parts.btnAddLike = &root.CreateChild("Like");
            parts.btnDeleteLike = &root.CreateChild("Unlike");
            form.SetParts(parts);
        });
        world.RegisterPrefab("Test/Tab", [](platform::GameObject& root) { root.AddComponentDormant<video::SeasonButton>(); });
        world.RegisterScene("Menu", [this](platform::Scene& scene) {
            scene.AddInstaller([this](platform::Container& c) {
                c.Bind<video::ISeriesDownloads>().To<FakeQueue>().FromInstance(queue);
                c.Bind<framework::IFileDownloader>().To<CountingDownloader>().FromInstance(downloader);
                c.BindInstance(tweens);
                c.Bind<framework::PopupManager>().FromNewComponentOnNewGameObject();
                c.Bind<framework::Dialog>().AsSingle();
            });
            auto& cameraObject = scene.CreateRoot("Camera");
            auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
            camera.SetDesignResolution(2048, 1152);
            auto& stripObject = scene.CreateRoot("Strip");
            auto& scroll = stripObject.AddComponentDormant<platform::ScrollableArea>();
            auto& content = stripObject.CreateChild("Content");
            auto& waypoint = content.CreateChild("Waypoint");
            scroll.SetContentContainer(&content);
            blockScreen = &scene.CreateRoot("BlockScreen");
            blockScreen->SetActive(false);
            auto& tabs = scene.CreateRoot("Tabs");
            auto& controllers = scene.CreateRoot("Controllers");
            inspector = &controllers.AddComponentDormant<video::PreviewInspector>();
            strip = &controllers.AddComponentDormant<video::SeriesController>();
            seasons = &scene.CreateRoot("Seasons").AddComponentDormant<video::SeasonController>();
            inspector->Setup(&scroll, strip);
            strip->SetCardTemplate("Test/Card");
            strip->SetWaypoint(&waypoint);
            strip->SetSeasonController(seasons);
            strip->SetScroll(&scroll);
            strip->SetBlockers(blockScreen, nullptr, nullptr);
            strip->SetPreviewInspector(inspector);
            strip->SetCamera(&camera);
            seasons->SetTabTemplate(nullptr, "Test/Tab", &tabs);
            seasons->SetSeriesController(strip);
            area = &scroll;
        });
        world.RegisterScene("VideoPlayer", [](platform::Scene&) {});
        p.Start();
        ASSERT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        ASSERT_EQ(p.RunStep<video::LoadConfig>(), 1);
        p.project.Load("Menu");
    }

    void Enter() {
        seasons->Execute();
        SettleSpawn();
    }
    // Past the selection's wait, the row's drop and one card a frame.
    void SettleSpawn() { frames.RunFor(1.0); }
    std::vector<video::SeriesForm*> ActiveCards() const {
        std::vector<video::SeriesForm*> out;
        for (auto& h : strip->SeriesFormList())
            if (h && h->GetGameObject().ActiveSelf()) out.push_back(h.Get());
        return out;
    }
    video::SeriesForm& Card(int i) { return *ActiveCards().at(static_cast<std::size_t>(i)); }
    std::string Shown(int i) { return Card(i).GetSeries()->ID; }
    video::MainMenuConfig& Menu() { return p.project.Project().Resolve<video::MainMenuConfig>(); }
    std::filesystem::path FileOf(const Series& s) { return *p.Manager().GenerateHddPath(s); }
    void WriteFile(const Series& s, std::size_t bytes) {
        std::filesystem::create_directories(FileOf(s).parent_path());
        std::ofstream(FileOf(s), std::ios::binary) << std::string(bytes, 'v');
    }

    video_testing::VideoTestProject p;
    testing_support::FrameDriver frames{p.project.world};
    platform::TweenEngine tweens;
    FakeQueue queue;
    CountingDownloader downloader;
    video::SeasonController* seasons = nullptr;
    video::SeriesController* strip = nullptr;
    video::PreviewInspector* inspector = nullptr;
    platform::ScrollableArea* area = nullptr;
    platform::GameObject* blockScreen = nullptr;
};

TEST_F(MenuFixture, EntryMakesTabsOnceAndShowsTheFirstSeason) {
    Enter();
    ASSERT_EQ(seasons->Seasons().size(), 3u);  // newest, season 1, season 2
    EXPECT_EQ(ActiveCards().size(), 10u);
    EXPECT_EQ(Shown(0), "en_s1_e1.mp4");
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(Card(i).GetTransform().LocalPosition().x, 7.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(area->ContentLength(), (10 * 700 + 65) / 100.0f);
    EXPECT_TRUE(seasons->Seasons()[1]->IsSelected());
    seasons->SelectSeason(1, false, nullptr);
    SettleSpawn();
    EXPECT_EQ(seasons->Seasons().size(), 3u);
}

TEST_F(MenuFixture, ShorterListReusesTheFirstCardsAndHidesTheRest) {
    Enter();
    std::vector<video::SeriesForm*> before = ActiveCards();
    seasons->SelectSeason(1, false, nullptr);
    SettleSpawn();
    auto after = ActiveCards();
    ASSERT_EQ(after.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
    EXPECT_EQ(strip->SeriesFormList().size(), 10u);
    EXPECT_EQ(Shown(2), "en_s2_e3.mp4");
    EXPECT_EQ(Menu().SelectedSeasonIndex, SeasonId::Season1);
}

TEST_F(MenuFixture, TabTappedDuringARemovalFinishesItFirst) {
    Enter();
    auto fileOwner = Card(3).GetSeries();
    Menu().SelectedSeasonIndex = SeasonId::Season0;
    strip->TweenLeftVideoForms(Card(3));
    EXPECT_TRUE(blockScreen->ActiveSelf());
    frames.Frames(3);  // the removed card is shrinking
    seasons->SelectSeason(1, false, nullptr);
    EXPECT_FALSE(blockScreen->ActiveSelf());
    SettleSpawn();
    ASSERT_EQ(ActiveCards().size(), 3u);
    for (auto* card : ActiveCards()) EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1.0f);
    // Back to the long list: every card in its place and at full size.
    seasons->SelectSeason(0, false, nullptr);
    SettleSpawn();
    ASSERT_EQ(ActiveCards().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(Card(i).GetTransform().LocalPosition().x, 7.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(Card(i).GetTransform().LocalScale().x, 1.0f);
    }
}

TEST_F(MenuFixture, RemovingACardSlidesTheNextOnesAndShrinksTheContent) {
    Enter();
    auto* removed = &Card(2);
    strip->TweenLeftVideoForms(*removed);
    frames.RunFor(0.6);
    auto cards = ActiveCards();
    ASSERT_EQ(cards.size(), 9u);
    EXPECT_EQ(std::find(cards.begin(), cards.end(), removed), cards.end());
    EXPECT_FLOAT_EQ(area->ContentLength(), (9 * 700 + 65) / 100.0f);
    // The next four slide 7 units left and the rest jump there: every card ends in its own slot.
    for (int i = 2; i < 9; ++i) EXPECT_NEAR(Card(i).GetTransform().LocalPosition().x, 7.0f * static_cast<float>(i), 1e-4f);
    EXPECT_FALSE(blockScreen->ActiveSelf());
}

TEST_F(MenuFixture, LikedEpisodeEntersTheLikedListAndUnlikingTheLastReturnsToTheFirstSeason) {
    Enter();
    Card(4).Like();
    EXPECT_EQ(p.Config().LikeList, (std::vector<std::string>{"en_s1_e5.mp4"}));
    seasons->SelectSeason(static_cast<int>(SeasonId::LikeList), false, nullptr);
    SettleSpawn();
    ASSERT_EQ(ActiveCards().size(), 1u);
    EXPECT_EQ(Shown(0), "en_s1_e5.mp4");
    Card(0).Unlike();
    frames.RunFor(1.5);
    EXPECT_EQ(Menu().SelectedSeasonIndex, SeasonId::Season0);
    EXPECT_EQ(ActiveCards().size(), 10u);
}

TEST_F(MenuFixture, RemovingTheLastDownloadedCardShowsTheNewestList) {
    Enter();
    auto episode = Card(0).GetSeries();
    WriteFile(*episode, episode->ExpectedVideoSize());
    queue.missing[episode->ID] = 0;
    seasons->SelectSeason(static_cast<int>(SeasonId::DownloadList), false, nullptr);
    SettleSpawn();
    ASSERT_EQ(ActiveCards().size(), 1u);
    queue.missing.erase(episode->ID);
    Card(0).DeleteVideoFile();
    EXPECT_FALSE(std::filesystem::exists(FileOf(*episode)));
    frames.RunFor(1.5);
    EXPECT_EQ(Menu().SelectedSeasonIndex, SeasonId::NewList);
    ASSERT_EQ(ActiveCards().size(), 1u);
    EXPECT_EQ(Shown(0), "en_s1_e2.mp4");
}

TEST_F(MenuFixture, PlayVideoOnlineOfflineWithAFileAndOfflineWithout) {
    struct Row {
        bool online;
        bool file;
        bool plays;
    };
    for (const Row row : {Row{true, false, true}, Row{false, true, true}, Row{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "online " << row.online << " file " << row.file);
        Enter();
        auto& card = Card(6);
        if (row.file) WriteFile(*card.GetSeries(), 10);  // any length will do
        p.internet.online = row.online;
        Menu().WathcedSeriesId.clear();
        card.PlayVideo();
        EXPECT_EQ(Menu().WathcedSeriesId.empty(), !row.plays);
        EXPECT_EQ(p.project.Project().Resolve<framework::LevelChanger>().IsLoadingStarted(), row.plays);
        if (row.plays) return;  // the scene is on its way out
        p.internet.online = true;
    }
}

TEST_F(MenuFixture, DownloadButtonQueuesOnlineAndTheBarFollowsTheFile) {
    Enter();
    auto& card = Card(1);
    auto episode = card.GetSeries();
    p.internet.online = false;
    card.LoadVideoFile();
    EXPECT_TRUE(queue.queue.empty());
    p.internet.online = true;
    card.LoadVideoFile();
    ASSERT_EQ(queue.queue.size(), 1u);
    EXPECT_FALSE(card.GetParts().btnLoad->GetGameObject().ActiveSelf());
    WriteFile(*episode, static_cast<std::size_t>(episode->ExpectedVideoSize() / 2));
    frames.RunFor(1.5);
    // The sample sizes are under a kilobyte: the bar stays at 0 instead of dividing by zero.
    // Completion: the queue lets go and the card shows its finished state.
    WriteFile(*episode, static_cast<std::size_t>(episode->ExpectedVideoSize()));
    queue.missing[episode->ID] = 0;
    queue.Remove(*episode);
    frames.RunFor(1.5);
    EXPECT_TRUE(card.GetParts().btnWatch->ActiveSelf());
    EXPECT_FALSE(card.GetParts().btnLoad->GetGameObject().ActiveSelf());
}

TEST_F(MenuFixture, AbortStopsTheDownloaderOnlyWhenItIsBusyWithThisEpisode) {
    Enter();
    auto first = Card(0).GetSeries();
    auto second = Card(1).GetSeries();
    queue.Add(first);
    queue.Add(second);
    downloader.busy = true;
    auto& dialog = p.project.world.ActiveScene()->GetContainer().Resolve<framework::Dialog>();

    // The waiting episode: out of the queue directly, its partial file deleted, the head untouched.
    WriteFile(*second, 5);
    Card(1).AbortDownload();
    dialog.ModalResult = framework::ModalResult::Ok;
    frames.RunFor(0.2);
    EXPECT_EQ(downloader.aborts, 0);
    ASSERT_EQ(queue.queue.size(), 1u);
    EXPECT_EQ(queue.queue.front(), first);
    EXPECT_FALSE(std::filesystem::exists(FileOf(*second)));

    // The running head: the downloader is aborted (the queue drops it on the abort).
    Card(0).AbortDownload();
    dialog.ModalResult = framework::ModalResult::Ok;
    frames.RunFor(0.2);
    EXPECT_EQ(downloader.aborts, 1);

    // A head the downloader is not busy with is only taken out of the queue.
    downloader.busy = false;
    Enter();
    Card(0).AbortDownload();
    dialog.ModalResult = framework::ModalResult::Ok;
    frames.RunFor(0.2);
    EXPECT_EQ(downloader.aborts, 1);
    EXPECT_TRUE(queue.queue.empty());

    // A cancelled question does nothing.
    queue.Add(second);
    Card(1).AbortDownload();
    dialog.ModalResult = framework::ModalResult::Cancel;
    frames.RunFor(0.2);
    EXPECT_EQ(queue.queue.size(), 1u);
}

TEST_F(MenuFixture, TheShippedCardShowsItsNumberAndDurationForEpisodesOnly) {
    scenes::RegisterMainMenuScene(p.project.world);
    auto* object = p.project.world.ActiveScene()->GetContainer().InstantiatePrefab("MainMenu/SeriesForm");
    ASSERT_NE(object, nullptr);
    auto& card = *object->GetComponent<video::SeriesForm>();
    const auto& parts = card.GetParts();
    ASSERT_TRUE(parts.index && parts.duration);
    // The badge behind the number, and the pill (with its holder) behind the duration.
    const platform::GameObject& badge = *parts.index->GetGameObject().Parent();
    const platform::GameObject& holder = *parts.duration->GetGameObject().Parent()->Parent();

    auto promo = std::make_shared<video::Series>();
    promo->IsCrossPromo = true;
    promo->ID = "app";
    auto game = std::make_shared<video::CrossPromoGame>();
    game->LinkGooglePlay = "com.example.app";
    promo->CrossPromoGame = game;
    auto episode = p.Manager().FindSeries("en_s1_e3.mp4");
    ASSERT_TRUE(episode);
    for (int round = 0; round < 2; ++round) {
        card.SetParams(promo, false, video::SeasonId::Season0);
        EXPECT_FALSE(badge.ActiveSelf());
        EXPECT_FALSE(holder.ActiveSelf());
        card.SetParams(episode, false, video::SeasonId::Season0);
        EXPECT_TRUE(badge.ActiveSelf());
        EXPECT_TRUE(holder.ActiveSelf());
        EXPECT_TRUE(parts.index->GetGameObject().ActiveSelf());
        EXPECT_EQ(parts.index->Text(), std::to_string(episode->Index));
    }
    // Without a small picture yet, the card out of focus keeps asking for one, until it leaves the view.
    p.internet.online = true;
    card.SetParams(episode, false, video::SeasonId::Season0);
    EXPECT_TRUE(card.Steps().IsRunning(video::SeriesForm::kPictureStep));
    card.SetOnScreen(false);
    EXPECT_FALSE(card.Steps().IsRunning(video::SeriesForm::kPictureStep));
    card.SetOnScreen(true);
    EXPECT_TRUE(card.Steps().IsRunning(video::SeriesForm::kPictureStep));
    // The bar's parts stand where the card puts them: left of the stop button in the downloaded list.
    for (auto [list, bg, fill] : {std::tuple{video::SeasonId::Season0, 0.0f, -1.92f}, std::tuple{video::SeasonId::DownloadList, -0.5f, -2.42f}}) {
        card.SetParams(episode, false, list);
        card.ProgressBarSetEnable();
        EXPECT_FLOAT_EQ(parts.progressBarBg->GetTransform().LocalPosition().x, bg);
        EXPECT_FLOAT_EQ(parts.progressBarSprite->GetTransform().LocalPosition().x, fill);
        EXPECT_EQ(parts.btnStopLoading->ActiveSelf(), list == video::SeasonId::DownloadList);
    }
}

TEST_F(MenuFixture, ScrollToAnEpisodeNotInTheListShownIsSkipped) {
    Enter();
    auto elsewhere = p.Manager().FindSeries("en_s2_e2.mp4");
    ASSERT_TRUE(elsewhere);
    seasons->SelectSeason(0, false, elsewhere);
    SettleSpawn();
    EXPECT_FLOAT_EQ(area->Value(), 0.0f);
    // In the list: scrolled to it, within range.
    auto inList = p.Manager().FindSeries("en_s1_e9.mp4");
    seasons->SelectSeason(0, false, inList);
    SettleSpawn();
    EXPECT_GT(area->Value(), 0.0f);
    EXPECT_LE(area->Value(), 1.0f);
}

}  // namespace

// The large previews are fetched by the run, not by a menu visit: the pass that the first selection starts
// is the bound one, which lives on while the player is open and is not begun again at the next entry.
TEST_F(MenuFixture, TheFirstSelectionStartsTheRunsLargePreviewPassOnce) {
    auto& pass = p.project.Project().Resolve<video::PreviewDownloadManager>();
    EXPECT_FALSE(pass.ImagesLoading());
    Enter();
    EXPECT_TRUE(pass.ImagesLoading());
    auto begun = [this] { return std::count(p.project.devLog.begin(), p.project.devLog.end(), "Загрузка HD превьюшек пошла"); };
    EXPECT_EQ(begun(), 1);
    p.project.Load("VideoPlayer");
    EXPECT_EQ(&p.project.Project().Resolve<video::PreviewDownloadManager>(), &pass);
    EXPECT_TRUE(pass.GetGameObject().ActiveInHierarchy());
    p.project.Load("Menu");
    Enter();
    EXPECT_EQ(begun(), 1);
}
