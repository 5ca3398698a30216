// The player scene with libmpv, headless with the software renderer at 1280x720, on its own (real) clock:
// - from asking for the scene to a player that can play (its first picture decoded and drawn), for a sample
//   episode on disk and streamed from a content server on 127.0.0.1, beside bare libmpv's loadfile to first
//   picture of the same files in the same run;
// - whole frames (logic, video and controls drawn) while the episode plays, paced at 60 a second: p50, p99
//   and the longest on the wall clock, p99 of the main thread's processor time, and the memory the process
//   holds meanwhile.
// A full measurement: benchmarks --benchmark_filter=Player --benchmark_min_time=5

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <mpv/client.h>
#include <mpv/render.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Fonts.h"
#include "platform/LoopWake.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteCollections.h"
#include "platform/VideoPlayerMpv.h"
#include "platform/Window.h"
#include "scenes/SceneCatalog.h"
#include "support/TestContentServer.h"
#include "video/PlayerTestWorld.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kEpisode = "en_s1_e01.mp4";
constexpr const char* kEpisodePath = "wendle/cgi-bin/en/s1/Series_480p/en_s1_e01.mp4";
constexpr double kGiveUpSeconds = 10.0;

fs::path SampleFile() { return fs::path(APP_SAMPLE_CONTENT) / kEpisodePath; }

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The main thread's own processor time: what a frame costs, without the time the machine gave to others.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Megabytes resident now.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

enum class Source { File = 0, Stream = 1 };

// The real player scene over the video test project, drawn into a headless 1280x720 window.
class PlayerBench {
public:
    explicit PlayerBench(Source source) {
        const std::string bytes = ReadAll(SampleFile());
        if (source == Source::Stream) {
            server = std::make_unique<testing_support::TestContentServer>();
            server->WriteFile(kEpisodePath, bytes);
        }
        auto episode = video_testing::Episode(kEpisode);
        episode["LowQualityVideoSize"] = bytes.size();
        episode["NormalQualityVideoSize"] = bytes.size();
        // The controls stay shown once tapped.
        episode["NextButtonPush"] = "0.1";
        player_testing::PlayerTestWorld::Options options;
        options.catalogue = nlohmann::json::array({video_testing::Pack("en", {video_testing::SeasonOf("s1", {episode})})});
        options.scene = scenes::BuildVideoPlayerScene;
        if (server) options.contentServer = server->Url("");
        world = std::make_unique<player_testing::PlayerTestWorld>(std::move(options));
        world->videoPlayers.wake = &wake;
        if (source == Source::File) {
            const fs::path file = world->p.Data() / "en" / "s1" / "Series_480p" / kEpisode;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
        }
        fonts = std::make_unique<platform::Fonts>(store);
        window = platform::Window::Open({.width = 1280, .height = 720, .headless = true}).window;
        if (!window) return;
        renderer = std::make_unique<platform::RenderSystem>(*window, fonts.get(), &sprites);
        window->Attach(world->p.project.world);
        last = Clock::now();
    }
    ~PlayerBench() {
        // The player lets go of its connection before the server stops.
        world.reset();
    }

    [[nodiscard]] bool Ready() const { return window && fs::exists(SampleFile()); }

    // One whole frame, on the real clock.
    void Frame() {
        const auto now = Clock::now();
        frameStart = now;
        auto& w = world->p.project.world;
        w.Update(Seconds(now - last));
        last = now;
        renderer->Render(w);
        window->Present();
        w.EndFrame();
    }
    // As the app does: a frame at most every 1/60 s, the rest of it asleep unless the player wakes it.
    void PacedFrame() {
        Frame();
        SleepOutTheFrame();
    }
    void SleepOutTheFrame() {
        (void)wake.SleepUntil(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0)));
    }

    void Load(framework::LevelId level) {
        world->Menu().WathcedSeriesId = kEpisode;
        world->p.project.Project().Resolve<framework::LevelChanger>().StartLoadLevel(level, false);
    }
    // Frames until the scene is `name`; false after the limit.
    bool FramesUntilScene(const std::string& name) {
        const auto until = Clock::now() + std::chrono::duration<double>(kGiveUpSeconds);
        while (world->Scene() != name)
            if (PacedFrame(), Clock::now() > until) return false;
        return true;
    }
    [[nodiscard]] platform::VideoPlayerMpv* Player() const {
        auto* canvas = world->p.project.world.Find("VideoCanvas/Canvas");
        return canvas ? canvas->GetComponent<platform::VideoPlayerMpv>() : nullptr;
    }
    // Frames until the scene's player can play with its first picture drawn (looked at right after each
    // frame); false after the limit.
    bool FramesUntilCanPlay() {
        const auto until = Clock::now() + std::chrono::duration<double>(kGiveUpSeconds);
        while (true) {
            if (auto* player = Player(); player && player->CanPlay() && player->HasPicture()) return true;
            if (Clock::now() > until) return false;
            Frame();
            if (auto* player = Player(); player && player->CanPlay() && player->HasPicture()) return true;
            SleepOutTheFrame();
        }
    }

    platform::LoopWake wake;
    std::unique_ptr<testing_support::TestContentServer> server;
    std::unique_ptr<player_testing::PlayerTestWorld> world;
    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    std::unique_ptr<platform::Fonts> fonts;
    platform::SpriteCollections sprites{&store};
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    Clock::time_point last;
    Clock::time_point frameStart;
};

