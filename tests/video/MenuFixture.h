/*
 * Starts a project from a catalogue and a cross-promotion list written to its data folder, then
 * builds a menu scene in which the season tabs, the card strip and the preview inspector are
 * joined as in the menu. Downloads go through an interface that is bound either to the fakes
 * below, which the fixture holds so that a test can set and read them, or to the real queue.
 * SetUp() loads the scene but selects nothing: a test prepares its files and queue first, then
 * calls Enter() to fill the strip, and reads the result through the card helpers.
 */
#pragma once
// The season tabs, the strip and its cards together in a small menu scene over a loaded catalogue, with a
// fake download queue and downloader (or the real queue). A test may add objects of its own to the scene
// (ExtraScene).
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
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/PreviewDownloadManager.h"
#include "video/PreviewInspector.h"
#include "video/SeasonButton.h"
#include "video/SeasonController.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"
#include "video/SeriesFormButtons.h"
#include "video/SeriesFormDownloadManager.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoTestProject.h"

namespace video_testing {

using video::Series;

// Plain list in download order whose front is the episode being loaded. Nothing moves on by
// itself: a test changes the list directly to play the next step.
class FakeQueue final : public video::ISeriesDownloads {
public:
    std::vector<std::shared_ptr<Series>> queue;
    std::map<std::string, std::uint64_t> missing;  // default: the whole expected size
    // Compares addresses, not ids, so a copy of an episode does not count as queued.
    bool IsQueued(const Series& s) const override {
        return std::any_of(queue.begin(), queue.end(), [&](auto& q) { return q.get() == &s; });
    }
    bool IsHead(const Series& s) const override { return !queue.empty() && queue.front().get() == &s; }
    bool IsEmpty() const override { return queue.empty(); }
    // Only an episode added to an empty queue is set to downloading; later ones wait with the
    // state they had. Adding the same episode twice puts it in twice.
    void Add(const std::shared_ptr<Series>& s) override {
        queue.push_back(s);
        if (queue.size() == 1) s->State = video::SeriesState::IsDownloading;
    }
    // Takes out all entries of the episode and makes it ready, also when it was not queued. The
    // next episode becomes the head, but its state is not changed. The episode needs another owner
    // besides the queue, because its state is written after the queue has let go of it.
    void Remove(const Series& s) override {
        std::erase_if(queue, [&](auto& q) { return q.get() == &s; });
        const_cast<Series&>(s).State = video::SeriesState::IsReady;
    }
    std::uint64_t MissingBytes(const Series& s) const override {
        auto it = missing.find(s.ID);
        return it == missing.end() ? s.ExpectedVideoSize() : it->second;
    }
};

// Stands in for a downloader without transferring anything. The test decides through busy whether
// a download seems to run, and reads in aborts how often it was cancelled.
class CountingDownloader final : public framework::IFileDownloader {
public:
    bool busy = false;
    int aborts = 0;
    // Real event objects are returned so that listeners can subscribe, but no method here raises
    // them.
    platform::Event<const framework::FileDownloadRequestData&>& DownloadStarted() override { return started_; }
    platform::Event<const framework::FileDownloadRequestData&>& DownloadCompleted() override { return completed_; }
    platform::Event<const framework::FileDownloadRequestData&, const framework::FileDownloadError&>& DownloadFailed() override {
        return failed_;
    }
    int Timeout() const override { return 0; }
    // The setters drop their value, so the getters keep answering 0, 2 and 3 whatever is set.
    void SetTimeout(int) override {}
    int DownloadAttemptsNumber() const override { return 2; }
    void SetDownloadAttemptsNumber(int) override {}
    int DelayBetweenDownloadAttempts() const override { return 3; }
    void SetDelayBetweenDownloadAttempts(int) override {}
    bool IsDownloading() const override { return busy; }
    // An empty result reports no error, so the caller takes the request as accepted, though busy
    // stays as the test left it.
    std::optional<framework::FileDownloadError> Download(const framework::FileDownloadRequestData&) override { return std::nullopt; }
    // Leaves busy alone; a test that wants the download to look stopped has to clear it.
    void AbortDownload() override { ++aborts; }
    float GetDownloadProgress() const override { return 0; }
    std::uint64_t GetDownloadedBytesAmount() const override { return 0; }
    std::optional<framework::FileDownloadRequestData> CurrentRequest() const override { return std::nullopt; }

private:
    platform::Event<const framework::FileDownloadRequestData&> started_, completed_;
    platform::Event<const framework::FileDownloadRequestData&, const framework::FileDownloadError&> failed_;
};

// Season 1 has ten episodes (or `firstSeason`), season 2 three; episode 2 of season 1 is new.
inline nlohmann::json Catalogue(int firstSeason = 10) {
    std::vector<nlohmann::json> first, second;
    for (int i = 1; i <= firstSeason; ++i) {
        auto e = Episode("en_s1_e" + std::to_string(i) + ".mp4");
        e["IsNew"] = i == 2;
        first.push_back(e);
    }
    for (int i = 1; i <= 3; ++i) second.push_back(Episode("en_s2_e" + std::to_string(i) + ".mp4"));
    return nlohmann::json::array({Pack("en", {SeasonOf("s1", first), SeasonOf("s2", second)})});
}

class MenuFixture : public ::testing::Test {
protected:
    // Built here and not in a constructor, because FirstSeasonLength() and ExtraScene() are
    // virtual and a derived fixture's versions are not reached while the base is being
    // constructed. For the same reason a derived constructor can still set realQueue and promoList
    // in time.
    void SetUp() override {
        p.WriteData("config.json", Catalogue(FirstSeasonLength()).dump());
        p.WriteData("CrossPromoConfig.json", promoList);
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
                if (realQueue) {
                    video::BindSeriesDownloads(c);  // the project's queue over its hand-driven downloader
                } else {
                    // The fixture's own objects are bound, so what a test changes in queue or
                    // downloader is what the scene sees.
                    c.Bind<video::ISeriesDownloads>().To<FakeQueue>().FromInstance(queue);
                    c.Bind<framework::IFileDownloader>().To<CountingDownloader>().FromInstance(downloader);
                }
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
            // The three parts refer to each other, strip to inspector and seasons, and both of
            // those back to strip. All are therefore created first and joined afterwards.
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
            uiCamera = &camera;
            // Comes last, so objects added by a derived fixture can already use strip, seasons,
            // area and uiCamera.
            ExtraScene(scene);
        });
        // An empty scene under the name of the player, so that a load of it from the menu has a
        // target.
        world.RegisterScene("VideoPlayer", [](platform::Scene&) {});
        p.Start();
        // Both steps have to succeed before the menu is loaded; a failed assertion in SetUp()
        // makes the test body be skipped.
        ASSERT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        ASSERT_EQ(p.RunStep<video::LoadConfig>(), 1);
        p.project.Load("Menu");
    }

    virtual void ExtraScene(platform::Scene&) {}
    [[nodiscard]] virtual int FirstSeasonLength() const { return 10; }

    void Enter() {
        seasons->Execute();
        SettleSpawn();
    }
    // Past the selection's wait, the row's drop and one card a frame.
    void SettleSpawn() { frames.RunFor(1.0); }
    // The strip's list may hold empty handles and cards that are switched off. Both are passed
    // over, so index i in Card() and Shown() means the i-th visible card and not a place in that
    // list.
    std::vector<video::SeriesForm*> ActiveCards() const {
        std::vector<video::SeriesForm*> out;
        for (auto& h : strip->SeriesFormList())
            if (h && h->GetGameObject().ActiveSelf()) out.push_back(h.Get());
        return out;
    }
    // The list is gathered anew on each call, so a reference is best fetched again after the strip
    // has changed. An index out of range, negative ones included, throws through at().
    video::SeriesForm& Card(int i) { return *ActiveCards().at(static_cast<std::size_t>(i)); }
    std::string Shown(int i) { return Card(i).GetSeries()->ID; }
    video::MainMenuConfig& Menu() { return p.project.Project().Resolve<video::MainMenuConfig>(); }
    std::filesystem::path FileOf(const Series& s) { return *p.Manager().GenerateHddPath(s); }
    // Only the length is chosen, for instance less than the expected size for a partly loaded
    // episode. The folder is made first because ofstream does not create it, and the temporary
    // stream is closed at the end of its statement, so the file is complete on return.
    void WriteFile(const Series& s, std::size_t bytes) {
        std::filesystem::create_directories(FileOf(s).parent_path());
        std::ofstream(FileOf(s), std::ios::binary) << std::string(bytes, 'v');
    }

    // Set by a derived fixture's constructor: the real download queue in place of the fake one, and the
    // cross-promotion list the start loads.
    bool realQueue = false;
    std::string promoList = "{}";

    video_testing::VideoTestProject p;
    // Takes its reference from p, so p has to stay declared above it.
    testing_support::FrameDriver frames{p.project.world};
    platform::TweenEngine tweens;
    FakeQueue queue;
    CountingDownloader downloader;
    video::SeasonController* seasons = nullptr;
    video::SeriesController* strip = nullptr;
    video::PreviewInspector* inspector = nullptr;
    platform::ScrollableArea* area = nullptr;
    platform::GameObject* blockScreen = nullptr;
    platform::Camera* uiCamera = nullptr;
};

}  // namespace video_testing
