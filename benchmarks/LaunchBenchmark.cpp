// The whole app from launch to a settled menu with a generated catalogue of 1k, 10k or 30k episodes served
// by the content server on 127.0.0.1: headless, on the virtual clock, the software renderer at 1280x720.
// The first start finds an empty data folder (the catalogue and the small previews come from the server);
// the second start finds what the first left. The worst single frame is what matters: the catalogue's
// read, the menu's entry and the preview passes must each fit in one frame.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "BigCatalogue.h"
#include "app/Application.h"
#include "platform/World.h"
#include "support/ScratchFolder.h"
#include "support/TestContentServer.h"
#include "video/SeriesController.h"

namespace {

// A small picture every episode shares (the app reads pictures by their content, not their name).
std::string SmallPicture() {
    std::string bytes;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return bytes;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 90, 160, 80));
    std::string buffer(16 * 1024, '\0');
    if (SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()))) {
        if (SDL_SaveBMP_RW(surface, out, 0) == 0) bytes.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(out)));
        SDL_RWclose(out);
    }
    SDL_FreeSurface(surface);
    return bytes;
}

struct Launch {
    // Frames until the menu's strip has filled in, then this much more of the menu.
    static constexpr double kSettle = 3.0;
    static constexpr double kGiveUp = 60.0;

    // The first frames load the logo's art whatever the catalogue; past them the catalogue's own costs show.
    static constexpr double kArtLoaded = 0.1;
    struct Worst {
        double ms = 0;
        double at = 0;  // app seconds since launch
        std::string scene;
        double pastArtMs = 0;  // the worst frame from kArtLoaded on, and when
        double pastArtAt = 0;
        // The start before the first frame (nothing is shown yet), and the worst of the frames alone.
        double startMs = 0;
        double frameMs = 0;
        double frameAt = 0;
        // The worst frame while the logo plays (the catalogue's read and load), apart from the menu's.
        double logoMs = 0;
        double logoAt = 0;
        // The frame that makes the menu (the logo's last, at whose end the scenes change) and the menu's first.
        double buildMs = 0;
        double entryMs = 0;
        // The same in the main thread's processor time, which a loaded machine blurs less.
        double logoCpuMs = 0;
        double logoCpuAt = 0;
        double buildCpuMs = 0;
    };

    // Runs the app once over `dataDir`; false when it never reached a settled menu.
    static bool Run(const testing_support::TestContentServer& server, const std::filesystem::path& dataDir, bench::FrameTimes* times,
                    Worst* worst = nullptr) {
        app::AppOptions options;
        options.headless = true;
        options.virtualTime = true;
        options.dataDir = (dataDir / "data").string();
        options.configDir = (dataDir / "config").string();
        options.contentServer = server.Url("");
        options.gamesServer = server.Url("");
        options.preferences = {{"TERMSOFUSE_ANSWERED", 0}, {"USER_AGE", 6}};
        app::Application application(options);
        bool started = false;
        bool starting = true;
        std::string lastScene;
        bool entered = false;
        auto frame = [&](auto&& work) {
            if (!times) return work();
            times->Time(work);
            if (!worst) return;
            const double at = application.GetWorld().GetTime().TimeSinceStart();
            const std::string scene = application.GetWorld().ActiveSceneName();
            if (entered) {
                worst->entryMs = std::max(worst->entryMs, times->Last());
                entered = false;
            }
            if (!starting && scene == "MainMenu" && lastScene == "Logo") {
                worst->buildMs = std::max(worst->buildMs, times->Last());
                worst->buildCpuMs = std::max(worst->buildCpuMs, times->LastCpu());
                entered = true;
            }
            lastScene = scene;
            if (times->Last() > worst->ms) {
                worst->ms = times->Last();
                worst->at = at;
                worst->scene = application.GetWorld().ActiveSceneName();
            }
            if (!starting && times->Last() > worst->frameMs) {
                worst->frameMs = times->Last();
                worst->frameAt = at;
            }
            if (!starting && scene == "Logo" && times->LastCpu() > worst->logoCpuMs) {
                worst->logoCpuMs = times->LastCpu();
                worst->logoCpuAt = at;
            }
            if (!starting && scene == "Logo" && times->Last() > worst->logoMs) {
                worst->logoMs = times->Last();
                worst->logoAt = at;
            }
            if (at >= kArtLoaded && times->Last() > worst->pastArtMs) {
                worst->pastArtMs = times->Last();
                worst->pastArtAt = at;
            }
        };
        frame([&] { started = application.Start(); });
        if (!started) return false;
        starting = false;
        if (times && worst) worst->startMs = std::max(worst->startMs, times->Last());
        auto& world = application.GetWorld();
        double settledAt = -1;
        while (world.GetTime().TimeSinceStart() < kGiveUp) {
            frame([&] { application.Frame(1.0 / 60); });
            if (settledAt < 0 && world.ActiveSceneName() == "MainMenu") {
                auto* controllers = world.Find("Controllers");
                auto* strip = controllers ? controllers->GetComponent<video::SeriesController>() : nullptr;
                if (strip && strip->Shown() && !strip->IsSpawning()) settledAt = world.GetTime().TimeSinceStart();
            }
            if (settledAt >= 0 && world.GetTime().TimeSinceStart() > settledAt + kSettle) break;
        }
        application.Stop();
        return settledAt >= 0;
    }
};

