/*
 * Runs the downloader end to end against a local HTTP content server, and checks its error
 * classifier directly. The shared fixture has the container build the downloader from a prefab,
 * then records its started, completed and failed events as text lines, so a test can compare a
 * whole event sequence at once. Most tests call Start, set server faults, hand over a request and
 * run frames until the downloader is idle. Counts and times of retries come from the lists of sent
 * and finished transfers that the recording HTTP client keeps. Two tests build a separate world
 * per case instead, because their bindings differ or the downloader gets destroyed.
 */
#include "framework/FileDownloader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/FileDownloaderErrorsCreator.h"
#include "framework/IHashGenerator.h"
#include "framework/IInternetConnection.h"
#include "framework/SHA256Generator.h"
#include "platform/GameObject.h"
#include "support/HttpTestWorld.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"
#include "support/TestContentServer.h"

namespace {

namespace fs = std::filesystem;
using content_server::ContentServerFaults;
using framework::FileDownloader;
using framework::FileDownloaderState;
using framework::FileDownloadError;
using framework::FileDownloadErrorType;
using framework::FileDownloadRequestData;
using framework::IFileDownloader;
using ::testing::ElementsAre;
using testing_support::Exists;
using testing_support::Pattern;
using testing_support::ReadFile;
using ::testing::IsEmpty;

// Slack for comparing times: a pause of 3 s may be seen up to one frame off, so the checks use
// this plus 1e-9 for rounding.
constexpr double kFrame = testing_support::FrameDriver::kFrame;
// The registration of the prefab and the container binding both use this key; they have to agree,
// or the downloader can't be built.
constexpr const char* kTemplate = "Services/FileDownloader";

// Its answer follows the online flag at the moment of the question, so a test can go offline after
// the project has started. The other two methods drop their callbacks without calling them, so
// nothing here may wait for one.
class FakeInternetConnection final : public framework::IInternetConnection {
public:
    [[nodiscard]] bool IsInternetExists() const override { return online; }
    void CheckConnection(Action, Action, framework::LostInternetMessage) override {}
    void ShowLostInternetMessage(framework::LostInternetMessage, Action) override {}
    bool online = true;
};

// Accepts one hash text for any readable file.
class FakeHashGenerator final : public framework::IHashGenerator {
public:
    [[nodiscard]] bool VerifyHash(std::string_view hash, std::string_view expected) const override { return hash == expected; }
    [[nodiscard]] bool VerifyFileHash(const fs::path& file, std::string_view expected) const override {
        // Counted before the outcome is known, so refused files count too. A test can thereby tell
        // that no check was made from a check that passed.
        ++fileChecks;
        // The content is not read: an existing file passes when the expected text equals the
        // accepted one exactly, including upper and lower case.
        return fs::exists(file) && expected == accepted;
    }
    [[nodiscard]] std::string GenerateHash(std::span<const std::uint8_t>) const override { return accepted; }
    [[nodiscard]] std::string GenerateHash(std::istream&) const override { return accepted; }
    [[nodiscard]] std::string GenerateHash(const fs::path&) const override { return accepted; }
    std::string accepted = "C0FFEE";
    // Mutable because the check that counts is a const method.
    mutable int fileChecks = 0;
};

// Builds the markup expected in the developer log, for example Red("Response code: 0") gives
// "<color=#FF0000>Response code: 0</color>".
std::string Red(const std::string& text) { return "<color=#FF0000>" + text + "</color>"; }

// Member order matters. The server, scratch folder, connection and hash fakes are declared before
// the world that uses them, so they outlive it. The subscriptions are declared after the world, so
// they are released before it goes.
class FileDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a server that isn't up.
        ASSERT_TRUE(server.IsRunning());
        // Coloured developer lines then carry their colour as markup.
        world.project.buildInfo.platform = platform::RuntimePlatform::LinuxEditor;
        world.project.world.RegisterPrefab(kTemplate, [](platform::GameObject& root) { root.AddComponentDormant<FileDownloader>(); });
        // The scene is empty on purpose: loading it is just the step that brings the project up.
        world.project.world.RegisterScene("Logo", [](platform::Scene&) {});
    }

    // Has to run before a test touches the downloader pointer, which is null until then. Left at
    // false, it binds no hash checker at all, which is a different situation from a checker that
    // refuses.
    void Start(bool withHashChecker = false) {
        // The checker pointer is followed inside this lambda, so a test that wants another checker
        // must change the pointer before it calls Start.
        world.SetInstaller([this, withHashChecker](platform::Container& c) {
            c.Bind<framework::IInternetConnection>().To<framework::IInternetConnection>().FromInstance(internet);
            if (withHashChecker) c.Bind<framework::IHashGenerator>().To<framework::IHashGenerator>().FromInstance(*checker);
            c.Bind<IFileDownloader>().To<FileDownloader>().FromComponentInNewPrefab(kTemplate);
        });
        world.project.Load("Logo");
        downloader = &world.project.Project().Resolve<IFileDownloader>();
        // Subscribed before the first request, because the started event is raised inside Download
        // itself and would be missed later.
        tokens += downloader->DownloadStarted().Subscribe([this](const FileDownloadRequestData& r) {
            events.push_back("started " + Name(r));
        });
        tokens += downloader->DownloadCompleted().Subscribe([this](const FileDownloadRequestData& r) {
            events.push_back("completed " + Name(r));
        });
        tokens += downloader->DownloadFailed().Subscribe([this](const FileDownloadRequestData& r, const FileDownloadError& e) {
            // Type, code and text go into one line, for example "failed missing.mp4 UnknownError
            // 404 HTTP error 404". Comparing that string checks the three of them together with
            // the event order.
            events.push_back("failed " + Name(r) + " " + platform::EnumToString(e.ErrorType) + " " +
                             std::to_string(e.ResponseCode) + " " + e.ErrorText);
            failures.push_back(e);
        });
    }

    // Just the file name is kept, so the expected event lines don't depend on where the scratch
    // folder lies.
    static std::string Name(const FileDownloadRequestData& r) { return fs::path(r.PathToDownload).filename().string(); }

    // A file on the server under "/files/<name>" and a request that downloads it into the scratch folder.
    FileDownloadRequestData Serve(const std::string& name, std::size_t size, std::uint64_t expectedSize = 0,
                                  std::optional<std::string> hash = std::nullopt) {
        // The real size and the expected size are separate arguments, so a test can make them
        // disagree. An expected size of 0 means no size is demanded.
        server.WriteFile("files/" + name, Pattern(size));
        return Request(name, expectedSize, std::move(hash));
    }
    // Writes nothing to the server. Used without Serve it describes a file that isn't there, which
    // is how the tests get their 404 answers.
    FileDownloadRequestData Request(const std::string& name, std::uint64_t expectedSize = 0,
                                    std::optional<std::string> hash = std::nullopt) const {
        return {server.Url("/files/" + name), (scratch / name).string(), expectedSize, std::move(hash)};
    }

    // An empty answer means the call was accepted, not that the download will succeed: a bad
    // target path is accepted too and reported through the failed event. The assertion leaves only
    // this helper, so the test goes on after a failure here.
    void Accept(const FileDownloadRequestData& request) { ASSERT_EQ(downloader->Download(request), std::nullopt); }
    // Waits through retries and their pauses, since the downloader counts as busy during them. Two
    // attempts of 7 s with a 3 s pause take 17 s, well within the default limit. The result must
    // be asserted, or a hang would go unnoticed.
    bool RunUntilIdle(double maxSeconds = 60) {
        return world.RunUntil([this] { return !downloader->IsDownloading(); }, maxSeconds);
    }
    // Sent and finished transfers are paired by index: one download runs at a time, so entry 1
    // here is the retry that follows finished entry 0.
    const std::vector<testing_support::RecordingHttpClient::Sent>& Sent() const { return world.http.SentRequests(); }
    const std::vector<testing_support::RecordingHttpClient::Finished>& Finished() const {
        return world.http.FinishedTransfers();
    }
    // State and the attempt counter are read through the concrete class. The reference cast throws
    // if the container was given some other implementation.
    FileDownloader& Subject() { return dynamic_cast<FileDownloader&>(*downloader); }
    const std::vector<std::string>& DevLog() const { return world.project.devLog; }

    testing_support::TestContentServer server;
    testing_support::ScratchFolder scratch{"file-downloader"};
    FakeInternetConnection internet;
    FakeHashGenerator hasher;
    // The hash checker that Start(true) binds.
    framework::IHashGenerator* checker = &hasher;
    testing_support::HttpTestWorld world;
    // Not owned: the project's container makes the object and the pointer is set in Start.
    IFileDownloader* downloader = nullptr;
    platform::SubscriptionSet tokens;
    std::vector<std::string> events;
    // The same failures as in the event lines, kept whole for tests that check one field and leave
    // another open.
    std::vector<FileDownloadError> failures;
};

