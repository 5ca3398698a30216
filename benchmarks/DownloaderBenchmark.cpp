// Throughput of the shared downloader for one large file on loopback, with frames driven as the app drives
// them in real time (real elapsed dt, the HTTP client pumped once per frame): once without the 60 fps sleep,
// the ceiling the frame loop allows, and once paced at 60 fps as the app runs (the end of the download is
// seen up to a frame late). A bare client pumped in a tight loop is measured too, to tell the cost of the
// world from the cost of the pump.
//
// The file: DOWNLOADER_BENCH_URL (and optionally DOWNLOADER_BENCH_BYTES, its size) when set, as
// benchmarks/downloader-vs-curl.sh does; otherwise a 200 MB file on a content server started here.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BenchmarkSupport.h"
#include "framework/DebugService.h"
#include "framework/FileDownloader.h"
#include "framework/IDebugService.h"
#include "framework/IFileDownloader.h"
#include "framework/IInternetConnection.h"
#include "platform/BuildInfo.h"
#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/HttpClientCurl.h"
#include "platform/World.h"

#if __has_include("support/TestContentServer.h")
#include "support/TestContentServer.h"
#define DOWNLOADER_BENCH_OWN_SERVER 1
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// As `head -c 200M`; a smoke run moves a few megabytes.
const std::uint64_t kFileBytes = bench::SmokeOr<std::uint64_t>(4ull * 1024 * 1024, 200ull * 1024 * 1024);
constexpr auto kFrameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
constexpr const char* kTemplate = "Services/FileDownloader";
constexpr const char* kFilePath = "/bench/200M.bin";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "downloader-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] bool Ok() const { return !path_.empty(); }
    [[nodiscard]] fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Where the file comes from; keeps the server of its own running while the benchmarks run.
class Source {
public:
    static Source& Get() {
        static Source source;
        return source;
    }
    [[nodiscard]] const std::string& Url() const { return url_; }
    [[nodiscard]] std::uint64_t Bytes() const { return bytes_; }
    [[nodiscard]] const std::string& Error() const { return error_; }

private:
    Source() {
        if (const char* url = std::getenv("DOWNLOADER_BENCH_URL"); url != nullptr && *url != '\0') {
            url_ = url;
            if (const char* bytes = std::getenv("DOWNLOADER_BENCH_BYTES"); bytes != nullptr)
                bytes_ = std::strtoull(bytes, nullptr, 10);
            return;
        }
#ifdef DOWNLOADER_BENCH_OWN_SERVER
        server_ = std::make_unique<testing_support::TestContentServer>();
        if (!server_->IsRunning()) {
            error_ = "the content server did not start";
            return;
        }
        const fs::path file = server_->Root() / fs::path(kFilePath).relative_path();
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Random bytes, so nothing on the way can compress them.
        std::mt19937_64 random(20240607);
        std::vector<std::uint64_t> block(1 << 17);
        for (std::uint64_t written = 0; written < kFileBytes; written += block.size() * 8) {
            for (auto& word : block) word = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
        if (!out.flush()) {
            error_ = "cannot write the served file";
            return;
        }
        url_ = server_->Url(kFilePath);
        bytes_ = kFileBytes;
#else
        error_ = "set DOWNLOADER_BENCH_URL (the tests' support library, which starts a server, is not built)";
#endif
    }

#ifdef DOWNLOADER_BENCH_OWN_SERVER
    std::unique_ptr<testing_support::TestContentServer> server_;
#endif
    std::string url_;
    std::uint64_t bytes_ = 0;
    std::string error_;
};

class AlwaysOnline final : public framework::IInternetConnection {
public:
    [[nodiscard]] bool IsInternetExists() const override { return true; }
    void CheckConnection(Action onSuccess, Action, framework::LostInternetMessage) override {
        if (onSuccess) onSuccess();
    }
    void ShowLostInternetMessage(framework::LostInternetMessage, Action) override {}
};

// The services the downloader needs, bound as the app binds them, with the client pumped at the top of
// every frame on the real clock.
class DownloaderWorld {
public:
    explicit DownloaderWorld(platform::HttpClientSettings settings = {}) : http(clock, std::move(settings)) {
        world.RegisterPrefab(kTemplate, [](platform::GameObject& root) { root.AddComponentDormant<framework::FileDownloader>(); });
        world.RegisterScene("Bench", [](platform::Scene&) {});
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(world);
            c.BindInstance(engineLog);
            c.BindInstance(buildInfo);
            c.Bind<framework::IDebugService, platform::IInitializable, platform::IDisposable>()
                .To<framework::DebugService>()
                .FromMethod([this](platform::Container&) { return std::make_shared<framework::DebugService>(buildInfo, engineLog); })
                .NonLazy();
            c.Bind<framework::IInternetConnection>().To<framework::IInternetConnection>().FromInstance(internet);
            c.Bind<platform::IHttpClient>().To<platform::IHttpClient>().FromInstance(http);
            c.Bind<framework::IFileDownloader>().To<framework::FileDownloader>().FromComponentInNewPrefab(kTemplate);
        });
        pump_ = world.BeforeUpdate.Subscribe([this] {
            const auto start = Clock::now();
            http.Pump();
            pumpTime += Clock::now() - start;
        });
        if (world.LoadScene("Bench")) world.ProcessPendingSceneLoad();
        downloader = world.ProjectContainer().TryResolve<framework::IFileDownloader>();
    }
    // The world goes first: its objects may still hold requests of the client.
    ~DownloaderWorld() { world.Shutdown(); }
    DownloaderWorld(const DownloaderWorld&) = delete;
    DownloaderWorld& operator=(const DownloaderWorld&) = delete;

    platform::EngineLog engineLog{platform::EngineLog::Sink{}};
    platform::BuildInfo buildInfo;
    AlwaysOnline internet;
    platform::RealClock clock;
    platform::HttpClientCurl http;
    platform::World world;
    framework::IFileDownloader* downloader = nullptr;
    Clock::duration pumpTime{};

