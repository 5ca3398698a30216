// The episode download queue driven event by event through a downloader that the test finishes by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "video/CatalogueJsonBuilders.h"
#include "video/DownloadManager.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/VideoTestProject.h"

namespace {

namespace fs = std::filesystem;
using framework::FileDownloadErrorType;
using framework::FileDownloadRequestData;
using testing::ElementsAre;
using testing::HasSubstr;
using video::SeriesState;

constexpr std::uint64_t kSize = 480;  // LowQualityVideoSize of the builders' episodes

// Sets up one project with an English pack and an empty promotion file, then drives its episode
// queue. A test adds episodes, ends the running download through p.downloader, and reads the
// result back from three sides: what was offered, what is still queued and the state of each
// episode. Every test builds its own run, so requests and log lines start from nothing.
struct QueueRun {
    QueueRun() {
        // Both files are written before Start, so they are in place when the two load steps below
        // read the configuration.
        p.WriteData("config.json", nlohmann::json::array({video_testing::SimplePack("en", 1, 5)}).dump());
        p.WriteData("CrossPromoConfig.json", "{}");
        p.Start();
        // EXPECT is used because gtest's ASSERT macros return from the function and so do not
        // compile in a constructor. A failed load is recorded, but the run goes on.
        EXPECT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
        EXPECT_EQ(p.RunStep<video::LoadConfig>(), 1);
        // The project's own queue when the installer binds one; otherwise one made the same way.
        queue = p.project.Project().TryResolve<video::DownloadManager>();
        // The pointer is only borrowed, either from the project's container or from the step made
        // here, so it must not be used after p is gone.
        if (!queue) queue = &p.MakeStep<video::DownloadManager>();
    }

    // Looks the episode up anew by file name, so 1 finds "en_s1_e1.mp4". Changes the queue makes
    // to State are visible through the returned object, which the state checks depend on.
    std::shared_ptr<video::Series> Ep(int i) { return p.Manager().FindSeries("en_s1_e" + std::to_string(i) + ".mp4"); }
    // value() is taken with no check, so the episode must have a valid local path. The odd file
    // name in the last test therefore never goes through this helper.
    std::string PathOf(int i) { return p.Manager().GenerateHddPath(*Ep(i)).value(); }
    // Puts a file in the episode's place without the downloader. Only the length matters to the
    // tests, so a full, partial or overlong file is made by the length alone.
    void WriteFile(int i, std::uint64_t length) { video_testing::WriteFile(PathOf(i), std::string(length, 'v')); }
    bool HasFile(int i) { return fs::exists(PathOf(i)); }
    void Add(int i) { queue->AddToLoadStack(Ep(i)); }