// The cases serve the same 50000 bytes and differ in what the request demands of them. The loop
// reuses one downloader, so it also shows that a finished download leaves nothing behind for the
// next.
TEST_F(FileDownloaderTest, SuccessfulDownloadWritesTheFileAndReportsItsOwnRequest) {
    Start(true);
    struct Case {
        std::string name;
        std::uint64_t expectedSize;
        std::optional<std::string> hash;
        // Expected number of file checks. The hash checker is bound in each of the cases, so a 0
        // shows that it was left alone.
        int hashChecks;
    };
    const std::vector<Case> cases = {
        {"sized.mp4", 50000, std::nullopt, 0},
        {"unsized.mp4", 0, std::nullopt, 0},
        {"empty-hash.mp4", 50000, "", 0},
        {"hashed.mp4", 50000, "c0ffee-as-accepted", 1},
    };
    hasher.accepted = "c0ffee-as-accepted";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        hasher.fileChecks = 0;
        const auto request = Serve(c.name, 50000, c.expectedSize, c.hash);
        Accept(request);
        // Started is raised by the call itself, with the request it belongs to.
        EXPECT_THAT(events, ElementsAre("started " + c.name));
        // The request is current as soon as Download returns, before a single frame has run.
        EXPECT_TRUE(downloader->IsDownloading());
        ASSERT_TRUE(downloader->CurrentRequest());
        EXPECT_TRUE(downloader->CurrentRequest()->SameDownload(request));

        ASSERT_TRUE(RunUntilIdle());
        EXPECT_THAT(events, ElementsAre("started " + c.name, "completed " + c.name));
        EXPECT_EQ(ReadFile(request.PathToDownload), Pattern(50000));
        EXPECT_EQ(hasher.fileChecks, c.hashChecks);
        // Once idle, the request, progress, byte count and attempt number are back at their
        // starting values rather than showing the last download.
        EXPECT_EQ(downloader->CurrentRequest(), std::nullopt);
        EXPECT_EQ(downloader->GetDownloadProgress(), 0.0f);
        EXPECT_EQ(downloader->GetDownloadedBytesAmount(), 0u);
        EXPECT_EQ(Subject().CurrentDownloadAttempt(), 0);

        const auto& sent = Sent().back();
        EXPECT_EQ(sent.options.url, request.Url);
        EXPECT_EQ(sent.options.targetFile, fs::path(request.PathToDownload));
        EXPECT_EQ(sent.options.timeoutSeconds, 600);
        // The expected size travels to the HTTP client as its upper limit; the unsized case passes
        // 0 and its 50000 bytes still arrive.
        EXPECT_EQ(sent.options.maxSize, c.expectedSize);
    }
    // One request per case, so no success was followed or preceded by a retry.
    EXPECT_EQ(Sent().size(), cases.size());
    EXPECT_THAT(DevLog(), IsEmpty());
}

