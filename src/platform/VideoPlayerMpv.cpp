#include "platform/VideoPlayerMpv.h"

#include <SDL.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/AudioMixer.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/LoopWake.h"
#include "platform/RenderContext.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace platform {
namespace {

// Real-time limits of the waits made while following the app's clock: a source that takes longer to open,
// or a frame that takes longer to come, is left to arrive in later frames.
constexpr double kOpenWaitSeconds = 10.0;
constexpr double kStepWaitSeconds = 2.0;
// The most frames one app frame may step (an app frame is clamped to a quarter of a second).
constexpr int kMaxStepsPerFrame = 16;
constexpr double kDefaultFps = 25.0;
// How long the frame that drew the first picture waits for the news that the video can play (seconds).
constexpr double kFirstPictureWait = 0.005;
// How often a player on its own clock asks how far a stream is buffered (app seconds).
constexpr double kCacheReadPeriod = 0.25;

enum Observed : std::uint64_t { kTimePos = 1, kDuration, kEof, kFps };

// How far before the duration the last picture or packet of a whole media may start.
double Slack(double fps) { return std::max(2.0 / fps, 0.25); }

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

const mpv_node* Find(const mpv_node& map, const char* key) {
    if (map.format != MPV_FORMAT_NODE_MAP || !map.u.list) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
    return nullptr;
}

double NumberOf(const mpv_node* node, double fallback) {
    if (!node) return fallback;
    if (node->format == MPV_FORMAT_DOUBLE) return node->u.double_;
    if (node->format == MPV_FORMAT_INT64) return static_cast<double>(node->u.int64);
    return fallback;
}

}  // namespace

struct VideoPlayerMpv::Core {
    mpv_handle* mpv = nullptr;
    mpv_render_context* render = nullptr;
    // Set by mpv's thread when it has something to draw; read by the main loop.
    std::atomic<bool> frameReady{false};
    // When mpv's thread first announced a picture of the current source (0 until then).
    std::atomic<double> pictureAnnounced{0};
    OpeningTimes opening;
    // While the source opens, mpv's threads wake the main loop: when it announces a picture, and once the
    // first one is taken, when it has news (the can-play that follows the picture).
    LoopWake* wake = nullptr;
    std::atomic<bool> hurry{false};
    std::atomic<bool> pictureTaken{false};

    bool loaded = false;
    bool canPlay = false;
    bool failed = false;
    bool eof = false;
    bool wantPlay = false;
    bool seeking = false;
    double timePos = 0;
    double duration = 0;
    double fps = kDefaultFps;
    double bufferedUntil = 0;
    bool eofCached = false;
    bool cacheKnown = false;
    double nextCacheRead = 0;
    // Following the app's clock: where the video should be by now.
    double clock = 0;

    SDL_Texture* texture = nullptr;
    RenderDevice device;
    int width = 0, height = 0;
    bool needsRedraw = false;
    bool frameSeen = false;
    bool hasPicture = false;
    // Where pictures go while the player has not been drawn yet, so mpv never waits for a draw.
    std::vector<std::uint32_t> scratch = std::vector<std::uint32_t>(16 * 16);

    ~Core() {
        DestroyTexture();
        if (render) mpv_render_context_free(render);
        if (mpv) mpv_terminate_destroy(mpv);
    }

    void DestroyTexture() {
        if (texture && !device.alive.expired()) SDL_DestroyTexture(texture);
        texture = nullptr;
        device = {};
        width = height = 0;
    }

    void ResetMedia() {
        loaded = canPlay = failed = eof = seeking = false;
        wantPlay = false;
        timePos = duration = bufferedUntil = clock = nextCacheRead = 0;
        fps = kDefaultFps;
        eofCached = cacheKnown = false;
        frameSeen = hasPicture = false;
        opening = {};
        pictureAnnounced = 0;
        pictureTaken = false;
    }

    // The opening is over once the first picture is drawn (or taken, for a player not drawn) with the news
    // that it can play, or it failed: the loop keeps its pace again.
    void SettleOpening() {
        if (hurry.load() && (failed || (canPlay && (hasPicture || !texture)))) hurry.store(false);
    }

