/*
 * Runs the curl-based HTTP client against a real local content server and checks what each request
 * reports: outcome, status code, byte count, and the body or target file. Completions are
 * delivered by pumping the client, so a test sends a request, pumps until its completion has
 * counted a call, then inspects the recorded response. Time-outs follow a virtual clock that the
 * tests advance by hand, while faults set on the server cause stalls, drops and wrong lengths.
 * Releasing a request handle silences its completion, so tests hold on to the handle while they
 * wait.
 */
#include "platform/HttpClientCurl.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/Files.h"
#include "support/ScratchFolder.h"
#include "support/TestContentServer.h"

namespace platform {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// the enum; failures then print the outcome's name.
inline void PrintTo(HttpOutcome outcome, std::ostream* out) { *out << EnumToString(outcome); }
}  // namespace platform

namespace {

namespace fs = std::filesystem;
using content_server::ContentServerFaults;
using platform::HttpOutcome;
using platform::HttpRequest;
using platform::HttpRequestOptions;
using platform::HttpResponse;
using testing_support::Exists;
using testing_support::Pattern;
using testing_support::ReadFile;

// Keeps a failure readable: sizes and the first differing offset instead of two dumps of binary data.
::testing::AssertionResult SameBytes(const std::optional<std::string>& actual, const std::string& expected) {
    if (!actual) return ::testing::AssertionFailure() << "no data";
    if (*actual == expected) return ::testing::AssertionSuccess();
    // The scan stops at the shorter length. If the data is merely cut short, the offset equals the
    // received size: 4096 good bytes of 204800 report "first difference at 4096".
    std::size_t i = 0;
    while (i < actual->size() && i < expected.size() && (*actual)[i] == expected[i]) ++i;
    return ::testing::AssertionFailure() << actual->size() << " bytes instead of " << expected.size()
                                         << ", first difference at " << i;
}

// An unreadable or missing file counts as 0 bytes, so a test that expects a partial file fails on
// a number and not on an exception.
std::uintmax_t SizeOnDisk(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Counts the calls as well as keeping the last response, because many tests are about a completion
// running exactly once or not at all.
struct Completions {
    int calls = 0;
    HttpResponse last;
    // The returned function holds a pointer to this object, so the object must stay in place for
    // as long as the request can still complete.
    platform::HttpCompletion Recorder() {
        return [this](const HttpResponse& response) {
            ++calls;
            last = response;
        };
    }
};

constexpr std::size_t kBodySize = 200 * 1024;
// Must stay below kBodySize, so that a stalled request is stuck mid-body: 4096 of 204800 bytes.
constexpr std::int64_t kStallAt = 4096;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.IsRunning());
        body = Pattern(kBodySize);
        server.WriteFile("wendle/cgi-bin/video.mp4", body);
    }

    // Pumps until `done`; the bound only keeps a broken transfer from hanging the suite (each Pump waits at
    // most about 1 ms for the sockets).
    bool PumpUntil(const std::function<bool()>& done, int maxPumps = 30000) {
        // The condition is checked before each pump, so one that already holds costs no pump. It
        // is evaluated once more after the loop to count the last pump, so it should have no side
        // effects.
        for (int i = 0; i < maxPumps && !done(); ++i) client->Pump();
        return done();
    }
    // For showing that something does not happen, where there is no condition to wait for.
    void Pumps(int count) {
        for (int i = 0; i < count; ++i) client->Pump();
    }

    std::string VideoUrl() const { return server.Url("/wendle/cgi-bin/video.mp4"); }
    void Stall() { server.ChangeFaults([](ContentServerFaults& f) { f.stallAfterBytes = kStallAt; }); }

    testing_support::TestContentServer server;
    testing_support::ScratchFolder scratch{"http-client"};
    platform::VirtualClock clock;
    // Declared after the clock it reads, so it is built later and destroyed earlier. A pointer,
    // because one test destroys the client while its requests are still running.
    std::unique_ptr<platform::HttpClientCurl> client = std::make_unique<platform::HttpClientCurl>(clock);
    std::string body;
};