private:
    platform::Subscription pump_;
};

void ReportCounters(benchmark::State& state, std::uint64_t bytes, double seconds, std::int64_t frames,
                    double pumpSeconds) {
    using benchmark::Counter;
    const double perDownload = static_cast<double>(state.iterations());
    state.counters["MB/s"] = Counter(static_cast<double>(bytes) / 1e6 / seconds);
    state.counters["frames"] = Counter(static_cast<double>(frames) / perDownload);
    state.counters["KB/frame"] = Counter(static_cast<double>(bytes) / 1e3 / static_cast<double>(frames));
    state.counters["us/frame"] = Counter(seconds * 1e6 / static_cast<double>(frames));
    state.counters["pump_us/frame"] = Counter(pumpSeconds * 1e6 / static_cast<double>(frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The downloader component in a world, one frame after another with the real elapsed dt.
void RunDownloads(benchmark::State& state, bool paced) {
    const Source& source = Source::Get();
    if (source.Url().empty()) return state.SkipWithError(source.Error().c_str());
    ScratchFolder scratch;
    if (!scratch.Ok()) return state.SkipWithError("no scratch folder");
    // Paced frames pump as the app does in real time: without waiting for the sockets.
    DownloaderWorld w(paced ? platform::HttpClientSettings{.pumpWaitMilliseconds = 0} : platform::HttpClientSettings{});
    if (w.downloader == nullptr) return state.SkipWithError("the downloader was not bound");
    auto& downloader = *w.downloader;
    // One attempt: a failure must show as a failure, not as a slow run.
    downloader.SetDownloadAttemptsNumber(1);

    std::optional<std::string> failure;
    platform::SubscriptionSet tokens;
    tokens += downloader.DownloadFailed().Subscribe(
        [&failure](const framework::FileDownloadRequestData&, const framework::FileDownloadError& e) { failure = e.ErrorText; });
    const framework::FileDownloadRequestData request{source.Url(), (scratch / "download.bin").string(), source.Bytes(), std::nullopt};

    std::uint64_t bytes = 0;
    std::int64_t frames = 0;
    std::uint64_t mostInOneFrame = 0;
    Clock::duration worstFrame{};
    double seconds = 0;
    w.pumpTime = {};
    for (auto _ : state) {
        // The last run's file goes before the clock starts, as the curl side removes its own: replacing a
        // large file in place costs the file system more than writing a new one.
        std::error_code removed;
        fs::remove(request.PathToDownload, removed);
        const auto start = Clock::now();
        if (auto refused = downloader.Download(request)) {
            state.SkipWithError(refused->ErrorText.c_str());
            break;
        }
        auto last = start;
        std::uint64_t before = 0;
        while (downloader.IsDownloading()) {
            auto now = Clock::now();
            // As the app: a frame at most every 1/60 s, sleeping off what is left of it.
            if (paced && now - last < kFrameLength) {
                std::this_thread::sleep_for(kFrameLength - (now - last));
                now = Clock::now();
            }
            w.world.Frame(Seconds(now - last));
            worstFrame = std::max(worstFrame, Clock::now() - now);
            last = now;
            ++frames;
            // Reads as 0 once the download has ended.
            const std::uint64_t received = downloader.GetDownloadedBytesAmount();
            if (received > before) mostInOneFrame = std::max(mostInOneFrame, received - before);
            before = received;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        if (failure) {
            state.SkipWithError(("download failed: " + *failure).c_str());
            break;
        }
        std::error_code ec;
        const auto size = fs::file_size(request.PathToDownload, ec);
        if (ec || (source.Bytes() != 0 && size != source.Bytes())) {
            state.SkipWithError("the downloaded file has the wrong size");
            break;
        }
        bytes += size;
        seconds += elapsed;
    }
    if (state.error_occurred()) return;
    ReportCounters(state, bytes, seconds, frames, Seconds(w.pumpTime));
    // What one pump per frame can carry at most; times 60 is the ceiling of the app's 60 fps loop.
    state.counters["max_KB/frame"] = benchmark::Counter(static_cast<double>(mostInOneFrame) / 1e3);
    state.counters["worst_frame_ms"] = benchmark::Counter(Seconds(worstFrame) * 1e3);
    state.counters["MB/s@60fps_cap"] = benchmark::Counter(static_cast<double>(mostInOneFrame) * 60 / 1e6);
}
void BM_Downloader200MB(benchmark::State& state) { RunDownloads(state, false); }
BENCHMARK(BM_Downloader200MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Downloader200MBAt60Fps(benchmark::State& state) { RunDownloads(state, true); }
BENCHMARK(BM_Downloader200MBAt60Fps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The bare client pumped in a tight loop: the most one pump per frame can give, whatever the frame costs.
void BM_DownloaderClientOnly(benchmark::State& state) {
    const Source& source = Source::Get();
    if (source.Url().empty()) return state.SkipWithError(source.Error().c_str());
    ScratchFolder scratch;
    if (!scratch.Ok()) return state.SkipWithError("no scratch folder");
    platform::RealClock clock;
    platform::HttpClientCurl http(clock);

    std::uint64_t bytes = 0;
    std::int64_t pumps = 0;
    double seconds = 0;
    Clock::duration pumpTime{};
    for (auto _ : state) {
        platform::HttpRequestOptions options;
        options.url = source.Url();
        options.targetFile = scratch / "client.bin";
        options.expectedSize = source.Bytes();
        options.maxSize = source.Bytes();
        std::optional<platform::HttpResponse> response;
        std::error_code removed;
        fs::remove(options.targetFile, removed);
        const auto start = Clock::now();
        auto request = http.Send(std::move(options), [&response](const platform::HttpResponse& r) { response = r; });
        while (!response) {
            const auto before = Clock::now();
            http.Pump();
            pumpTime += Clock::now() - before;
            ++pumps;
        }
        const double elapsed = Seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        if (response->outcome != platform::HttpOutcome::Succeeded) {
            state.SkipWithError(("download failed: " + response->error).c_str());
            break;
        }
        bytes += response->bytesReceived;
        seconds += elapsed;
    }
    if (!state.error_occurred()) ReportCounters(state, bytes, seconds, pumps, Seconds(pumpTime));
}
BENCHMARK(BM_DownloaderClientOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