// With the default settings of two attempts and a 3 s pause, a lasting 404 costs two requests and
// gives one failed event.
TEST_F(FileDownloaderTest, NotFoundTwiceFailsAfterOneRetryWithTwoRedLines) {
    Start();
    const auto request = Request("missing.mp4");
    Accept(request);
    ASSERT_TRUE(RunUntilIdle());

    ASSERT_EQ(Sent().size(), 2u);
    ASSERT_EQ(Finished().size(), 2u);
    // The pause is counted from the end of the first transfer, not from its start.
    EXPECT_NEAR(Sent()[1].at - Finished()[0].at, 3.0, kFrame + 1e-9);
    // The first failure is neither logged nor reported.
    EXPECT_THAT(DevLog(), ElementsAre(Red("HTTP error 404"), Red("Response code: 404")));
    // The log holds one failure; its time proves that it is the second one, because the first line
    // isn't older than the second request.
    EXPECT_GE(world.project.devLogTimes.front(), Sent()[1].at);
    EXPECT_THAT(events, ElementsAre("started missing.mp4", "failed missing.mp4 UnknownError 404 HTTP error 404"));
    EXPECT_FALSE(Exists(request.PathToDownload));
    EXPECT_FALSE(downloader->IsDownloading());
}

// A first attempt that fails must stay invisible to subscribers and to the log when the retry
// succeeds.
TEST_F(FileDownloaderTest, FailureThenSuccessReportsOnlyTheSuccess) {
    Start();
    const auto request = Serve("flaky.mp4", 30000, 30000);
    // The file exists, but the server answers 503 for paths under "/files" until the faults are
    // cleared.
    server.ChangeFaults([](ContentServerFaults& f) { f.forcedStatus["/files"] = 503; });
    Accept(request);
    ASSERT_TRUE(world.RunUntil([this] { return Finished().size() == 1; }));
    // Cleared right after the first transfer ends, while the 3 s pause is still running, so the
    // second request meets a healthy server.
    server.ClearFaults();
    EXPECT_TRUE(downloader->IsDownloading());  // through the pause
    EXPECT_EQ(Subject().State(), FileDownloaderState::DownloadInProgress);
    EXPECT_FALSE(Exists(request.PathToDownload));

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_THAT(events, ElementsAre("started flaky.mp4", "completed flaky.mp4"));
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(ReadFile(request.PathToDownload), Pattern(30000));
    EXPECT_THAT(DevLog(), IsEmpty());
}