void BM_LaunchToSettledMenu(benchmark::State& state) {
    const int episodes = static_cast<int>(state.range(0));
    const bool secondStart = state.range(1) != 0;
    testing_support::TestContentServer server;
    big_catalogue::Shape shape;
    shape.episodes = episodes;
    if (auto error = big_catalogue::Write(server.Root(), shape, SmallPicture())) return state.SkipWithError(error->c_str());
    Launch::Worst worst;
    bench::FrameTimes all;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::ScratchFolder folder{"launch"};
        if (secondStart && !Launch::Run(server, folder.Path(), nullptr)) return state.SkipWithError("the first start never settled");
        state.ResumeTiming();
        bench::FrameTimes times;
        if (!Launch::Run(server, folder.Path(), &times, &worst)) return state.SkipWithError("the menu never settled");
        state.PauseTiming();
        all = std::move(times);
        state.ResumeTiming();
    }
    all.Report(state);
    state.counters["worst_ms"] = worst.ms;
    state.counters["worst_at_s"] = worst.at;
    state.counters["worst_past_art_ms"] = worst.pastArtMs;
    state.counters["worst_past_art_at_s"] = worst.pastArtAt;
    state.counters["start_ms"] = worst.startMs;
    state.counters["worst_frame_ms"] = worst.frameMs;
    state.counters["worst_frame_at_s"] = worst.frameAt;
    state.counters["worst_logo_ms"] = worst.logoMs;
    state.counters["worst_logo_at_s"] = worst.logoAt;
    state.counters["build_frame_ms"] = worst.buildMs;
    state.counters["entry_frame_ms"] = worst.entryMs;
    state.counters["build_frame_cpu_ms"] = worst.buildCpuMs;
    state.counters["worst_logo_cpu_ms"] = worst.logoCpuMs;
    state.counters["worst_logo_cpu_at_s"] = worst.logoCpuAt;
    state.counters["episodes"] = episodes;
    state.SetLabel("worst frame in " + worst.scene);
}
// The smoke run tries one small second start (which makes its first start too).
BENCHMARK(BM_LaunchToSettledMenu)
    ->ArgsProduct(bench::SmokeRun() ? std::vector<std::vector<std::int64_t>>{{300}, {1}}
                                    : std::vector<std::vector<std::int64_t>>{{1000, 10000, 30000}, {0, 1}})
    ->ArgNames({"episodes", "second"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The app's own process, run as a person would run it against the server, for its peak resident memory at
// the menu: the sample catalogue, 10,000 episodes in four languages, one season of 5,000.
enum class MenuCatalogue { Sample, TenThousand, SeasonOf5000 };

// A running process's peak resident memory (VmHWM), in megabytes; 0 once it has ended.
double HighWaterMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

void BM_MenuPeakMemory(benchmark::State& state) {
    const auto kind = static_cast<MenuCatalogue>(state.range(0));
    testing_support::TestContentServer server;
    std::error_code error;
    if (kind == MenuCatalogue::Sample) {
        std::filesystem::copy(APP_SAMPLE_CONTENT_DIR, server.Root(), std::filesystem::copy_options::recursive, error);
        if (error) return state.SkipWithError(("cannot copy the sample content: " + error.message()).c_str());
    } else {
        big_catalogue::Shape shape;
        shape.episodes = kind == MenuCatalogue::TenThousand ? 10000 : 5000;
        if (kind == MenuCatalogue::SeasonOf5000) {
            shape.packs = 1;
            shape.episodesPerSeason = 5000;
        }
        if (auto failure = big_catalogue::Write(server.Root(), shape, SmallPicture())) return state.SkipWithError(failure->c_str());
    }
    double peak = 0;
    for (auto _ : state) {
        testing_support::ScratchFolder folder{"menu-memory"};
        const std::string url = server.Url("");
        const std::string data = (folder.Path() / "data").string(), config = (folder.Path() / "config").string();
        // Past the logo and well into the menu (the strip filled, the small previews fetched).
        const std::string runFor = bench::SmokeRun() ? "12" : "25";
        const char* argv[] = {APP_BINARY, "--headless", "--virtual-time", "--run-for", runFor.c_str(), "--data-dir", data.c_str(),
                              "--config-dir", config.c_str(), "--content-server", url.c_str(), "--games-server", url.c_str(),
                              "--preference", "TERMSOFUSE_ANSWERED=0", "--preference", "USER_AGE=6", nullptr};
        // The app's own high-water mark, read while it runs: the peak a child reports when it ends also counts
        // the benchmark process it was started from (the mark survives exec).
        pid_t child = -1;
        if (posix_spawn(&child, APP_BINARY, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
            return state.SkipWithError("cannot start the app");
        int status = 0;
        double appPeak = 0;
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, WNOHANG)) == 0) {
            appPeak = std::max(appPeak, HighWaterMegabytes(child));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the app did not run cleanly");
        peak = std::max(peak, appPeak);
    }
    state.counters["peak_rss_MB"] = peak;
}
// The smoke run tries the sample catalogue alone.
BENCHMARK(BM_MenuPeakMemory)
    ->Apply([](benchmark::internal::Benchmark* b) {
        b->Arg(static_cast<int>(MenuCatalogue::Sample));
        if (!bench::SmokeRun()) b->Arg(static_cast<int>(MenuCatalogue::TenThousand))->Arg(static_cast<int>(MenuCatalogue::SeasonOf5000));
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
