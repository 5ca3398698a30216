#pragma once
// The sound output the app plays through: clips loaded from files, played on channels (one per player).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace platform {

class World;

// A decoded clip. Shared: a channel playing it keeps it alive after every cache has let it go.
class AudioClip {
public:
    explicit AudioClip(std::string source) : source_(std::move(source)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds.
    [[nodiscard]] virtual double Length() const = 0;
    // The file it was read from.
    [[nodiscard]] const std::string& Source() const { return source_; }

private:
    std::string source_;
};

using AudioChannel = int;
inline constexpr AudioChannel kNoAudioChannel = -1;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // None when the file is missing or cannot be decoded.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) = 0;

    // A channel of its own for one player, kept until closed.
    [[nodiscard]] virtual AudioChannel OpenChannel() = 0;
    virtual void CloseChannel(AudioChannel channel) = 0;

    // Starts the clip from its beginning, replacing whatever the channel played (which ends without a
    // finished notification). `volume` is linear, 0 to 1.
    virtual bool Play(AudioChannel channel, std::shared_ptr<AudioClip> clip, float volume, bool loop) = 0;
    // Ends at once, without a finished notification.
    virtual void Stop(AudioChannel channel) = 0;
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(AudioChannel channel) const = 0;

    // Delivers the clips that ended by themselves since the last call, on the caller's (main) thread.
    virtual void Pump() = 0;
    // True when nothing is heard (no device could be opened).
    [[nodiscard]] virtual bool IsSilent() const = 0;

    // Raised from Pump only, for a clip that reached its end (never for a stopped or replaced one).
    Event<AudioChannel> ClipFinished;

    // Pumps once per frame, before the frame's updates.
    void AttachTo(World& world);
    void Detach() { pump_.Reset(); }

private:
    Subscription pump_;
};

}  // namespace platform