    // The episodes offered to the downloader, in order.
    std::vector<std::string> Offered() const {
        // Built from the whole request history: an episode offered twice is listed twice, and a
        // configuration file sent to the same downloader is listed too.
        std::vector<std::string> ids;
        for (const auto& r : p.downloader.requests) ids.push_back(fs::path(r.PathToDownload).filename().string());
        return ids;
    }
    // Read from front to back. The head stays in the list while it downloads and leaves only when
    // its download ends or it is removed.
    std::vector<std::string> Queued() const {
        std::vector<std::string> ids;
        for (const auto& s : queue->VideoDownloadStack) ids.push_back(s->ID);
        return ids;
    }
    std::vector<SeriesState> States(std::initializer_list<int> which) {
        std::vector<SeriesState> states;
        for (int i : which) states.push_back(Ep(i)->State);
        return states;
    }
    // A download that is not the queue's, such as a configuration file.
    FileDownloadRequestData ConfigRequest() const {
        // The local name differs from every episode's, which is how the queue's own downloads and
        // this one can be told apart in Offered().
        return {"http://server.test/config.json", (p.Data() / "config_temp.json").string(), 0, std::nullopt};
    }
    // Delivers exactly 480 bytes, the size expected of an episode, so the queue's size check
    // passes. A configuration download is completed with its own text instead.
    void CompleteRunning() { p.downloader.Complete(std::string(kSize, 'v')); }
    // Counts lines that contain the text anywhere, so a test can give just the fixed beginning of
    // a line.
    std::size_t LogCount(const std::string& part) const {
        return std::count_if(p.project.devLog.begin(), p.project.devLog.end(),
                             [&part](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    video_testing::VideoTestProject p;
    video::DownloadManager* queue = nullptr;
};

TEST(DownloadQueue, ThreeAddsWhileIdleAreFetchedOneAfterAnotherInOrder) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    run.Add(3);
    // Only the head reaches the downloader. Being queued does not change an episode's state: 2 and
    // 3 stay IsReady until their own turn.
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4"));
    EXPECT_THAT(run.States({1, 2, 3}), ElementsAre(SeriesState::IsDownloading, SeriesState::IsReady, SeriesState::IsReady));
    const auto& first = run.p.downloader.requests.front();
    EXPECT_EQ(first.ExpectedSize, kSize);
    EXPECT_THAT(first.Url, testing::EndsWith("/en/s1/Series_480p/en_s1_e1.mp4"));
    EXPECT_EQ(first.PathToDownload, run.PathOf(1));
    EXPECT_EQ(run.p.downloader.Timeout(), video::DownloadManager::kDownloadTimeoutSeconds);

    // One completion does three things: episode 1 leaves the queue and becomes ready again, and
    // episode 2 is offered without any further call.
    run.CompleteRunning();
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4", "en_s1_e3.mp4"));
    EXPECT_THAT(run.States({1, 2, 3}), ElementsAre(SeriesState::IsReady, SeriesState::IsDownloading, SeriesState::IsReady));

    // Two more completions finish 2 and 3. The list of offers stays at three, so an empty queue
    // offers nothing.
    run.CompleteRunning();
    run.CompleteRunning();
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4", "en_s1_e3.mp4"));
    EXPECT_TRUE(run.Queued().empty());
    EXPECT_THAT(run.States({1, 2, 3}), ElementsAre(SeriesState::IsReady, SeriesState::IsReady, SeriesState::IsReady));
    for (int i : {1, 2, 3}) EXPECT_EQ(run.queue->VerificationVideo(*run.Ep(i)), 0u) << i;
    EXPECT_EQ(run.LogCount("StartLoading Path:" + run.PathOf(1)), 1u);
}

TEST(DownloadQueue, AnEpisodeAddedWhileAConfigurationFileDownloadsWaitsForThatDownloadToEnd) {
    // Whether the configuration download completes or fails, the downloader is free again and the queue
    // offers its episode with its own time-out; the other download's end never takes the episode out.
    for (bool configCompletes : {true, false}) {
        // A new run for each outcome, so the request counts of the first pass do not leak into the
        // second.
        SCOPED_TRACE(configCompletes);
        QueueRun run;
        // A time-out unlike the queue's own, so the last check of the loop can show that the queue
        // sets its value when it offers an episode.
        run.p.downloader.SetTimeout(7);
        // Download returns an error when it refuses, so a false result means that the download has
        // started.
        ASSERT_FALSE(run.p.downloader.Download(run.ConfigRequest()));
        run.Add(1);
        // The add finds the downloader busy: nothing new is requested and the episode keeps
        // waiting as ready.
        EXPECT_EQ(run.p.downloader.requests.size(), 1u);
        EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);

        if (configCompletes)
            run.p.downloader.Complete("{}");
        else
            run.p.downloader.Fail(FileDownloadErrorType::Timeout);
        EXPECT_THAT(run.Offered(), ElementsAre("config_temp.json", "en_s1_e1.mp4"));
        EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e1.mp4"));
        EXPECT_EQ(run.Ep(1)->State, SeriesState::IsDownloading);
        EXPECT_EQ(run.p.downloader.Timeout(), video::DownloadManager::kDownloadTimeoutSeconds);
    }
}

TEST(DownloadQueue, EventsOfAnotherDownloadLeaveTheRunningEpisodeAlone) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    // The raised events carry a request that is not the head's. The queue has to compare the
    // request with its head before acting, or it would drop episode 1 while that is still
    // downloading.
    run.p.downloader.RaiseForeign(run.ConfigRequest(), true);
    run.p.downloader.RaiseForeign(run.ConfigRequest(), false);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsDownloading);
    EXPECT_EQ(run.p.downloader.requests.size(), 1u);
}