TEST_F(HttpClientTest, SuccessfulRequestsDeliverTheExactBytes) {
    // In a URL a bare '#' starts a fragment and a space is not allowed. The local file cases pass
    // this path unescaped, so the client has to cope with both.
    const fs::path localPicture = scratch / "local picture #1.png";
    {
        // The temporary stream closes at the end of the statement, which puts the bytes on disk
        // before a request reads them.
        std::ofstream(localPicture, std::ios::binary) << body.substr(0, 5000);
    }
    server.SetRedirect("/old/video.mp4", "/wendle/cgi-bin/video.mp4");
    // Reaches the file in several blocks, the last one short.
    const std::string large = Pattern(1024 * 1024 + 1234);
    server.WriteFile("large.bin", large);

    struct Case {
        std::string name;
        std::string url;
        bool intoFile;
        std::vector<std::string> headers;
        ContentServerFaults faults;
        // 0 means that no size is expected, so the body may have any length.
        std::uint64_t expectedSize;
        // File URLs have no HTTP status and report 0; a range request reports 206.
        long code;
        std::string bytes;
    };
    ContentServerFaults chunked;
    chunked.chunked = true;
    // The range is inclusive: bytes 1000 to 1999 are 1000 bytes, hence substr(1000, 1000). The
    // chunked case shows that the expected size itself is still allowed; the failure test below
    // uses one byte less and expects SizeLimitExceeded.
    const std::vector<Case> cases = {
        {"memory", VideoUrl(), false, {}, {}, 0, 200, body},
        {"file", VideoUrl(), true, {}, {}, 0, 200, body},
        {"file of several blocks", server.Url("/large.bin"), true, {}, {}, large.size(), 200, large},
        {"redirect followed", server.Url("/old/video.mp4"), true, {}, {}, 0, 200, body},
        {"range", VideoUrl(), false, {"Range: bytes=1000-1999"}, {}, 0, 206, body.substr(1000, 1000)},
        {"chunked of exactly the expected size", VideoUrl(), true, {}, chunked, kBodySize, 200, body},
        {"local file into memory", "file:///" + localPicture.string(), false, {}, {}, 0, 0, body.substr(0, 5000)},
        {"local file into a file", "file:///" + localPicture.string(), true, {}, {}, 0, 0, body.substr(0, 5000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetFaults(c.faults);
        const fs::path target = scratch / "target.bin";
        Completions done;
        HttpRequestOptions options{.url = c.url, .expectedSize = c.expectedSize, .headers = c.headers};
        // Leaving the target unset is what sends the body into memory.
        if (c.intoFile) options.targetFile = target;
        HttpRequest request = client->Send(options, done.Recorder());
        ASSERT_TRUE(PumpUntil([&] { return done.calls > 0; }));

        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, HttpOutcome::Succeeded) << done.last.error;
        EXPECT_FALSE(done.last.IsError());
        EXPECT_EQ(done.last.responseCode, c.code);
        EXPECT_EQ(done.last.bytesReceived, c.bytes.size());
        // The handle can still be asked after its completion has run.
        EXPECT_DOUBLE_EQ(request.Progress(), 1.0);
        if (c.intoFile) {
            // With a target file the bytes are only on disk; the response carries no second copy.
            EXPECT_TRUE(done.last.body.empty());
            EXPECT_TRUE(SameBytes(ReadFile(target), c.bytes));
        } else {
            EXPECT_TRUE(SameBytes(done.last.body, c.bytes));
        }
        std::error_code ec;
        // The cases share one target name, so a file left behind could pass for the result of the
        // next case. The error-code overload keeps the memory cases, which made no file, from
        // throwing.
        fs::remove(target, ec);
    }
}

TEST_F(HttpClientTest, FailuresReportTheirCauseAndLeaveNoFile) {
    // The file really exists next to the server's root, so the 403 expected below shows a refusal
    // and cannot be mistaken for the 404 of a missing file. The encoded dots in that URL decode to
    // "..": the first leaves "wendle", the second leaves the root.
    fs::create_directories(server.Root().parent_path() / "outside");
    std::ofstream(server.Root().parent_path() / "outside" / "secret.txt") << "secret";
    int closedPort = 0;
    {
        // Runs a second server just long enough to learn a port number. It is destroyed at the end
        // of the block, so that a later connection to the port is refused.
        content_server::ContentServer gone({.root = server.Root()});
        closedPort = gone.Start().port;
    }
    ASSERT_GT(closedPort, 0);

    struct Case {
        std::string name;
        // A function that edits the faults, not a full set of them, so a case names just the field
        // it needs.
        std::function<void(ContentServerFaults&)> faults;
        std::string url;
        std::uint64_t expectedSize;
        std::uint64_t maxSize;
        HttpOutcome outcome;
        long code;
    };
    const auto none = [](ContentServerFaults&) {};
    // The two numbers after each URL are the expected size and the maximum; 0 sets no limit. A
    // code of 200 beside a failure means that the header had arrived before the transfer went
    // wrong. With a delta of 100 the server announces 204900 bytes and sends 204800. A chunked
    // body announces no length, so its excess can be noticed only while the bytes come in.
    const std::vector<Case> cases = {
        {"missing file", none, server.Url("/wendle/cgi-bin/missing.mp4"), 0, 0, HttpOutcome::HttpError, 404},
        {"forced status", [](ContentServerFaults& f) { f.forcedStatus["/wendle"] = 503; }, VideoUrl(), 0, 0,
         HttpOutcome::HttpError, 503},
        {"path outside the root", none, server.Url("/wendle/%2e%2e/%2e%2e/outside/secret.txt"), 0, 0,
         HttpOutcome::HttpError, 403},
        {"connection dropped mid-body", [](ContentServerFaults& f) { f.dropAfterBytes = 10000; }, VideoUrl(), 0, 0,
         HttpOutcome::NetworkError, 200},
        {"longer length announced than sent", [](ContentServerFaults& f) { f.contentLengthDelta = 100; },
         VideoUrl(), 0, 0, HttpOutcome::NetworkError, 200},
        {"chunked body past the maximum", [](ContentServerFaults& f) { f.chunked = true; }, VideoUrl(), 0, 1000,
         HttpOutcome::SizeLimitExceeded, 200},
        {"chunked body past the expected size", [](ContentServerFaults& f) { f.chunked = true; }, VideoUrl(),
         kBodySize - 1, 0, HttpOutcome::SizeLimitExceeded, 200},
        {"announced length past the expected size", none, VideoUrl(), 1000, 0, HttpOutcome::SizeLimitExceeded,
         200},
        {"connection refused", none, "http://127.0.0.1:" + std::to_string(closedPort) + "/x", 0, 0,
         HttpOutcome::NetworkError, 0},
        {"missing local file", none, "file:///" + (scratch / "missing.png").string(), 0, 0,
         HttpOutcome::NetworkError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases edit the current faults, so without clearing them first the forced 503 would
        // still apply to the cases after it.
        server.ClearFaults();
        server.ChangeFaults(c.faults);
        const fs::path target = scratch / "target.bin";
        Completions done;
        HttpRequest request = client->Send(
            {.url = c.url, .targetFile = target, .expectedSize = c.expectedSize, .maxSize = c.maxSize},
            done.Recorder());
        ASSERT_TRUE(PumpUntil([&] { return done.calls > 0; }));

        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, c.outcome) << done.last.error;
        EXPECT_TRUE(done.last.IsError());
        EXPECT_FALSE(done.last.error.empty());
        EXPECT_EQ(done.last.responseCode, c.code);
        // Holds for error statuses too: an error page must not end up under the name of the wanted
        // file.
        EXPECT_FALSE(Exists(target));
        // Bytes past the maximum must not be counted as received. The cases limited by the
        // expected size alone make no such promise here.
        if (c.maxSize != 0) {
            EXPECT_LE(done.last.bytesReceived, c.maxSize);
        }
    }
}

TEST_F(HttpClientTest, ErrorStatusIntoMemoryKeepsItsBody) {
    Completions done;
    HttpRequest request = client->Send({.url = server.Url("/nothing-here.json")}, done.Recorder());
    ASSERT_TRUE(PumpUntil([&] { return done.calls > 0; }));
    // The two kinds of error exclude each other here: the server did answer, so this is not a
    // network error, and the caller can read the answer's body.
    EXPECT_TRUE(done.last.IsHttpError());
    EXPECT_FALSE(done.last.IsNetworkError());
    EXPECT_EQ(done.last.responseCode, 404);
    EXPECT_EQ(done.last.body, "Not found\n");
}

TEST_F(HttpClientTest, TimeoutRunsOnTheAppClockAndRemovesThePartialFile) {
    Stall();
    const fs::path target = scratch / "video.mp4";
    const fs::path untimedTarget = scratch / "untimed.mp4";
    Completions timed, untimed;
    HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = target, .timeoutSeconds = 500},
                                       timed.Recorder());
    HttpRequest noTimeout = client->Send({.url = VideoUrl(), .targetFile = untimedTarget}, untimed.Recorder());
    // Both requests must have reached the stall before the clock moves; otherwise the sizes
    // checked below would depend on how fast the transfer ran.
    ASSERT_TRUE(PumpUntil([&] {
        return request.BytesReceived() >= kStallAt && noTimeout.BytesReceived() >= kStallAt;
    }));

    // Readable while running, and the bytes are already on disk for whoever polls the file.
    EXPECT_EQ(request.BytesReceived(), static_cast<std::uint64_t>(kStallAt));
    // 4096 of 204800 bytes is a progress of 0.02.
    EXPECT_NEAR(request.Progress(), static_cast<double>(kStallAt) / kBodySize, 1e-9);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(SizeOnDisk(target), static_cast<std::uintmax_t>(kStallAt));

    // Half a second short of the 500: the pumps take next to no real time, so app time alone
    // decides.
    clock.Advance(499.5);
    Pumps(5);
    EXPECT_EQ(timed.calls, 0);
    EXPECT_FALSE(request.IsDone());

    // Brings the total to exactly 500 seconds, which shows that the limit applies when it is
    // reached, not only once it is passed. A single pump has to be enough to notice it.
    clock.Advance(0.5);
    client->Pump();
    ASSERT_EQ(timed.calls, 1);
    EXPECT_EQ(timed.last.outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(timed.last.error, "Request timeout");
    // A time-out counts as a network error for callers that only ask for the broad kind.
    EXPECT_TRUE(timed.last.IsNetworkError());
    EXPECT_FALSE(Exists(target));

    // No time-out means none: a day of app time later the stalled request still runs.
    clock.Advance(86400);
    Pumps(5);
    EXPECT_EQ(untimed.calls, 0);
    EXPECT_FALSE(noTimeout.IsDone());
    EXPECT_EQ(SizeOnDisk(untimedTarget), static_cast<std::uintmax_t>(kStallAt));
}

