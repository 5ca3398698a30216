// The episode download queue with the real shared downloader against a content server on 127.0.0.1.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "video/CatalogueJsonBuilders.h"
#include "video/DownloadManager.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/ServedVideoProject.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using video::SeriesState;

constexpr std::uint64_t kSize = 480;  // LowQualityVideoSize of the builders' episodes

// Runs the queue with the shared downloader against served files, so tests see real requests,
// sizes on disk and time-outs. The constructor writes the configuration, serves three episodes and
// loads the catalogue before it takes the queue and the downloader from the project. Frames must
// be run for downloads to progress, which RunUntilIdle does.
struct ServerQueue : video_testing::ServedVideoProject {
    ServerQueue() : ServedVideoProject("queue-server") {
        video_testing::WriteFile(paths.dataDir / "config.json", nlohmann::json::array({video_testing::SimplePack("en", 1, 3)}).dump());
        video_testing::WriteFile(paths.dataDir / "CrossPromoConfig.json", "{}");
        // All episodes start at their full size. A test that needs another size serves the file
        // again before adding the episode.
        for (int i = 1; i <= 3; ++i) Serve(i, kSize);
        Start("Empty");
        auto& c = Project();
        c.InstantiateComponentOnNewGameObject<video::LoadPromoConfig>().Execute();
        c.InstantiateComponentOnNewGameObject<video::LoadConfig>().Execute();
        queue = c.TryResolve<video::DownloadManager>();
        if (!queue) queue = &c.InstantiateComponentOnNewGameObject<video::DownloadManager>();
        downloader = &c.Resolve<framework::IFileDownloader>();
    }

    static std::string Name(int i) { return "en_s1_e" + std::to_string(i) + ".mp4"; }
    // The path below the server has to match the address the queue generates, and ends in the same
    // folders as the local path in FileOf.
    void Serve(int i, std::uint64_t length) const { server.WriteFile("/wendle/cgi-bin/en/s1/Series_480p/" + Name(i), std::string(length, 'v')); }
    std::shared_ptr<video::Series> Ep(int i) { return world.project.Project().Resolve<video::VideoManager>().FindSeries(Name(i)); }
    fs::path FileOf(int i) { return paths.dataDir / "en/s1/Series_480p" / Name(i); }
    void Add(int i) { queue->AddToLoadStack(Ep(i)); }
    bool RunUntilIdle() {
        // Both conditions are needed: the downloader can be free while episodes still wait, and it
        // can be busy with a configuration file while the queue is empty. The limit keeps a stuck
        // download from hanging the test.
        return world.RunUntil([this] { return queue->VideoDownloadStack.empty() && !downloader->IsDownloading(); }, 60);
    }
    // The requested paths below the server, with their time-outs.
    std::vector<std::string> Requests() const {
        std::vector<std::string> list;
        // One less than the length, so the slash stays with the path: for a base of 22 characters
        // the cut is at 21.
        const auto base = server.Url("/").size() - 1;
        for (const auto& sent : world.http.SentRequests())
            list.push_back(sent.options.url.substr(base) + " " + std::to_string(sent.options.timeoutSeconds));
        return list;
    }

    video::DownloadManager* queue = nullptr;
    framework::IFileDownloader* downloader = nullptr;
};

const std::string kVideos = "/wendle/cgi-bin/en/s1/Series_480p/";

TEST(DownloadQueueWithServer, QueuedEpisodesArriveWithExactlyTheirSizes) {
    ServerQueue run;
    ASSERT_TRUE(run.server.IsRunning());
    run.Add(1);
    run.Add(2);
    ASSERT_TRUE(run.RunUntilIdle());
    for (int i : {1, 2}) {
        EXPECT_EQ(fs::file_size(run.FileOf(i)), kSize) << i;
        EXPECT_EQ(run.Ep(i)->State, SeriesState::IsReady);
        EXPECT_EQ(run.queue->VerificationVideo(*run.Ep(i)), 0u);
    }
    // The second number is the time-out the queue sets for its episodes. Exactly one request each
    // shows that nothing was fetched twice.
    EXPECT_THAT(run.Requests(), ElementsAre(kVideos + "en_s1_e1.mp4 500", kVideos + "en_s1_e2.mp4 500"));
}

TEST(DownloadQueueWithServer, AnEpisodeServedAtAnotherSizeIsDroppedAndTheNextOneStillArrives) {
    ServerQueue run;
    ASSERT_TRUE(run.server.IsRunning());
    // Serves 400 bytes where the catalogue says 480, before the add, so the first request already
    // gets the wrong size.
    run.Serve(1, kSize - 80);
    run.Add(1);
    run.Add(2);
    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_FALSE(fs::exists(run.FileOf(1)));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);
    EXPECT_EQ(fs::file_size(run.FileOf(2)), kSize);
    // Two attempts at the first, then the second.
    EXPECT_THAT(run.Requests(), ElementsAre(kVideos + "en_s1_e1.mp4 500", kVideos + "en_s1_e1.mp4 500", kVideos + "en_s1_e2.mp4 500"));
}

TEST(DownloadQueueWithServer, AnEpisodeAddedDuringAConfigurationDownloadFollowsItWithItsOwnTimeout) {
    ServerQueue run;
    ASSERT_TRUE(run.server.IsRunning());
    run.server.WriteFile("/wendle/cgi-bin/config.json", "[]");
    // A value of its own for the configuration file. The request list below shows 7 for it and 500
    // for the episode, so the queue does not inherit it.
    run.downloader->SetTimeout(7);
    ASSERT_FALSE(run.downloader->Download({run.server.Url("/wendle/cgi-bin/config.json"), (run.paths.dataDir / "config_temp.json").string(), 0,
                                           std::nullopt}));
    // Added while the other download holds the downloader, so it has to wait and follow on its
    // own.
    run.Add(3);
    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_THAT(run.Requests(), ElementsAre("/wendle/cgi-bin/config.json 7", kVideos + "en_s1_e3.mp4 500"));
    EXPECT_EQ(fs::file_size(run.FileOf(3)), kSize);
    EXPECT_TRUE(fs::exists(run.paths.dataDir / "config_temp.json"));
}

TEST(DownloadQueueWithServer, AnAbortedEpisodeLeavesNoFileAndTheNextOneArrives) {
    ServerQueue run;
    ASSERT_TRUE(run.server.IsRunning());
    run.Add(1);
    run.Add(2);
    // Without a download in progress the abort below would have nothing to end, so the test stops
    // here in that case.
    ASSERT_TRUE(run.downloader->IsDownloading());
    // The abort goes to the downloader and not to the queue, which must learn of it from the
    // downloader's events and move on to episode 2.
    run.downloader->AbortDownload();
    ASSERT_TRUE(run.RunUntilIdle());
    EXPECT_FALSE(fs::exists(run.FileOf(1)));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);
    EXPECT_EQ(fs::file_size(run.FileOf(2)), kSize);
}

}  // namespace
