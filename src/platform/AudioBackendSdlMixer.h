#pragma once
// Sound output over SDL2_mixer: one mixer channel per player, one decoded chunk per clip. A long file (music)
// is not decoded whole when it loads but read as it plays, through SDL_mixer's one music stream: one such clip
// is heard at a time, and playing another replaces it. When no audio device can be opened (not even SDL's
// "dummy" driver), Open gives a silent backend instead.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioBackend.h"

namespace platform {

class EngineLog;

class AudioBackendSdlMixer final : public IAudioBackend {
public:
    // Files of this many bytes or more are read as they play.
    static constexpr std::uintmax_t kStreamFromBytes = 256 * 1024;

    // The device's backend, or a silent one (logged once) when audio cannot be opened at all. `unheard` (a
    // headless run) goes straight to SDL's dummy driver, unless the environment names a driver: clips keep
    // their timing, and no sound server is asked for a device first.
    [[nodiscard]] static std::unique_ptr<IAudioBackend> Open(EngineLog* log = nullptr, bool unheard = false);

    ~AudioBackendSdlMixer() override;

    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    [[nodiscard]] AudioChannel OpenChannel() override;
    void CloseChannel(AudioChannel channel) override;
    bool Play(AudioChannel channel, std::shared_ptr<AudioClip> clip, float volume, bool loop) override;
    void Stop(AudioChannel channel) override;
    void SetVolume(AudioChannel channel, float volume) override;
    [[nodiscard]] bool IsPlaying(AudioChannel channel) const override;
    void Pump() override;
    [[nodiscard]] bool IsSilent() const override { return false; }

private:
    struct Finished {
        AudioChannel channel;
        unsigned generation;
    };
    // Shared with the chunks, so a clip freed after the device closed does not touch SDL_mixer.
    struct DeviceState {
        bool open = true;
    };
    struct ChannelState {
        bool open = false;
        bool playing = false;
        unsigned generation = 0;  // bumped on every play and stop; stale notifications are dropped
        std::shared_ptr<AudioClip> clip;
    };
    class Chunk;
    class Stream;

    AudioBackendSdlMixer(EngineLog* log, int frequency, int channels, int bytesPerSample);
    static void OnChannelFinished(int channel);
    static void OnStreamFinished();
    [[nodiscard]] bool OwnsStream(AudioChannel channel) const { return channel != kNoAudioChannel && channel == streamChannel_; }

    EngineLog* log_;
    int frequency_;
    int channelsPerFrame_;
    int bytesPerSample_;
    std::shared_ptr<DeviceState> device_;
    std::vector<ChannelState> channels_;
    // Filled on SDL's audio thread (or inside a halt), emptied by Pump.
    std::mutex finishedMutex_;
    std::vector<Finished> finished_;
    std::vector<unsigned> generations_;  // read by the audio thread under finishedMutex_
    AudioChannel streamChannel_ = kNoAudioChannel;  // the channel the music stream plays for; under finishedMutex_
};

// Plays nothing: clips load when their file exists, have no length and end at once.
class SilentAudioBackend final : public IAudioBackend {
public:
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file) override;
    [[nodiscard]] AudioChannel OpenChannel() override;
    void CloseChannel(AudioChannel) override {}
    bool Play(AudioChannel channel, std::shared_ptr<AudioClip> clip, float volume, bool loop) override;
    void Stop(AudioChannel channel) override;
    void SetVolume(AudioChannel, float) override {}
    [[nodiscard]] bool IsPlaying(AudioChannel) const override { return false; }
    void Pump() override;
    [[nodiscard]] bool IsSilent() const override { return true; }

private:
    AudioChannel next_ = 0;
    std::vector<AudioChannel> ended_;
};

}  // namespace platform