const char* Name(Source source) { return source == Source::File ? "file" : "stream"; }

// First, so that the memory it reports is the player's and not what earlier rounds left behind.
void BM_PlayerFrameWhilePlaying(benchmark::State& state) {
    PlayerBench bench(Source::File);
    if (!bench.Ready()) {
        state.SkipWithError("no sample content or no headless window");
        return;
    }
    bench.Frame();
    const double before = ResidentMegabytes();
    bench.Load(framework::LevelId::VideoPlayer);
    if (!bench.FramesUntilScene("VideoPlayer") || !bench.FramesUntilCanPlay()) {
        state.SkipWithError("the player did not become ready");
        return;
    }
    // Past the title's flight: the episode plays; a tap shows the controls for good.
    const auto until = Clock::now() + std::chrono::duration<double>(kGiveUpSeconds);
    while (!bench.Player()->IsPlaying() && Clock::now() < until) bench.PacedFrame();
    auto& navigator = bench.world->Navigator();
    bench.Frame();
    navigator.OnTap();

    std::vector<double> frames, cpu;
    double resident = 0;
    const auto period = std::chrono::duration<double>(1.0 / 60.0);
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        bench.Frame();
        cpu.push_back((ThreadSeconds() - cpuStart) * 1000.0);
        const auto end = Clock::now();
        frames.push_back(Seconds(end - start) * 1000.0);
        state.PauseTiming();
        auto* player = bench.Player();
        // The sample lasts 3 s: round again before its end leads on to the next episode.
        if (player->CurrentTimeMs() > 2500) player->Rewind();
        if (frames.size() % 30 == 0) resident = std::max(resident, ResidentMegabytes());
        std::this_thread::sleep_until(start + period);
        state.ResumeTiming();
    }
    auto at = [](std::vector<double>& values, double q) {
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
    };
    state.counters["p50_ms"] = at(frames, 0.50);
    state.counters["p99_ms"] = at(frames, 0.99);
    state.counters["max_ms"] = frames.back();
    state.counters["cpu_p99_ms"] = at(cpu, 0.99);
    state.counters["rss_MB"] = std::max(resident, ResidentMegabytes());
    state.counters["rss_before_player_MB"] = before;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(bench.Player()->HasPicture() ? "video and controls" : "no picture");
}
BENCHMARK(BM_PlayerFrameWhilePlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

// libmpv alone with the player's settings: seconds from loadfile (paused) to its first picture drawn at
// 1280x720, the core made and destroyed outside the time; below 0 when it never came. `coreSeconds`, when
// given, receives what making the core took (the player makes its own inside its scene's load).
double BareMpvFirstPicture(const std::string& target, double* coreSeconds = nullptr) {
    const auto made = Clock::now();
    mpv_handle* mpv = mpv_create();
    for (auto [name, value] : {std::pair{"vo", "libmpv"}, {"keep-open", "yes"}, {"ytdl", "no"}, {"load-scripts", "no"}, {"osc", "no"},
                               {"config", "no"}, {"terminal", "no"}, {"pause", "yes"}, {"ao", "null"}, {"hwdec", "no"},
                               {"vd-lavc-threads", "4"}})
        mpv_set_option_string(mpv, name, value);
    mpv_initialize(mpv);
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param create[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context* render = nullptr;
    mpv_render_context_create(&render, mpv, create);
    std::atomic<bool> frameReady{false};
    mpv_render_context_set_update_callback(render, [](void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }, &frameReady);
    if (coreSeconds) *coreSeconds = Seconds(Clock::now() - made);
    const int width = 1280, height = 720;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);

    const auto start = Clock::now();
    const char* command[] = {"loadfile", target.c_str(), nullptr};
    mpv_command_async(mpv, 0, command);
    bool loaded = false, restarted = false, drawn = false;
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kGiveUpSeconds));
    while (!(restarted && drawn) && Clock::now() < until) {
        mpv_event* e = mpv_wait_event(mpv, 0.001);
        if (e->event_id == MPV_EVENT_FILE_LOADED) loaded = true;
        if (e->event_id == MPV_EVENT_PLAYBACK_RESTART && loaded) restarted = true;
        if (frameReady.exchange(false) && (mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME)) {
            int size[2] = {width, height};
            std::size_t stride = static_cast<std::size_t>(width) * 4;
            int block = 0;
            char format[] = "bgr0";
            mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},         {MPV_RENDER_PARAM_SW_FORMAT, format},
                                         {MPV_RENDER_PARAM_SW_STRIDE, &stride},    {MPV_RENDER_PARAM_SW_POINTER, pixels.data()},
                                         {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block}, {MPV_RENDER_PARAM_INVALID, nullptr}};
            mpv_render_context_render(render, params);
            drawn = true;
        }
    }
    const double seconds = Seconds(Clock::now() - start);
    mpv_render_context_free(render);
    mpv_terminate_destroy(mpv);
    return restarted && drawn ? seconds : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each round: bare libmpv's first picture of the file, then the player from the scene's request to can-play