// A wrong size and a failed hash end in the same error type and text, and both are retried once
// before they are reported.
TEST_F(FileDownloaderTest, WrongSizeOrUncheckedHashFailsAfterTheRetry) {
    struct Case {
        std::string name;
        std::size_t served;
        std::uint64_t expected;
        std::optional<std::string> hash;
        bool withChecker;
        bool chunked;
    };
    // Sizes miss by one byte on either side of 1000. The chunked body has no length announced in
    // advance, so its excess can show only while it arrives. A request with a hash fails when no
    // checker is bound, instead of passing unchecked.
    const std::vector<Case> cases = {
        {"short.mp4", 999, 1000, std::nullopt, false, false},
        {"long.mp4", 1001, 1000, std::nullopt, false, false},
        {"long-chunked.mp4", 70000, 1000, std::nullopt, false, true},
        {"hash-without-checker.mp4", 1000, 0, "C0FFEE", false, false},
        {"hash-refused.mp4", 1000, 0, "BADBAD", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project per case: the hash checker is bound or not.
        testing_support::HttpTestWorld fresh;
        fresh.project.buildInfo.platform = platform::RuntimePlatform::LinuxEditor;
        fresh.project.world.RegisterPrefab(kTemplate, [](platform::GameObject& root) { root.AddComponentDormant<FileDownloader>(); });
        fresh.project.world.RegisterScene("Logo", [](platform::Scene&) {});
        fresh.SetInstaller([&](platform::Container& container) {
            // Repeats the fixture's bindings by hand, because Start works on the one shared world
            // and can't be used per case.
            container.Bind<framework::IInternetConnection>().To<framework::IInternetConnection>().FromInstance(internet);
            if (c.withChecker) container.Bind<framework::IHashGenerator>().To<framework::IHashGenerator>().FromInstance(hasher);
            container.Bind<IFileDownloader>().To<FileDownloader>().FromComponentInNewPrefab(kTemplate);
        });
        fresh.project.Load("Logo");
        auto& subject = fresh.project.Project().Resolve<IFileDownloader>();
        std::vector<FileDownloadError> failed;
        int completed = 0;
        // These subscriptions are declared after the world they listen to, so they end before it
        // is torn down at the end of each pass.
        auto onFailed = subject.DownloadFailed().Subscribe([&](const FileDownloadRequestData&, const FileDownloadError& e) { failed.push_back(e); });
        auto onCompleted = subject.DownloadCompleted().Subscribe([&](const FileDownloadRequestData&) { ++completed; });

        server.ChangeFaults([&](ContentServerFaults& f) { f.chunked = c.chunked; });
        const auto request = Serve(c.name, c.served, c.expected, c.hash);
        ASSERT_EQ(subject.Download(request), std::nullopt);
        ASSERT_TRUE(fresh.RunUntil([&] { return !subject.IsDownloading(); }));

        EXPECT_EQ(completed, 0);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].ErrorType, FileDownloadErrorType::HashCheckFailed);
        EXPECT_EQ(failed[0].ErrorText, "Hash check failed");
        // The server did answer these requests, yet the code is 0: a rejected file is not reported
        // as an HTTP failure.
        EXPECT_EQ(failed[0].ResponseCode, 0);
        ASSERT_EQ(fresh.http.SentRequests().size(), 2u);
        // The expected size is the client's limit, so a longer body is cut off rather than stored.
        EXPECT_EQ(fresh.http.SentRequests()[0].options.maxSize, c.expected);
        // The cases with a hash expect size 0, which means no limit; without the second condition
        // their 1000 bytes would count as too long.
        if (c.served > c.expected && c.expected != 0) {
            for (const auto& finished : fresh.http.FinishedTransfers())
                EXPECT_EQ(finished.outcome, platform::HttpOutcome::SizeLimitExceeded);
        }
        EXPECT_THAT(fresh.project.devLog, ElementsAre(Red("Hash check failed"), Red("Response code: 0")));
        EXPECT_FALSE(Exists(request.PathToDownload));
        server.ClearFaults();
    }
}

