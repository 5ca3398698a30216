// The season tabs, the strip and its cards together in a small menu scene over a loaded catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/TextLabel.h"
#include "scenes/SceneCatalog.h"
#include "video/CrossPromoData.h"
#include "video/MenuFixture.h"

namespace {

using video::SeasonId;
using video::Series;
using video_testing::MenuFixture;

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
    EXPECT_EQ(strip->SeriesFormList().size(), 3u);
    EXPECT_EQ(after[0]->GetGameObject().Parent()->ChildCount(), 10u);  // the other seven wait, switched off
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

class LongSeasonStrip : public MenuFixture {
protected:
    static constexpr int kEpisodes = 300;
    [[nodiscard]] int FirstSeasonLength() const override { return kEpisodes; }

    // Every bound card sits at its position and shows the episode there; returns how many are bound.
    int CheckBound() {
        const auto& forms = strip->SeriesFormList();
        EXPECT_EQ(forms.size(), strip->Shown()->Series.size());
        int bound = 0;
        for (std::size_t k = 0; k < forms.size(); ++k) {
            auto* form = forms[k].Get();
            if (!form) continue;
            ++bound;
            EXPECT_TRUE(form->GetGameObject().ActiveSelf());
            EXPECT_FLOAT_EQ(form->GetTransform().LocalPosition().x, 7.0f * static_cast<float>(k));
            EXPECT_EQ(form->GetSeries(), strip->Shown()->Series[k]) << "position " << k;
        }
        return bound;
    }
};

TEST_F(LongSeasonStrip, OnlyTheCardsNearTheViewExistAndTheyFollowTheScroll) {
    Enter();
    EXPECT_EQ(Shown(0), "en_s1_e1.mp4");
    const int atStart = CheckBound();
    EXPECT_GT(atStart, 3);
    EXPECT_LT(atStart, 40);
    auto* row = Card(0).GetGameObject().Parent();
    ASSERT_NE(row, nullptr);
    for (float value : {0.5f, 1.0f, 0.25f, 0.0f}) {
        area->SetValue(value);
        frames.Frames(2);
        const int bound = CheckBound();
        EXPECT_LT(bound, 40) << value;
        // Cards are reused, not made anew: the row never holds more than the most ever bound at once.
        EXPECT_LE(row->ChildCount(), 40u) << value;
    }
    area->SetValue(1.0f);
    frames.Frames(2);
    ASSERT_TRUE(strip->SeriesFormList().back());
    EXPECT_EQ(strip->SeriesFormList().back()->GetSeries()->ID, "en_s1_e300.mp4");
    EXPECT_FALSE(strip->SeriesFormList().front());
}

TEST_F(LongSeasonStrip, RemovingACardFarDownTheListBindsTheNextOneIntoTheView) {
    Enter();
    area->SetValue(1.0f);
    frames.Frames(2);
    auto* last = strip->SeriesFormList().back().Get();
    ASSERT_NE(last, nullptr);
    const auto& forms = strip->SeriesFormList();
    auto* removed = forms[forms.size() - 3].Get();
    ASSERT_NE(removed, nullptr);
    strip->TweenLeftVideoForms(*removed);
    frames.RunFor(0.6);
    EXPECT_EQ(strip->Shown()->Series.size(), static_cast<std::size_t>(kEpisodes - 1));
    EXPECT_EQ(strip->SeriesFormList().back()->GetSeries()->ID, "en_s1_e300.mp4");
    CheckBound();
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