// (the time of the benchmark); taken in turns so that both see the same load on the machine.
void BM_PlayerSceneToCanPlay(benchmark::State& state) {
    const auto source = static_cast<Source>(state.range(0));
    PlayerBench bench(source);
    if (!bench.Ready()) {
        state.SkipWithError("no sample content or no headless window");
        return;
    }
    const std::string target =
        source == Source::File ? SampleFile().string() : bench.server->Url(std::string("/") + kEpisodePath);
    std::vector<double> bare, player, core, sceneLoad;
    // Where the player's time goes, from the scene's request: loadfile sent, the file's loading seen, mpv's
    // first announcement of a picture (the video's set-up, before its first frame is decoded), the first
    // picture drawn (mpv's render waits for its decoding), can-play seen by the player.
    std::vector<double> opened, loaded, announced, drawn, canPlay;
    for (auto _ : state) {
        bench.Load(framework::LevelId::MainMenu);
        const bool left = bench.FramesUntilScene("MainMenu");
        double coreSeconds = 0;
        const double mpvAlone = BareMpvFirstPicture(target, &coreSeconds);
        const auto start = Clock::now();
        bench.Load(framework::LevelId::VideoPlayer);
        const bool entered = left && mpvAlone >= 0 && bench.FramesUntilScene("VideoPlayer");
        const double entry = Seconds(Clock::now() - start);
        if (!entered || !bench.FramesUntilCanPlay()) {
            state.SkipWithError("the player did not become ready");
            return;
        }
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        const auto times = bench.Player()->Opening();
        const double origin = Seconds(start.time_since_epoch());
        auto since = [origin](double at) { return (at - origin) * 1000.0; };
        opened.push_back(since(times.opened));
        loaded.push_back(since(times.loaded));
        announced.push_back(since(times.pictureAnnounced));
        drawn.push_back(since(times.pictureDrawn));
        canPlay.push_back(since(times.canPlay));
        bare.push_back(mpvAlone * 1000.0);
        player.push_back(seconds * 1000.0);
        core.push_back(coreSeconds * 1000.0);
        sceneLoad.push_back(entry * 1000.0);
    }
    // Where the player's extra time goes: making its core, and the scene's load up to its first frame.
    state.counters["mpv_core_ms"] = Median(core);
    state.counters["scene_entry_ms"] = Median(sceneLoad);
    state.counters["at_loadfile_ms"] = Median(opened);
    state.counters["at_loaded_ms"] = Median(loaded);
    state.counters["at_picture_ms"] = Median(announced);
    state.counters["at_drawn_ms"] = Median(drawn);
    state.counters["at_can_play_ms"] = Median(canPlay);
    state.counters["bare_mpv_ms"] = Median(bare);
    state.counters["player_ms"] = Median(player);
    state.counters["ratio"] = Median(player) / std::max(1e-9, Median(bare));
    state.SetLabel(Name(source));
}
BENCHMARK(BM_PlayerSceneToCanPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();


}  // namespace