TEST_F(HttpClientTest, AbortRemovesThePartialFileAndCompletesOnALaterPump) {
    Stall();
    struct Case {
        std::string name;
        bool waitForBytes;
    };
    // The second case aborts a request that has not been pumped at all, so the clean-up cannot
    // rely on any bytes having arrived.
    for (const Case& c : {Case{"mid-body", true}, Case{"before the first pump", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path target = scratch / "video.mp4";
        Completions done;
        HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = target}, done.Recorder());
        if (c.waitForBytes) {
            ASSERT_TRUE(PumpUntil([&] { return request.BytesReceived() > 0; }));
        }

        // Abort takes effect at once for the handle and the file, but the completion waits for the
        // next Pump. The caller is therefore not called back from inside its own Abort.
        request.Abort();
        EXPECT_EQ(done.calls, 0);
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(Exists(target));

        client->Pump();
        ASSERT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, HttpOutcome::Aborted);
        EXPECT_EQ(done.last.error, "Request aborted");
        EXPECT_TRUE(done.last.IsNetworkError());

        // Aborting a request that has already completed must not queue a second completion.
        request.Abort();
        Pumps(3);
        EXPECT_EQ(done.calls, 1);
        EXPECT_EQ(client->PendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, CompletionNeverRunsInsideTheCallThatStartedIt) {
    const fs::path localFile = scratch / "local.txt";
    std::ofstream(localFile) << "local";

    // A build failure is known at once but still completes on the next Pump.
    Completions failed;
    HttpRequest broken = client->Send({.url = VideoUrl(), .targetFile = scratch / "no-such-folder" / "x.mp4"},
                                      failed.Recorder());
    EXPECT_TRUE(broken.BuildFailed());
    EXPECT_EQ(failed.calls, 0);

    // A request sent from a completion completes on a later Pump than that completion.
    Completions second;
    // Lives outside the lambda because a handle local to it would be gone when the lambda returns,
    // before the second request could complete.
    HttpRequest follower;
    // Starts at -1 to tell a first completion that never ran from one that ran and saw 0 calls.
    int secondCallsWhenFirstReturned = -1;
    Completions first;
    HttpRequest leader = client->Send({.url = "file://" + localFile.string()}, [&](const HttpResponse& response) {
        first.Recorder()(response);
        follower = client->Send({.url = "file://" + localFile.string()}, second.Recorder());
        secondCallsWhenFirstReturned = second.calls;
    });
    EXPECT_EQ(first.calls, 0);

    // The build failure needs no transfer, so this one pump has to deliver it; the file requests
    // may take several more.
    client->Pump();
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.last.outcome, HttpOutcome::TargetError);
    ASSERT_TRUE(PumpUntil([&] { return second.calls > 0; }));
    EXPECT_EQ(secondCallsWhenFirstReturned, 0);
    EXPECT_EQ(first.last.body, "local");
    EXPECT_EQ(second.last.body, "local");
}