TEST(DownloadQueue, AnAbortedHeadLeavesTheQueueAndTheNextIsOffered) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    run.Add(3);
    // An abort ends the head for good: it is not retried, and its place goes to episode 2 at once.
    run.p.downloader.Fail(FileDownloadErrorType::Aborted);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4", "en_s1_e3.mp4"));
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);

    // An episode waiting behind the head is taken out directly; the running download goes on.
    run.queue->DeleteFromDownloadStack(*run.Ep(3));
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4"));
    EXPECT_TRUE(run.p.downloader.running.has_value());
    // Episode 3 is already gone, so finishing 2 empties the queue and the number of offers stays
    // at two.
    run.CompleteRunning();
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_TRUE(run.Queued().empty());
}

TEST(DownloadQueue, AHeadThatFailsForAnyReasonButALostConnectionIsDroppedAndTheNextOffered) {
    for (auto type : {FileDownloadErrorType::Timeout, FileDownloadErrorType::UnknownError, FileDownloadErrorType::WrongPathToDownload,
                      FileDownloadErrorType::DownloadAlreadyInProgress}) {
        SCOPED_TRACE(platform::EnumToString(type));
        QueueRun run;
        run.Add(1);
        run.Add(2);
        // Half of 480 is 240 bytes. The queue must remove this remainder itself, which the HasFile
        // check below confirms.
        run.WriteFile(1, kSize / 2);  // whatever the downloader left behind
        run.p.downloader.Fail(type);
        EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4"));
        EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
        EXPECT_THAT(run.States({1, 2}), ElementsAre(SeriesState::IsReady, SeriesState::IsDownloading));
        EXPECT_FALSE(run.HasFile(1));
        // The error name follows the text directly, with no space between them.
        EXPECT_EQ(run.LogCount("Loading failed" + platform::EnumToString(type)), 1u);
    }
}

TEST(DownloadQueue, AWrongSizeDropsOnlyThatEpisodeAndOnlyItsFile) {
    QueueRun run;
    run.WriteFile(4, kSize);      // downloaded earlier, not queued
    run.WriteFile(3, kSize / 3);  // queued, partly there
    run.Add(1);
    run.Add(2);
    run.Add(3);
    // 481 bytes against an expected 480. The clean-up must touch this file alone, although episode
    // 3 has 160 bytes on disk and episode 4 a full file.
    run.WriteFile(1, kSize + 1);
    run.p.downloader.Fail(FileDownloadErrorType::HashCheckFailed);

    EXPECT_FALSE(run.HasFile(1));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4", "en_s1_e3.mp4"));
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_TRUE(run.HasFile(3));
    EXPECT_EQ(run.queue->VerificationVideo(*run.Ep(4)), 0u);
    EXPECT_EQ(run.LogCount("VerificationVideo(series) = "), 1u);
    EXPECT_EQ(run.LogCount("series.ExpectedSize480"), 1u);

    // A completion whose file is short all the same: the file goes, the queue goes on.
    run.p.downloader.Complete("short");
    EXPECT_FALSE(run.HasFile(2));
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4", "en_s1_e3.mp4"));
}

