#pragma once
// The video player over libmpv. mpv decodes and plays the sound on its own threads; the main loop polls its
// events once a frame and draws its pictures with mpv's software renderer straight into a streaming texture
// of exactly the size the picture covers on screen, which the renderer then copies once into the frame.
//
// Following the app's clock (virtual time), mpv stays paused and is stepped one frame at a time while the
// app's clock passes the next frame's time; opening and seeking wait until the picture is there, so the
// app's clock neither runs ahead of the video nor waits for it in real time.
//
// mpv has its own sound output, outside the mixer: the player follows the game's master volume itself, so
// muting the game (while a full-screen ad is on screen) mutes the episode too.

#include <memory>

#include "platform/VideoPlayer.h"

namespace platform {

class AudioMixer;
class EngineLog;

class VideoPlayerMpv final : public VideoPlayer {
public:
    VideoPlayerMpv();
    ~VideoPlayerMpv() override;

    void Inject(Container& container) override;
    void SetOptions(const VideoPlayerOptions& options) { options_ = options; }

    [[nodiscard]] bool CanPlay() const override;
    [[nodiscard]] bool HasFailed() const override;
    void Play() override;
    void Pause() override;
    void Rewind() override;
    void Seek(double milliseconds) override;
    [[nodiscard]] double CurrentTimeMs() const override;
    [[nodiscard]] double DurationMs() const override;
    [[nodiscard]] bool IsPlaying() const override;
    [[nodiscard]] bool IsFinished() const override;
    [[nodiscard]] float BufferingProgress() const override;

    // A picture of the video has been drawn into the texture.
    [[nodiscard]] bool HasPicture() const;
    // mpv's own output volume, 0 to 100 (100 without a player).
    [[nodiscard]] double OutputVolume() const;

    // When each step of opening the current source came (steady-clock seconds, 0 until it has): loadfile
    // sent, the file's loading seen, mpv's first picture announced (on its thread), drawn, can-play seen.
    struct OpeningTimes {
        double opened = 0, loaded = 0, pictureAnnounced = 0, pictureDrawn = 0, canPlay = 0;
    };
    [[nodiscard]] OpeningTimes Opening() const;

    void Render(RenderContext& context) override;

protected:
    void Awake() override;
    void OpenSource() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Core;
    [[nodiscard]] bool MakeCore();
    void Release();
    void FollowMasterVolume();

    std::unique_ptr<Core> core_;
    VideoPlayerOptions options_;
    EngineLog* log_ = nullptr;
    AudioMixer* mixer_ = nullptr;
    float appliedVolume_ = -1.0f;
};

}  // namespace platform