TEST_F(HttpClientTest, UnwritableTargetFailsWhenTheRequestIsMade) {
    const fs::path folder = scratch / "a-folder";
    fs::create_directories(folder);
    // Two ways a target cannot be opened: its parent folder does not exist, or the path is itself
    // a folder.
    for (const fs::path& target : {scratch / "missing-folder" / "video.mp4", folder}) {
        SCOPED_TRACE(target.string());
        Completions done;
        HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = target}, done.Recorder());
        EXPECT_TRUE(request.BuildFailed());
        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(done.calls, 0);
        // Although the failure is known as soon as Send returns, it is reported through the
        // completion like other failures, so callers need just one path for errors.
        client->Pump();
        ASSERT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, HttpOutcome::TargetError);
        EXPECT_NE(done.last.error.find(target.string()), std::string::npos) << done.last.error;
    }
    // The folder is empty, so a clean-up that simply removed the target path would have deleted
    // it.
    EXPECT_TRUE(fs::is_directory(folder));

    // A caller that gives up on a request it could not build hears nothing more.
    Completions dropped;
    HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = folder}, dropped.Recorder());
    // Released before any pump, while the failure is still waiting to be delivered.
    request.Release();
    Pumps(3);
    EXPECT_EQ(dropped.calls, 0);
}