// The server sends 4096 of 200000 bytes and then goes quiet, so only the time-out can end the
// attempt.
TEST_F(FileDownloaderTest, StallPastTheTimeoutFailsAsTimeoutAndTheTimeoutStaysSet) {
    Start();
    const auto request = Serve("stalled.mp4", 200000);
    server.ChangeFaults([](ContentServerFaults& f) { f.stallAfterBytes = 4096; });
    downloader->SetTimeout(7);
    Accept(request);
    ASSERT_TRUE(RunUntilIdle());

    // The code is 200 although the download failed: the status line had arrived before the body
    // stalled.
    EXPECT_THAT(events, ElementsAre("started stalled.mp4", "failed stalled.mp4 Timeout 200 Request timeout"));
    ASSERT_EQ(Sent().size(), 2u);
    ASSERT_EQ(Finished().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Sent()[i].options.timeoutSeconds, 7);
        EXPECT_EQ(Finished()[i].outcome, platform::HttpOutcome::TimedOut);
        // Each attempt gets the full 7 s for itself. Two frames of slack are allowed here, one
        // more than for the pause.
        EXPECT_NEAR(Finished()[i].at - Sent()[i].at, 7.0, 2 * kFrame);
    }
    EXPECT_NEAR(Sent()[1].at - Finished()[0].at, 3.0, kFrame + 1e-9);
    EXPECT_THAT(DevLog(), ElementsAre(Red("Request timeout"), Red("Response code: 200")));
    EXPECT_FALSE(Exists(request.PathToDownload));

    // The next caller that does not set it gets the same time-out.
    server.ClearFaults();
    // SetTimeout changes the downloader, not one request: the 7 s stay in force until somebody
    // sets another value.
    Accept(Serve("next.mp4", 1000));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Sent().back().options.timeoutSeconds, 7);
    EXPECT_EQ(events.back(), "completed next.mp4");
}

// While offline, a failure is classed as a missing connection even when a server has answered; the
// response code still tells the cases apart.
TEST_F(FileDownloaderTest, OfflineWhenARequestFailsReportsTheMissingConnection) {
    int closedPort = 0;
    {
        // Starting a second server yields a port that was free a moment ago. The server is gone at
        // the end of the block, so connecting to that port is refused.
        content_server::ContentServer gone({.root = server.Root()});
        closedPort = gone.Start().port;
    }
    ASSERT_GT(closedPort, 0);
    Start();
    // Set after Start, which works because the connection is asked when a request fails and not
    // when the project loads.
    internet.online = false;
    struct Case {
        std::string name;
        std::string url;
        long code;
    };
    const std::vector<Case> cases = {
        {"not found", server.Url("/files/missing.mp4"), 404},
        {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/files/x.mp4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        Accept({c.url, (scratch / "offline.mp4").string()});
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].ErrorType, FileDownloadErrorType::InternetConnectionMissing);
        EXPECT_EQ(failures[0].ResponseCode, c.code);
        EXPECT_FALSE(failures[0].ErrorText.empty());  // the client's own text
        EXPECT_FALSE(Exists(scratch / "offline.mp4"));
    }
}

// An abort is tried at three moments that end in different ways inside the downloader but must
// look the same from outside: one failed event, no retry, no log line and no file.
TEST_F(FileDownloaderTest, AbortAlwaysEndsAsAbortedWithoutRetryOrLog) {
    struct Case {
        std::string name;
        std::function<void()> faults;
        // Keeps the finished transfer's completion back in the HTTP client, which opens the gap
        // between a file complete on disk and a downloader that hasn't heard of it.
        bool hold;
        // Brings the download to the moment of the abort, given the transfers finished since it started.
        std::function<bool(std::size_t)> reached;
        // The failure is known inside AbortDownload (nothing is left to wait for).
        bool endsAtOnce;
    };
    const std::vector<Case> cases = {
        {"mid-transfer",
         [this] { server.ChangeFaults([](ContentServerFaults& f) { f.stallAfterBytes = 4096; }); },
         false, [this](std::size_t) { return downloader->GetDownloadedBytesAmount() >= 4096; }, false},
        {"during the retry pause",
         [this] { server.ChangeFaults([](ContentServerFaults& f) { f.forcedStatus["/files"] = 404; }); },
         false, [](std::size_t finished) { return finished == 1; }, true},
        {"transfer finished, completion not yet delivered", [] {}, true,
         [this](std::size_t) { return world.http.HeldCount() == 1; }, false},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The transfer lists keep growing across the cases, so counts are taken relative to these
        // two marks.
        const std::size_t sentBefore = Sent().size();
        const std::size_t finishedBefore = Finished().size();
        const auto request = Serve("aborted.mp4", 200000, 200000);
        c.faults();
        // Must be set before the download starts, or a quick transfer could deliver its completion
        // before the test aborts.
        world.http.HoldCompletions(c.hold);
        Accept(request);
        ASSERT_TRUE(world.RunUntil([&] { return c.reached(Finished().size() - finishedBefore); }));
        if (c.hold) {
            EXPECT_EQ(ReadFile(request.PathToDownload), Pattern(200000));  // complete on disk
        }

        downloader->AbortDownload();
        // During the pause no transfer is open, so the failure is raised inside AbortDownload. In
        // the other cases the downloader stays busy until the client reports the end of the
        // transfer.
        EXPECT_EQ(downloader->IsDownloading(), !c.endsAtOnce);
        // Lets the held completion through. The transfer itself succeeded, but the abort came
        // first and must win.
        world.http.HoldCompletions(false);
        ASSERT_TRUE(RunUntilIdle());
        world.project.frames.RunFor(5);  // long past any retry pause

        // The earlier 404 must not leak into the report: an abort has its own text and code 0.
        EXPECT_THAT(events, ElementsAre("started aborted.mp4", "failed aborted.mp4 Aborted 0 User Aborted"));
        EXPECT_EQ(Sent().size() - sentBefore, 1u);
        // This includes the case in which the file was already complete, so an aborted download
        // never leaves a file that looks usable.
        EXPECT_FALSE(Exists(request.PathToDownload));
        EXPECT_EQ(Subject().State(), FileDownloaderState::Idle);
        server.ClearFaults();
    }
    EXPECT_THAT(DevLog(), IsEmpty());
}