TEST(DownloadQueue, AfterALostConnectionTheHeadWaitsAndIsOfferedAgainOnceOnline) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    EXPECT_TRUE(run.queue->IsBeingDownloaded(*run.Ep(1)));
    EXPECT_FALSE(run.queue->IsBeingDownloaded(*run.Ep(2)));
    // The network goes away before the failure is reported, because the watcher started by that
    // failure looks at once.
    run.p.internet.online = false;
    run.p.downloader.Fail(FileDownloadErrorType::InternetConnectionMissing);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
    EXPECT_THAT(run.States({1, 2}), ElementsAre(SeriesState::IsDownloading, SeriesState::IsReady));
    // Marked downloading, but the downloader is free or busy with someone else's file: not this episode's.
    EXPECT_FALSE(run.queue->IsBeingDownloaded(*run.Ep(1)));
    // Occupies the downloader, so that the network's return alone is not enough for the head to be
    // offered again.
    ASSERT_FALSE(run.p.downloader.Download(run.ConfigRequest()));
    EXPECT_FALSE(run.queue->IsBeingDownloaded(*run.Ep(1)));

    const std::string watcherLine = "Соединение с интернетом утрачено";
    run.p.project.frames.RunFor(3.5);
    // The two requests are the first offer of episode 1 and the configuration file. The waiting
    // head adds none while offline.
    EXPECT_EQ(run.p.downloader.requests.size(), 2u);
    EXPECT_EQ(run.LogCount(watcherLine), 4u);  // at once, then once a second

    run.p.internet.online = true;
    run.p.project.frames.RunFor(1.0);
    EXPECT_EQ(run.p.downloader.requests.size(), 2u);  // online, but the downloader is busy
    // The end of the other download is what lets the head be offered again, so a retry can come
    // from this event as well as from the watcher.
    run.p.downloader.Complete("{}");
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "config_temp.json", "en_s1_e1.mp4"));
    EXPECT_TRUE(run.queue->IsBeingDownloaded(*run.Ep(1)));
    run.p.project.frames.RunFor(3.0);
    // Four lines came in the first 3.5 seconds. The poll at about 4 seconds still logs one, finds
    // the network and ends the watcher, so three more seconds add nothing.
    EXPECT_EQ(run.LogCount(watcherLine), 5u);  // the watcher ended when it saw the network

    run.CompleteRunning();
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "config_temp.json", "en_s1_e1.mp4", "en_s1_e2.mp4"));
}

TEST(DownloadQueue, OnlineAgainTheWatcherOffersTheHeadItself) {
    QueueRun run;
    run.Add(1);
    run.p.internet.online = false;
    run.p.downloader.Fail(FileDownloadErrorType::InternetConnectionMissing);
    // Covers the polls at about 0, 1 and 2 seconds. The next one, at 3, falls within the run after
    // the network is back and makes the offer, as the downloader is free.
    run.p.project.frames.RunFor(2.5);
    EXPECT_EQ(run.p.downloader.requests.size(), 1u);
    run.p.internet.online = true;
    run.p.project.frames.RunFor(1.0);
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e1.mp4"));
    EXPECT_EQ(run.p.downloader.Timeout(), video::DownloadManager::kDownloadTimeoutSeconds);
}

TEST(DownloadQueue, ClearResetsEveryRemovedEpisodeAndTheAbortThatFollowsOffersNothing) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    run.Add(3);
    run.queue->Clear();
    EXPECT_TRUE(run.Queued().empty());
    EXPECT_THAT(run.States({1, 2, 3}), ElementsAre(SeriesState::IsReady, SeriesState::IsReady, SeriesState::IsReady));

    // The abort arrives when the queue is already empty. It must pop and offer nothing, but it
    // does free the downloader, so episode 4 is offered as soon as it is added.
    run.p.downloader.Fail(FileDownloadErrorType::Aborted);
    EXPECT_EQ(run.p.downloader.requests.size(), 1u);
    run.Add(4);
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e4.mp4"));
}

TEST(DownloadQueue, ClearDuringALostConnectionStopsTheWatcher) {
    QueueRun run;
    run.Add(1);
    run.p.internet.online = false;
    run.p.downloader.Fail(FileDownloadErrorType::InternetConnectionMissing);
    // The head is waiting for the network here, not downloading, so Clear has to end the watcher
    // too. Otherwise a later poll could act on a queue that was emptied.
    run.queue->Clear();
    run.p.internet.online = true;
    // Two seconds leave room for at least one poll at the watcher's pace of one a second.
    run.p.project.frames.RunFor(2.0);
    EXPECT_EQ(run.p.downloader.requests.size(), 1u);
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);
}