// Stands in for a full disk: writes past the limit fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered, because the default action of SIGXFSZ ends the
        // process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers just the soft limit. The hard limit stays, so an unprivileged process can raise
        // the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The reverse of the constructor's order: the limit goes back up before the old handler
        // returns, so no write can meet the low limit with the signal active.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time, perhaps while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(HttpClientTest, WriteErrorFailsCleanlyAndRemovesThePartialFile) {
    // Written before a limit is in force: this 1 MiB file is itself larger than the 64 KiB allowed
    // below.
    server.WriteFile("large.bin", Pattern(1024 * 1024));
    struct Case {
        std::string name;
        std::string url;
        rlim_t fileLimit;
        std::int64_t stallAfter;
    };
    // Both bodies, 200 KiB and 1 MiB, exceed the 64 KiB limit; -1 asks for no stall. In the last
    // case the file takes 2048 bytes but the server sends 4096 before it goes quiet.
    const std::vector<Case> cases = {
        {"the file refuses the end of the body", VideoUrl(), 64 * 1024, -1},
        {"the file refuses a block mid-body", server.Url("/large.bin"), 64 * 1024, -1},
        // Nothing more arrives to notice it by: the failure must not wait for a time-out that may never come.
        {"the file refuses the bytes before the server stalls", VideoUrl(), kStallAt / 2, kStallAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.ChangeFaults([&c](ContentServerFaults& f) { f.stallAfterBytes = c.stallAfter; });
        const fs::path target = scratch / "video.mp4";
        Completions done;
        {
            // The limit applies to the whole process, so it is held only while the request runs
            // and is lifted before the checks.
            FileSizeLimit limit(c.fileLimit);
            HttpRequest request = client->Send({.url = c.url, .targetFile = target}, done.Recorder());
            ASSERT_TRUE(PumpUntil([&] { return done.calls > 0; }));
        }
        EXPECT_EQ(done.last.outcome, HttpOutcome::TargetError);
        EXPECT_NE(done.last.error.find(target.string()), std::string::npos) << done.last.error;
        EXPECT_FALSE(Exists(target));
    }
}