// A second request gets its refusal as the return value. No failed event is raised, since
// subscribers would take it for the end of the running download.
TEST_F(FileDownloaderTest, RefusedCallAnswersOnlyItsCallerAndLeavesTheRunningDownloadAlone) {
    Start();
    const auto running = Serve("running.mp4", 80000, 80000);
    Accept(running);
    // Another file, and another address for the running download's own path.
    const auto other = Serve("other.mp4", 1000);
    // The delicate case: treating this refusal like a failure and tidying up its target would
    // delete the file that the running download is writing.
    const FileDownloadRequestData samePath{other.Url, running.PathToDownload};
    for (const auto& refused : {other, samePath}) {
        const auto error = downloader->Download(refused);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorType, FileDownloadErrorType::DownloadAlreadyInProgress);
        EXPECT_EQ(error->ErrorText, "Download already in progress");
        EXPECT_EQ(error->ResponseCode, 0);
    }
    EXPECT_TRUE(downloader->CurrentRequest()->SameDownload(running));

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_THAT(events, ElementsAre("started running.mp4", "completed running.mp4"));
    EXPECT_EQ(ReadFile(running.PathToDownload), Pattern(80000));
    // The refused request isn't queued either: after the first download ends, nothing more is
    // sent.
    EXPECT_FALSE(Exists(other.PathToDownload));
    EXPECT_EQ(Sent().size(), 1u);
}

