// The downloaded list's delete-all button over the menu's tabs and strip and the real download queue, whose
// downloader the test drives by hand (its abort is reported at once, as a synchronous one would be).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "video/ButtonDeleteAllSeries.h"
#include "video/DownloadManager.h"
#include "video/MenuFixture.h"

namespace {

namespace fs = std::filesystem;
using framework::ModalResult;
using testing::ElementsAre;
using video::SeasonId;
using video::SeriesState;

class DeleteAllTest : public video_testing::MenuFixture {
protected:
    DeleteAllTest() {
        realQueue = true;
        promoList = video_testing::PromoList({video_testing::PromoEntry("promo_app")});
    }

    void ExtraScene(platform::Scene& scene) override {
        auto& object = scene.CreateRoot("DeleteAll");
        button = &object.AddComponentDormant<video::ButtonDeleteAllSeries>();
        button->SetSeasonController(seasons);
        caption = &scene.CreateRoot("DeleteAllCaption");
        button->SetDeleteButton(caption);
        seasons->SetDeleteAllButton(&object);
    }

    std::shared_ptr<video::Series> Ep(int season, int episode) {
        return p.Manager().FindSeries("en_s" + std::to_string(season) + "_e" + std::to_string(episode) + ".mp4");
    }
    void Complete(const video::Series& s) { WriteFile(s, static_cast<std::size_t>(s.ExpectedVideoSize())); }
    video::DownloadManager& Queue() { return p.project.Project().Resolve<video::DownloadManager>(); }
    framework::Dialog& Modal() { return p.project.world.ActiveScene()->GetContainer().Resolve<framework::Dialog>(); }
    // Enters the menu and shows the downloaded list, as its button would.
    void ShowDownloads() {
        Enter();
        seasons->SelectSeason(static_cast<int>(SeasonId::DownloadList), false, nullptr);
        SettleSpawn();
        ASSERT_TRUE(button->GetGameObject().ActiveSelf());
    }
    // The answer to the question just asked (before the next poll, as the popup's button gives it), then past
    // that poll.
    void Answer(ModalResult answer) {
        Modal().ModalResult = answer;
        frames.RunFor(0.15);
    }
    [[nodiscard]] int ShownList() const { return strip->Shown() ? strip->Shown()->Id : 99; }
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (auto* card : ActiveCards()) ids.push_back(card->GetSeries()->ID);
        return ids;
    }

    video::ButtonDeleteAllSeries* button = nullptr;
    platform::GameObject* caption = nullptr;
};

TEST_F(DeleteAllTest, WithAnEmptyQueueOneAnswerDeletesTheLanguagesCompleteFilesAndShowsTheNewestList) {
    for (auto& s : {Ep(1, 1), Ep(1, 3), Ep(2, 1)}) Complete(*s);
    // The same episode's file of another language, and a file that stands where the promotion entry would keep one.
    const fs::path otherLanguage = p.Data() / "ru" / "s1" / "Series_480p" / "en_s1_e1.mp4";
    video_testing::WriteFile(otherLanguage, std::string(static_cast<std::size_t>(Ep(1, 1)->ExpectedVideoSize()), 'r'));
    const auto promo = p.Manager().FindSeries("promo_app");
    ASSERT_TRUE(promo && promo->IsCrossPromo);
    const fs::path promoFile = FileOf(*promo);
    video_testing::WriteFile(promoFile, "x");
    ShowDownloads();
    EXPECT_THAT(ShownIds(), ElementsAre("en_s1_e1.mp4", "en_s1_e3.mp4", "en_s2_e1.mp4"));

    button->SimulateClick();
    Answer(ModalResult::Ok);  // no second question: nothing is queued
    SettleSpawn();
    for (auto& s : {Ep(1, 1), Ep(1, 3), Ep(2, 1)}) EXPECT_FALSE(fs::exists(FileOf(*s))) << s->ID;
    EXPECT_TRUE(fs::exists(otherLanguage));
    EXPECT_TRUE(fs::exists(promoFile));
    EXPECT_EQ(button->LastOutcome().deleted, 3);
    EXPECT_FALSE(button->LastOutcome().incompleteLeft);
    EXPECT_EQ(ShownList(), static_cast<int>(SeasonId::NewList));
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(caption->ActiveSelf());
}

TEST_F(DeleteAllTest, AnyFirstAnswerButOkDeletesNothing) {
    Complete(*Ep(1, 1));
    ShowDownloads();
    button->SimulateClick();
    Answer(ModalResult::Cancel);
    frames.RunFor(1);
    EXPECT_TRUE(fs::exists(FileOf(*Ep(1, 1))));
    EXPECT_EQ(ShownList(), static_cast<int>(SeasonId::DownloadList));
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
}

TEST_F(DeleteAllTest, KeepingTheDownloadsDeletesTheFinishedFilesAndTheDownloadGoesOn) {
    Complete(*Ep(1, 1));
    Queue().AddToLoadStack(Ep(1, 3));
    Queue().AddToLoadStack(Ep(1, 4));
    WriteFile(*Ep(1, 3), 100);  // half way
    ShowDownloads();

    button->SimulateClick();
    Answer(ModalResult::Ok);
    Answer(ModalResult::Cancel);  // keep the downloads
    SettleSpawn();
    EXPECT_FALSE(fs::exists(FileOf(*Ep(1, 1))));
    EXPECT_TRUE(fs::exists(FileOf(*Ep(1, 3))));
    EXPECT_EQ(p.downloader.aborts, 0);
    ASSERT_TRUE(p.downloader.running);
    EXPECT_EQ(p.downloader.running->PathToDownload, FileOf(*Ep(1, 3)).string());
    EXPECT_EQ(Queue().VideoDownloadStack.size(), 2u);
    EXPECT_EQ(ShownList(), static_cast<int>(SeasonId::DownloadList));
    EXPECT_THAT(ShownIds(), ElementsAre("en_s1_e3.mp4", "en_s1_e4.mp4"));
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
}

TEST_F(DeleteAllTest, DroppingThreeQueuedDownloadsStartsNoOtherAndLeavesEveryEpisodeReady) {
    Complete(*Ep(1, 1));
    for (int i : {3, 4, 5}) Queue().AddToLoadStack(Ep(1, i));
    const auto offeredBefore = p.downloader.requests.size();
    WriteFile(*Ep(1, 3), 100);  // half way
    ShowDownloads();

    button->SimulateClick();
    Answer(ModalResult::Ok);
    Answer(ModalResult::Ok);  // drop the downloads too
    SettleSpawn();
    EXPECT_FALSE(p.downloader.running);
    EXPECT_EQ(p.downloader.requests.size(), offeredBefore);  // nothing offered after the abort
    EXPECT_GE(p.downloader.aborts, 1);
    EXPECT_TRUE(Queue().VideoDownloadStack.empty());
    for (int i : {3, 4, 5}) EXPECT_EQ(Ep(1, i)->State, SeriesState::IsReady) << i;
    for (int i : {1, 3}) EXPECT_FALSE(fs::exists(FileOf(*Ep(1, i)))) << i;
    EXPECT_EQ(ShownList(), static_cast<int>(SeasonId::NewList));
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

}  // namespace