TEST_F(HttpClientTest, DroppingInterestAbortsSilently) {
    // The stall keeps the request running, and chunked encoding hides the total length, which
    // leaves nothing to compute a progress from.
    server.ChangeFaults([](ContentServerFaults& f) {
        f.stallAfterBytes = kStallAt;
        f.chunked = true;
    });
    const fs::path target = scratch / "video.mp4";
    Completions done;
    HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = target}, done.Recorder());
    ASSERT_TRUE(PumpUntil([&] { return request.BytesReceived() > 0; }));
    // No length announced and none expected: no progress to show.
    EXPECT_EQ(request.Progress(), 0.0);

    // Unlike Abort, which leaves a completion to be delivered by the next Pump, this drops the
    // request from the pending ones at once.
    request.Release();
    EXPECT_FALSE(Exists(target));
    EXPECT_EQ(client->PendingCount(), 0u);
    Pumps(5);
    EXPECT_EQ(done.calls, 0);
}

TEST_F(HttpClientTest, ReleasingTheHandleInsideItsOwnCompletionIsSafe) {
    // Optional, so that the completion can destroy the handle. It is filled by then, because
    // completions do not run inside Send.
    std::optional<HttpRequest> request;
    int calls = 0;
    request = client->Send({.url = VideoUrl()}, [&](const HttpResponse& response) {
        ++calls;
        request.reset();
        // Reads the response after the handle is gone: the response must not depend on the handle
        // staying alive.
        EXPECT_EQ(response.body.size(), kBodySize);
    });
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    Pumps(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferIsSilent) {
    Stall();
    const fs::path target = scratch / "video.mp4";
    Completions running, undelivered;
    HttpRequest request = client->Send({.url = VideoUrl(), .targetFile = target}, running.Recorder());
    ASSERT_TRUE(PumpUntil([&] { return request.BytesReceived() > 0; }));
    // A second state to destroy: this request is finished but its completion is still waiting for
    // a pump that will not come.
    HttpRequest aborted = client->Send({.url = VideoUrl()}, undelivered.Recorder());
    aborted.Abort();

    client.reset();
    EXPECT_EQ(running.calls, 0);
    EXPECT_EQ(undelivered.calls, 0);
    EXPECT_FALSE(Exists(target));
    // The handles outlive their client.
    EXPECT_TRUE(request.IsDone());
    // Without a client these calls have nothing to act on; they must return normally and still not
    // trigger the completion.
    request.Abort();
    EXPECT_LE(request.Progress(), 1.0);
    EXPECT_EQ(running.calls, 0);
}

TEST_F(HttpClientTest, HttpsVerifiesThePeerAlways) {
    // An empty path means that no certificate could be made, so the test is skipped, not failed.
    const fs::path certificate = testing_support::TestContentServer::CertificateFile();
    if (certificate.empty()) GTEST_SKIP() << "no test certificate was made (openssl missing)";
    testing_support::TestContentServer secure({.https = true});
    ASSERT_TRUE(secure.IsRunning());
    secure.WriteFile("Games/games.json", "[]");

    // A separate client, so that the CA file given here cannot influence the fixture's client,
    // which has to reject the same server.
    platform::HttpClientCurl trusting(clock, {.caFile = certificate});
    struct Case {
        std::string name;
        platform::IHttpClient* client;
        HttpOutcome outcome;
    };
    for (const Case& c : {Case{"unknown issuer", client.get(), HttpOutcome::NetworkError},
                          Case{"issuer trusted through the CA file", &trusting, HttpOutcome::Succeeded}}) {
        SCOPED_TRACE(c.name);
        Completions done;
        HttpRequest request = c.client->Send({.url = secure.Url("/Games/games.json")}, done.Recorder());
        // PumpUntil drives the fixture's client only, so the client of each case is pumped here,
        // with the same bound.
        for (int i = 0; i < 30000 && done.calls == 0; ++i) c.client->Pump();
        ASSERT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, c.outcome) << done.last.error;
        if (c.outcome == HttpOutcome::Succeeded) {
            EXPECT_EQ(done.last.body, "[]");
        }
    }
}