    void Command(std::initializer_list<const char*> words) {
        std::vector<const char*> args(words);
        args.push_back(nullptr);
        mpv_command_async(mpv, 0, args.data());
    }
    void SetFlag(const char* name, bool value) {
        int flag = value ? 1 : 0;
        mpv_set_property_async(mpv, 0, name, MPV_FORMAT_FLAG, &flag);
    }

    // Draws mpv's current picture into `pixels` (XRGB, `pitch` bytes a row) at w x h.
    void DrawInto(void* pixels, int pitch, int w, int h) {
        int size[2] = {w, h};
        std::size_t stride = static_cast<std::size_t>(pitch);
        int block = 0;
        char format[] = "bgr0";
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, pixels},
                                     {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(render, params);
    }

    // Takes a new picture from mpv when it has one: into the texture once the player has been drawn,
    // otherwise into the scratch picture. Whether there was one.
    bool TakeFrame() {
        if (!render || !frameReady.exchange(false)) return false;
        if (!(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME)) return false;
        frameSeen = true;
        pictureTaken.store(true);
        if (texture) {
            needsRedraw = true;
            DrawTexture();
        } else {
            DrawInto(scratch.data(), 16 * 4, 16, 16);
        }
        return true;
    }

    void DrawTexture() {
        if (!texture || !needsRedraw || !frameSeen) return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
        DrawInto(pixels, pitch, width, height);
        SDL_UnlockTexture(texture);
        needsRedraw = false;
        if (!hasPicture) opening.pictureDrawn = Now();
        hasPicture = true;
    }

    void OnProperty(const mpv_event_property& p, std::uint64_t id) {
        switch (id) {
        case kTimePos:
            if (p.format == MPV_FORMAT_DOUBLE) timePos = *static_cast<double*>(p.data);
            break;
        case kDuration:
            duration = p.format == MPV_FORMAT_DOUBLE ? *static_cast<double*>(p.data) : 0;
            break;
        case kEof:
            eof = p.format == MPV_FORMAT_FLAG && *static_cast<int*>(p.data) != 0;
            // mpv pauses itself at the end.
            if (eof) wantPlay = false;
            break;
        case kFps:
            if (p.format == MPV_FORMAT_DOUBLE && *static_cast<double*>(p.data) > 1) fps = *static_cast<double*>(p.data);
            break;
        default:
            break;
        }
    }

    // Reads how far the stream is buffered. Asked, not observed: mpv tells of cache changes only while its
    // play loop runs, and a paused player stepped frame by frame would wait for news that never comes.
    void ReadCache() {
        mpv_node state{};
        if (mpv_get_property(mpv, "demuxer-cache-state", MPV_FORMAT_NODE, &state) < 0) {
            cacheKnown = false;
            return;
        }
        cacheKnown = true;
        const mpv_node* eofFlag = Find(state, "eof-cached");
        eofCached = eofFlag && eofFlag->format == MPV_FORMAT_FLAG && eofFlag->u.flag != 0;
        double end = NumberOf(Find(state, "cache-end"), 0);
        if (const mpv_node* ranges = Find(state, "seekable-ranges"); ranges && ranges->format == MPV_FORMAT_NODE_ARRAY)
            for (int i = 0; i < ranges->u.list->num; ++i) end = std::max(end, NumberOf(Find(ranges->u.list->values[i], "end"), 0));
        bufferedUntil = end;
        mpv_free_node_contents(&state);
    }

