#pragma once
// The scene's video player component: opens a local file or an address, says when it can play, plays,
// pauses, seeks, and reports its time, duration, end and buffered part. It draws the picture on a rectangle
// of its size in world units, centred on its object. One player per scene; destroying it stops the sound at
// once and frees the picture. VideoPlayerMpv is the real one; tests drive a fake.

#include <string>

#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/Renderable.h"

namespace platform {

class LoopWake;

enum class VideoSource { LocalFile, Address };

// How the app runs the players it makes, bound by the composition root.
struct VideoPlayerOptions {
    // No sound output and no hardware decoding.
    bool headless = false;
    // The picture advances with the app's clock frame by frame instead of its own (virtual time), so a run
    // shows the same frames however fast the machine is.
    bool followAppClock = false;
    // Woken while a player opens its source, so the frame that shows its first picture comes as soon as
    // mpv has it rather than at the next frame's deadline.
    LoopWake* wake = nullptr;
};

class VideoPlayer : public Renderable {
public:
    // Opens the source and starts playback once it can, when auto-start is on; a source opened earlier is
    // dropped.
    void Open(std::string source, VideoSource kind);
    // What the player opens when it starts, if auto-open is on.
    void SetSource(std::string source, VideoSource kind);
    [[nodiscard]] const std::string& Source() const { return source_; }

    void SetAutoOpen(bool on) { autoOpen_ = on; }
    [[nodiscard]] bool AutoOpen() const { return autoOpen_; }
    void SetAutoStart(bool on) { autoStart_ = on; }
    [[nodiscard]] bool AutoStart() const { return autoStart_; }

    // The source is loaded and its first picture is ready.
    [[nodiscard]] virtual bool CanPlay() const = 0;
    // The source could not be opened or broke off; it never becomes playable.
    [[nodiscard]] virtual bool HasFailed() const = 0;
    virtual void Play() = 0;
    // Cheap and idempotent: callers pause every second while a popup is open.
    virtual void Pause() = 0;
    // Back to the start; playing or paused as before.
    virtual void Rewind() = 0;
    virtual void Seek(double milliseconds) = 0;
    // 0 until known.
    [[nodiscard]] virtual double CurrentTimeMs() const = 0;
    [[nodiscard]] virtual double DurationMs() const = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    // The end of the media was reached: a stream that broke off before its end has not finished.
    [[nodiscard]] virtual bool IsFinished() const = 0;
    // The end of the buffered part over the duration, 0 to 1 (1 for a local file).
    [[nodiscard]] virtual float BufferingProgress() const = 0;
    [[nodiscard]] bool IsLocal() const { return kind_ == VideoSource::LocalFile; }

    void SetSize(Vec2 size) { size_ = size; }
    [[nodiscard]] Vec2 Size() const { return size_; }

protected:
    void Start() override;
    // Opens `source_`; playback waits for Play (or auto-start).
    virtual void OpenSource() = 0;

private:
    std::string source_;
    VideoSource kind_ = VideoSource::LocalFile;
    bool autoOpen_ = false;
    bool autoStart_ = false;
    Vec2 size_{1, 1};
};

}  // namespace platform

template <>
struct platform::EnumTraits<platform::VideoSource> {
    using E = platform::VideoSource;
    static constexpr EnumMember<E> members[] = {{E::LocalFile, "LocalFile"}, {E::Address, "Address"}};
};