// A target that can't be opened won't improve with time, so the usual second attempt is skipped.
TEST_F(FileDownloaderTest, UnwritableTargetFailsAtOnceWithoutRetry) {
    Start();
    fs::create_directories(scratch / "a-folder");
    server.WriteFile("files/video.mp4", Pattern(1000));
    struct Case {
        std::string name;
        fs::path target;
    };
    const std::vector<Case> cases = {
        {"missing folder", scratch / "no-such-folder" / "video.mp4"},
        {"a folder", scratch / "a-folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        world.project.devLog.clear();
        const std::size_t sentBefore = Sent().size();
        Accept({server.Url("/files/video.mp4"), c.target.string()});
        // The failure is raised before Download returns, and there is no started line, so
        // subscribers can see a failed event without a started one.
        EXPECT_THAT(events, ElementsAre("failed " + c.target.filename().string() +
                                        " WrongPathToDownload 0 Wrong path to download"));
        EXPECT_FALSE(downloader->IsDownloading());
        // Longer than the 3 s pause, so a retry wrongly planned would show up in the counts below.
        world.project.frames.RunFor(5);
        EXPECT_EQ(events.size(), 1u);
        // One request did reach the HTTP client, so the path is refused there and not by an
        // earlier check.
        EXPECT_EQ(Sent().size() - sentBefore, 1u);
        EXPECT_THAT(DevLog(), ElementsAre(Red("Wrong path to download"), Red("Response code: 0")));
    }
    // Cleaning up after the failure must leave an existing folder alone, and must not create the
    // missing one.
    EXPECT_TRUE(fs::is_directory(scratch / "a-folder"));
    EXPECT_FALSE(Exists(scratch / "no-such-folder"));
}

// A handler may call Download from inside the completed or failed event, so the downloader has to
// be idle again before it raises either of them.
TEST_F(FileDownloaderTest, HandlerOfTheEndCanStartTheNextDownload) {
    Start();
    const auto next = Serve("next.mp4", 2000, 2000);
    struct Case {
        std::string name;
        FileDownloadRequestData first;
        std::string firstEnd;
    };
    const std::vector<Case> cases = {
        {"from completed", Serve("first.mp4", 1000, 1000), "completed first.mp4"},
        {"from failed", Request("first.mp4-missing"), "failed first.mp4-missing UnknownError 404 HTTP error 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        std::error_code ec;
        // The first case leaves this file behind; removing it makes the second case prove its own
        // download.
        fs::remove(next.PathToDownload, ec);
        // The outer optional tells whether the handler has run, the inner one holds Download's
        // answer, where empty means accepted.
        std::optional<std::optional<FileDownloadError>> answer;
        const auto chain = [&](const FileDownloadRequestData& r) {
            // The handler also hears the end of the second download. Both conditions keep it from
            // starting that one again, which would loop.
            if (r.SameDownload(c.first) && !answer) answer = downloader->Download(next);
        };
        auto onCompleted = downloader->DownloadCompleted().Subscribe(chain);
        auto onFailed = downloader->DownloadFailed().Subscribe([&](const FileDownloadRequestData& r, const FileDownloadError&) { chain(r); });
        Accept(c.first);
        // Waiting for the answer as well makes sure that the chained call has happened and that
        // the idle state seen is the one after the second download.
        ASSERT_TRUE(world.RunUntil([&] { return answer && !downloader->IsDownloading(); }));
        EXPECT_EQ(*answer, std::nullopt);
        const std::string firstName = fs::path(c.first.PathToDownload).filename().string();
        // The end of the first download has to be recorded before the second one starts. The
        // fixture's recorder was subscribed in Start, ahead of the chaining handler.
        EXPECT_THAT(events, ElementsAre("started " + firstName, c.firstEnd, "started next.mp4", "completed next.mp4"));
        EXPECT_EQ(ReadFile(next.PathToDownload), Pattern(2000));
    }
}

// Destroying the object is not an abort: no event is raised for it, but the transfer and its file
// must still go.
TEST_F(FileDownloaderTest, DestroyedDownloaderDropsItsDownloadSilently) {
    struct Case {
        std::string name;
        ContentServerFaults faults;
        bool hold;
        // Takes the world and the downloader as arguments, because each case makes its own pair
        // inside the loop.
        std::function<bool(testing_support::HttpTestWorld&, IFileDownloader&)> reached;
    };
    ContentServerFaults stall;
    stall.stallAfterBytes = 4096;
    ContentServerFaults notFound;
    notFound.forcedStatus["/files"] = 404;
    const std::vector<Case> cases = {
        {"mid-transfer", stall, false, [](auto&, IFileDownloader& d) { return d.GetDownloadedBytesAmount() >= 4096; }},
        {"during the retry pause", notFound, false, [](auto& w, IFileDownloader&) { return w.http.FinishedTransfers().size() == 1; }},
        {"transfer finished, completion not yet delivered", {}, true, [](auto& w, IFileDownloader&) { return w.http.HeldCount() == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HttpTestWorld fresh;
        fresh.project.world.RegisterPrefab(kTemplate, [](platform::GameObject& root) { root.AddComponentDormant<FileDownloader>(); });
        fresh.project.world.RegisterScene("Logo", [](platform::Scene&) {});
        fresh.SetInstaller([&](platform::Container& container) {
            container.Bind<framework::IInternetConnection>().To<framework::IInternetConnection>().FromInstance(internet);
            container.Bind<IFileDownloader>().To<FileDownloader>().FromComponentInNewPrefab(kTemplate);
        });
        fresh.project.Load("Logo");
        auto& subject = fresh.project.Project().Resolve<IFileDownloader>();
        int ends = 0;
        auto onFailed = subject.DownloadFailed().Subscribe([&](const FileDownloadRequestData&, const FileDownloadError&) { ++ends; });
        auto onCompleted = subject.DownloadCompleted().Subscribe([&](const FileDownloadRequestData&) { ++ends; });

        server.SetFaults(c.faults);
        const auto request = Serve("dropped.mp4", 200000, 200000);
        fresh.http.HoldCompletions(c.hold);
        ASSERT_EQ(subject.Download(request), std::nullopt);
        ASSERT_TRUE(fresh.RunUntil([&] { return c.reached(fresh, subject); }));

        // From here on the subject reference must not be used, so the checks below read the
        // client, the disk and the counter.
        dynamic_cast<FileDownloader&>(subject).GetGameObject().Destroy();
        fresh.project.frames.Frames(1);  // gone at the end of this frame, before any held completion
        // The held completion is released after its receiver has gone; it must find nobody and do
        // no harm.
        fresh.http.HoldCompletions(false);
        fresh.project.frames.RunFor(5);

        // Completed and failed share this counter, so 0 rules out both.
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(fresh.http.SentRequests().size(), 1u);
        // No transfer is left open, so the running one was given up along with its owner.
        EXPECT_EQ(fresh.http.PendingCount(), 0u);
        EXPECT_FALSE(Exists(request.PathToDownload));
        server.ClearFaults();
    }
}

// Negative settings are stored as 0, and the getters show that at once. The second half shows what
// the stored numbers do to the requests.
TEST_F(FileDownloaderTest, SettingsStoreNegativesAsZeroAndShapeTheRetries) {
    Start();
    EXPECT_EQ(downloader->Timeout(), 600);
    EXPECT_EQ(downloader->DownloadAttemptsNumber(), 2);
    EXPECT_EQ(downloader->DelayBetweenDownloadAttempts(), 3);
    downloader->SetTimeout(-5);
    downloader->SetDownloadAttemptsNumber(-1);
    downloader->SetDelayBetweenDownloadAttempts(-2);
    EXPECT_EQ(downloader->Timeout(), 0);
    EXPECT_EQ(downloader->DownloadAttemptsNumber(), 0);
    EXPECT_EQ(downloader->DelayBetweenDownloadAttempts(), 0);

    struct Case {
        int attempts;
        int delay;
        std::size_t requests;
    };
    // Zero attempts still send one request, the same as one attempt. Three attempts send three,
    // with a pause of 1 s before the second and the third.
    for (const Case& c : {Case{0, 3, 1}, Case{1, 3, 1}, Case{3, 1, 3}}) {
        SCOPED_TRACE("attempts " + std::to_string(c.attempts));
        failures.clear();
        const std::size_t sentBefore = Sent().size();
        const std::size_t finishedBefore = Finished().size();
        downloader->SetDownloadAttemptsNumber(c.attempts);
        downloader->SetDelayBetweenDownloadAttempts(c.delay);
        Accept(Request("missing.mp4"));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(failures.size(), 1u);
        ASSERT_EQ(Sent().size() - sentBefore, c.requests);
        // Starts at 1 because each retry is measured against the transfer before it: request 1
        // against finished 0, request 2 against finished 1.
        for (std::size_t i = 1; i < c.requests; ++i)
            EXPECT_NEAR(Sent()[sentBefore + i].at - Finished()[finishedBefore + i - 1].at, c.delay, kFrame + 1e-9);
        // No time-out at all.
        EXPECT_EQ(Sent().back().options.timeoutSeconds, 0);
    }
}

// Several reasons can hold at once, and the rows fix which one wins. Each call passes code 503, so
// a different code in the result was put there by the classifier.
TEST(FileDownloaderErrorsCreatorTest, DetermineDownloadErrorPutsAbortThenConnectionThenTimeoutFirst) {
    FakeInternetConnection internet;
    struct Case {
        std::string text;
        FileDownloaderState state;
        bool online;
        FileDownloadErrorType type;
        std::string expectedText;
        std::int64_t code;
    };
    using S = FileDownloaderState;
    using T = FileDownloadErrorType;
    // The first row is aborted, offline and timed out together, and the abort wins with its own
    // text and code 0. Taking away the abort and then the offline state uncovers the next reason.
    // The time-out is recognised by its exact text, so a small first letter makes it an unknown
    // error.
    const std::vector<Case> cases = {
        {"Request timeout", S::Aborted, false, T::Aborted, "User Aborted", 0},
        {"Request timeout", S::DownloadInProgress, false, T::InternetConnectionMissing, "Request timeout", 503},
        {"Request timeout", S::DownloadInProgress, true, T::Timeout, "Request timeout", 503},
        {"request timeout", S::DownloadInProgress, true, T::UnknownError, "request timeout", 503},
        {"HTTP error 503", S::DownloadInProgress, true, T::UnknownError, "HTTP error 503", 503},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + platform::EnumToString(c.state) + (c.online ? " / online" : " / offline"));
        internet.online = c.online;
        const auto error = framework::FileDownloaderErrorsCreator::DetermineDownloadError(c.text, 503, c.state, internet);
        EXPECT_EQ(error.ErrorType, c.type);
        EXPECT_EQ(error.ErrorText, c.expectedText);
        EXPECT_EQ(error.ResponseCode, c.code);
    }
}

// Uses the real SHA-256 generator in place of the fake, so here the content of the downloaded file
// decides.
TEST_F(FileDownloaderTest, WithTheSha256CheckerTheFilesDigestDecides) {
    framework::SHA256Generator sha;
    // Must come before Start, whose installer binds whatever this pointer refers to at that time.
    checker = &sha;
    Start(true);
    const std::string body = Pattern(40000);
    std::string digest = sha.GenerateHash(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));  // either case is the digest

    // The expected size is 0, so the digest is the one thing that can reject the file.
    Accept(Serve("right.mp4", body.size(), 0, digest));
    ASSERT_TRUE(RunUntilIdle());
    // Has the 64 characters of a SHA-256 digest in hex, so the refusal can't be explained by a
    // wrong length.
    Accept(Serve("wrong.mp4", body.size(), 0, std::string(64, '0')));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_THAT(events, ElementsAre("started right.mp4", "completed right.mp4", "started wrong.mp4",
                                    "failed wrong.mp4 HashCheckFailed 0 Hash check failed"));
    EXPECT_EQ(ReadFile(scratch / "right.mp4"), body);
    EXPECT_FALSE(Exists(scratch / "wrong.mp4"));
}

}  // namespace