    // Drains mpv's events; waits up to `timeout` seconds for the first.
    void Pump(double timeout, VideoPlayerMpv& owner) {
        while (mpv) {
            mpv_event* e = mpv_wait_event(mpv, timeout);
            timeout = 0;
            if (e->event_id == MPV_EVENT_NONE) break;
            switch (e->event_id) {
            case MPV_EVENT_FILE_LOADED:
                loaded = true;
                opening.loaded = Now();
                break;
            case MPV_EVENT_PLAYBACK_RESTART:
                seeking = false;
                if (loaded && !canPlay) {
                    canPlay = true;
                    opening.canPlay = Now();
                    if (owner.AutoStart() || wantPlay) owner.Play();
                }
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<mpv_event_end_file*>(e->data);
                if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    failed = true;
                    if (owner.log_)
                        owner.log_->Error(fmt::format("video: cannot play {}: {}", owner.Source(), mpv_error_string(end->error)));
                }
                break;
            }
            case MPV_EVENT_LOG_MESSAGE: {
                const auto* message = static_cast<mpv_event_log_message*>(e->data);
                if (owner.log_) {
                    std::string text = message->text ? message->text : "";
                    while (!text.empty() && text.back() == '\n') text.pop_back();
                    owner.log_->Warning(fmt::format("video: {}: {}", message->prefix ? message->prefix : "mpv", text));
                }
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE:
                OnProperty(*static_cast<mpv_event_property*>(e->data), e->reply_userdata);
                break;
            default:
                break;
            }
        }
    }

    // Pumps and takes pictures until `done` or the real-time limit; whether `done` came.
    template <class Done>
    bool WaitUntil(Done done, double seconds, VideoPlayerMpv& owner) {
        const double deadline = Now() + seconds;
        while (!done()) {
            if (failed || Now() > deadline) return false;
            Pump(0.002, owner);
            TakeFrame();
        }
        return true;
    }

    [[nodiscard]] bool Buffered(double until, bool local) const {
        if (local || !cacheKnown || eofCached) return true;
        return bufferedUntil + 1e-3 >= until;
    }
};

VideoPlayerMpv::VideoPlayerMpv() = default;
VideoPlayerMpv::~VideoPlayerMpv() = default;

void VideoPlayerMpv::Inject(Container& container) {
    Renderable::Inject(container);
    if (auto* options = container.TryResolve<VideoPlayerOptions>()) options_ = *options;
    log_ = container.TryResolve<EngineLog>();
    mixer_ = container.TryResolve<AudioMixer>();
}

void VideoPlayerMpv::Awake() {
    VideoPlayer::Awake();
    // Made while the scene is built, so the source's opening has only the file to wait for; the scene's
    // first frame, which opens it, need not wait out the rest of the frame that built it.
    if (MakeCore() && options_.wake) options_.wake->Wake();
}