TEST_F(HttpClientTest, ARequestCanCarryItsOwnCaFileAndConnectionTarget) {
    const fs::path certificate = testing_support::TestContentServer::CertificateFile();
    if (certificate.empty()) GTEST_SKIP() << "no test certificate was made (openssl missing)";
    testing_support::TestContentServer secure({.https = true});
    ASSERT_TRUE(secure.IsRunning());
    secure.WriteFile("Games/games.json", "[]");
    const std::string target = "127.0.0.1:" + std::to_string(secure.Port());
    // The address names a host of the certificate on a port where nothing listens: only the connection
    // target reaches the server, and only the request's CA file makes it trusted.
    const std::string url = "https://localhost:9/Games/games.json";
    struct Case {
        std::string name;
        HttpRequestOptions options;
        HttpOutcome outcome;
    };
    // Each case takes away one part. Without the CA file the connection reaches the server but the
    // certificate is not accepted; without the target it goes to port 9, where nobody answers. The
    // line break makes the request itself invalid, which is reported as InvalidRequest and not as
    // a network error.
    for (const Case& c : {Case{"both", {.url = url, .caFile = certificate, .connectTo = target}, HttpOutcome::Succeeded},
                          Case{"no CA file", {.url = url, .connectTo = target}, HttpOutcome::NetworkError},
                          Case{"no target", {.url = url, .caFile = certificate}, HttpOutcome::NetworkError},
                          Case{"a line break in the target", {.url = url, .connectTo = target + "\r\n"}, HttpOutcome::InvalidRequest}}) {
        SCOPED_TRACE(c.name);
        Completions done;
        HttpRequest request = client->Send(c.options, done.Recorder());
        for (int i = 0; i < 30000 && done.calls == 0; ++i) client->Pump();
        ASSERT_EQ(done.calls, 1);
        EXPECT_EQ(done.last.outcome, c.outcome) << done.last.error;
        if (c.outcome == HttpOutcome::Succeeded) {
            EXPECT_EQ(done.last.body, "[]");
        }
    }
}

}  // namespace