TEST(DownloadQueue, RemovingTheRunningHeadLetsItsDownloadFinishWithoutPoppingAnother) {
    QueueRun run;
    run.Add(1);
    run.Add(2);
    // Removing the running head resets its state at once but starts nothing, since the downloader
    // still holds its file.
    run.queue->DeleteFromDownloadStack(*run.Ep(1));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4"));
    EXPECT_EQ(run.p.downloader.requests.size(), 1u);  // the downloader is still busy with it

    // This event belongs to episode 1, which is no longer queued. Popping the head without
    // comparing would lose episode 2; instead 2 stays and is offered.
    run.p.downloader.Fail(FileDownloadErrorType::Aborted);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e2.mp4"));
    EXPECT_THAT(run.Offered(), ElementsAre("en_s1_e1.mp4", "en_s1_e2.mp4"));
}

TEST(DownloadQueue, ARefusedDownloadIsTriedAgainOnlyWhenTheDownloaderWasBusy) {
    QueueRun run;
    // Makes Download answer with this error instead of starting. Busy is a passing condition, so
    // the episode keeps its place and goes back to ready.
    run.p.downloader.refuseWith = framework::FileDownloadError{FileDownloadErrorType::DownloadAlreadyInProgress, "busy", 0};
    run.Add(1);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e1.mp4"));
    EXPECT_EQ(run.Ep(1)->State, SeriesState::IsReady);

    run.p.downloader.refuseWith = framework::FileDownloadError{FileDownloadErrorType::WrongPathToDownload, "bad path", 0};
    // Adding 2 offers the waiting 1 first. The bad path drops it, then 2 is refused the same way,
    // so one call empties the queue.
    run.Add(2);
    EXPECT_TRUE(run.Queued().empty());
    EXPECT_THAT(run.States({1, 2}), ElementsAre(SeriesState::IsReady, SeriesState::IsReady));
}

TEST(DownloadQueue, AnEpisodeIsQueuedOnce) {
    QueueRun run;
    run.Add(1);
    run.Add(1);
    // A null episode is ignored and leaves the queue as it was.
    run.queue->AddToLoadStack(nullptr);
    EXPECT_THAT(run.Queued(), ElementsAre("en_s1_e1.mp4"));
}

TEST(DownloadQueue, VerificationVideoCountsTheMissingBytes) {
    struct Row {
        // No value means that the file does not exist, which counts the same as an empty file: all
        // 480 bytes are missing.
        std::optional<std::uint64_t> fileLength;
        std::uint64_t missing;
    };
    // The rows surround the exact size: 479 leaves 1 missing, 480 leaves 0, and 481 gives the
    // largest value, so a test for zero accepts only the exact length.
    const Row rows[] = {
        {std::nullopt, kSize},
        {0, kSize},
        {kSize - 1, 1},
        {kSize, 0},
        {kSize + 1, std::numeric_limits<std::uint64_t>::max()},  // longer is never complete
    };
    QueueRun run;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fileLength.value_or(9999));
        // Clears the file left by the previous row. fs::remove just returns false when there is
        // none, as in the first row.
        fs::remove(run.PathOf(1));
        if (row.fileLength) run.WriteFile(1, *row.fileLength);
        EXPECT_EQ(run.queue->VerificationVideo(*run.Ep(1)), row.missing);
    }
}

TEST(DownloadQueue, AddressesAndPaths) {
    QueueRun run;
    EXPECT_EQ(run.queue->GenerateUrl(*run.Ep(2)), run.p.Manager().GenerateVideoUrl(*run.Ep(2)));
    EXPECT_THAT(run.queue->GenerateUrl(*run.Ep(2)).value(), HasSubstr("/en/s1/Series_480p/en_s1_e2.mp4"));
    EXPECT_EQ(video::DownloadManager::PathCombine({"http://a", "en", "s1", "x.mp4"}), "http://a/en/s1/x.mp4");

    // An episode with no safe file name is never offered and leaves the queue.
    auto odd = std::make_shared<video::Series>(*run.Ep(1));
    // The ID is changed on a copy, so the catalogue's own episode keeps its name.
    odd->ID = "../escape.mp4";
    // No path can be made for this name, so the episode is dropped before a request is built.
    run.queue->AddToLoadStack(odd);
    EXPECT_TRUE(run.Queued().empty());
    EXPECT_TRUE(run.p.downloader.requests.empty());
}

}  // namespace