bool VideoPlayerMpv::MakeCore() {
    if (core_) return true;
    auto core = std::make_unique<Core>();
    core->mpv = mpv_create();
    if (!core->mpv) {
        if (log_) log_->Error("video: cannot start the player");
        return false;
    }
    std::vector<std::pair<const char*, const char*>> settings = {
        {"vo", "libmpv"}, {"keep-open", "yes"}, {"ytdl", "no"}, {"load-scripts", "no"}, {"osc", "no"},
        {"input-default-bindings", "no"}, {"input-vo-keyboard", "no"}, {"config", "no"}, {"terminal", "no"},
        {"idle", "yes"}, {"pause", "yes"}, {"keepaspect", "no"}, {"sub-auto", "no"}, {"audio-file-auto", "no"},
        // An episode needs a few decoding threads and a modest read-ahead; more only holds memory.
        {"vd-lavc-threads", "4"}, {"demuxer-max-bytes", "32MiB"}, {"demuxer-max-back-bytes", "8MiB"},
    };
    if (options_.headless) {
        settings.push_back({"ao", "null"});
        settings.push_back({"hwdec", "no"});
    }
    if (options_.followAppClock) {
        // Stepped frame by frame: no waiting for a frame's display time, no sound to keep time by.
        settings.push_back({"speed", "100"});
        settings.push_back({"aid", "no"});
    }
    for (const auto& [name, value] : settings) mpv_set_option_string(core->mpv, name, value);
    if (mpv_initialize(core->mpv) < 0) {
        if (log_) log_->Error("video: cannot start the player");
        return false;
    }
    mpv_request_log_messages(core->mpv, "error");
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&core->render, core->mpv, params) < 0) {
        core->render = nullptr;
        if (log_) log_->Error("video: cannot make the software renderer");
        return false;
    }
    core->wake = options_.wake;
    mpv_render_context_set_update_callback(
        core->render,
        [](void* data) {
            auto& core = *static_cast<Core*>(data);
            core.frameReady.store(true);
            double never = 0;
            core.pictureAnnounced.compare_exchange_strong(never, Now());
            if (core.wake && core.hurry.load()) core.wake->Wake();
        },
        core.get());
    if (core->wake)
        mpv_set_wakeup_callback(
            core->mpv,
            [](void* data) {
                auto& core = *static_cast<Core*>(data);
                if (core.hurry.load() && core.pictureTaken.load()) core.wake->Wake();
            },
            core.get());
    mpv_observe_property(core->mpv, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(core->mpv, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(core->mpv, kEof, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(core->mpv, kFps, "container-fps", MPV_FORMAT_DOUBLE);
    core_ = std::move(core);
    appliedVolume_ = -1.0f;
    FollowMasterVolume();
    return true;
}

void VideoPlayerMpv::FollowMasterVolume() {
    const float volume = mixer_ ? mixer_->MasterVolume() : 1.0f;
    if (!core_ || volume == appliedVolume_) return;
    appliedVolume_ = volume;
    double percent = static_cast<double>(volume) * 100.0;
    (void)mpv_set_property(core_->mpv, "volume", MPV_FORMAT_DOUBLE, &percent);
}

double VideoPlayerMpv::OutputVolume() const {
    double percent = 100.0;
    if (core_) (void)mpv_get_property(core_->mpv, "volume", MPV_FORMAT_DOUBLE, &percent);
    return percent;
}

void VideoPlayerMpv::OpenSource() {
    if (!MakeCore()) return;
    auto& core = *core_;
    core.ResetMedia();
    core.hurry.store(true);
    core.SetFlag("pause", true);
    core.Command({"loadfile", Source().c_str(), "replace"});
    core.opening.opened = Now();
    if (log_) log_->Info(fmt::format("video: opening {}", Source()));
    if (options_.followAppClock) (void)core.WaitUntil([&core] { return core.canPlay; }, kOpenWaitSeconds, *this);
}

bool VideoPlayerMpv::CanPlay() const { return core_ && core_->canPlay; }
bool VideoPlayerMpv::HasFailed() const { return core_ && core_->failed; }
bool VideoPlayerMpv::HasPicture() const { return core_ && core_->hasPicture; }

VideoPlayerMpv::OpeningTimes VideoPlayerMpv::Opening() const {
    if (!core_) return {};
    OpeningTimes times = core_->opening;
    times.pictureAnnounced = core_->pictureAnnounced.load();
    return times;
}

void VideoPlayerMpv::Play() {
    if (!core_) return;
    auto& core = *core_;
    // Asked before the source can play: it starts as soon as it can.
    core.wantPlay = true;
    if (!core.canPlay || core.eof) return;
    core.clock = core.timePos;
    if (!options_.followAppClock) core.SetFlag("pause", false);
}

void VideoPlayerMpv::Pause() {
    if (!core_ || !core_->wantPlay) return;
    core_->wantPlay = false;
    if (!options_.followAppClock) core_->SetFlag("pause", true);
}

void VideoPlayerMpv::Rewind() { Seek(0); }

void VideoPlayerMpv::Seek(double milliseconds) {
    if (!core_ || !core_->canPlay) return;
    auto& core = *core_;
    const double seconds = std::max(0.0, milliseconds / 1000.0);
    core.seeking = true;
    core.eof = false;
    core.timePos = core.clock = seconds;
    const std::string target = fmt::format("{:.3f}", seconds);
    core.Command({"seek", target.c_str(), "absolute+exact"});
    if (options_.followAppClock) (void)core.WaitUntil([&core] { return !core.seeking; }, kStepWaitSeconds, *this);
}

double VideoPlayerMpv::CurrentTimeMs() const {
    if (!core_) return 0;
    if (IsFinished()) return DurationMs();
    return std::max(0.0, core_->timePos) * 1000.0;
}

double VideoPlayerMpv::DurationMs() const { return core_ ? std::max(0.0, core_->duration) * 1000.0 : 0; }

bool VideoPlayerMpv::IsPlaying() const { return core_ && core_->canPlay && core_->wantPlay && !core_->eof; }

bool VideoPlayerMpv::IsFinished() const {
    if (!core_ || !core_->canPlay || !core_->eof || core_->duration <= 0) return false;
    // The last picture starts a frame before the end; a stream that broke off ends well before it.
    return core_->timePos + Slack(core_->fps) >= core_->duration;
}

float VideoPlayerMpv::BufferingProgress() const {
    if (IsLocal()) return 1.0f;
    if (!core_ || core_->duration <= 0) return 0.0f;
    // The last packet starts a little before the end; a stream that broke off ends its data early.
    if (core_->eofCached && core_->bufferedUntil + Slack(core_->fps) >= core_->duration) return 1.0f;
    return static_cast<float>(std::clamp(core_->bufferedUntil / core_->duration, 0.0, 1.0));
}

void VideoPlayerMpv::Update() {
    if (!core_) return;
    FollowMasterVolume();
    auto& core = *core_;
    core.Pump(0, *this);
    // The first picture, once drawn, is followed at once by the news that the video can play: waiting a
    // moment for it spares a frame of the start.
    if (core.TakeFrame() && core.loaded && !core.canPlay) core.Pump(kFirstPictureWait, *this);
    core.SettleOpening();
    const double now = GetWorld().GetTime().UnscaledTimeSinceStart();
    if (!IsLocal() && core.loaded && !core.eofCached && !core.failed && (options_.followAppClock || now >= core.nextCacheRead)) {
        core.ReadCache();
        core.nextCacheRead = now + kCacheReadPeriod;
    }
    if (!options_.followAppClock || !core.canPlay || !core.wantPlay || core.eof || core.seeking || core.failed) return;
    core.clock += GetWorld().GetTime().UnscaledDeltaTime();
    const double frame = 1.0 / core.fps;
    for (int i = 0; i < kMaxStepsPerFrame && core.timePos + frame <= core.clock + 1e-6 && !core.eof; ++i) {
        const double before = core.timePos;
        // Without the next frame's data the video waits, as a player does while it buffers.
        if (!core.Buffered(before + frame, IsLocal())) {
            core.clock = before;
            break;
        }
        core.Command({"frame-step"});
        if (!core.WaitUntil([&core, before] { return core.timePos != before || core.eof; }, kStepWaitSeconds, *this)) {
            core.clock = core.timePos;
            break;
        }
    }
}

void VideoPlayerMpv::Render(RenderContext& context) {
    if (!core_ || !core_->render) return;
    auto& core = *core_;
    const Vec2 half = Size() * 0.5f;
    const Camera& camera = context.GetCamera();
    const Vec2 a = camera.WorldToScreen(GetTransform().TransformPoint({-half.x, half.y, 0}), context.ScreenWidth(), context.ScreenHeight());
    const Vec2 b = camera.WorldToScreen(GetTransform().TransformPoint({half.x, -half.y, 0}), context.ScreenWidth(), context.ScreenHeight());
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) + 0.5f)), x1 = static_cast<int>(std::floor(std::max(a.x, b.x) + 0.5f));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) + 0.5f)), y1 = static_cast<int>(std::floor(std::max(a.y, b.y) + 0.5f));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || x1 <= 0 || y1 <= 0 || x0 >= context.ScreenWidth() || y0 >= context.ScreenHeight()) return;

    const RenderDevice& device = context.Device();
    if (!device.Valid()) return;
    if (!core.texture || core.width != w || core.height != h || core.device.renderer != device.renderer || core.device.alive.expired()) {
        // mpv draws at the size the picture covers, so the frame copies it without scaling.
        core.DestroyTexture();
        core.texture = SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!core.texture) return;
        core.device = device;
        core.width = w;
        core.height = h;
        core.needsRedraw = true;
        core.hasPicture = false;
    }
    if (core.TakeFrame() && core.loaded && !core.canPlay) core.Pump(kFirstPictureWait, *this);
    core.DrawTexture();
    core.SettleOpening();
    if (!core.hasPicture) return;
    const Color color = GetColor();
    const bool opaque = color.a >= 1.0f;
    SDL_SetTextureBlendMode(core.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(core.texture, Color::ChannelByte(color.a));
    const SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(device.renderer, core.texture, nullptr, &dst);
}

void VideoPlayerMpv::OnDestroy() { Release(); }

void VideoPlayerMpv::Release() {
    if (!core_) return;
    core_.reset();
#ifdef __GLIBC__
    // The decoder's threads leave their freed buffers in the allocator's per-thread pools; handing them back
    // keeps episode after episode from piling up memory.
    malloc_trim(0);
#endif
}

}  // namespace platform
