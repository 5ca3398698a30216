/*
 * Plays clips through SDL_mixer and reports natural endings on the thread that calls Pump. Short
 * files become decoded Chunks on mixer channels, long ones become Streams sharing the single music
 * stream. SDL's callbacks only queue a channel with its generation under finishedMutex_; Pump
 * later compares that with the channel's current state and raises ClipFinished. Play and Stop bump
 * the generation so that late notices no longer match. Open must succeed before any clip is
 * loaded, and falls back to SilentAudioBackend, which imitates the same contract without a device.
 */
#include "platform/AudioBackendSdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/EngineLog.h"

namespace platform {

namespace {
// SDL_mixer's finished callback takes no user data; SDL_mixer itself allows one open device.
std::atomic<AudioBackendSdlMixer*> gOpenBackend{nullptr};

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        // Balances the init above, so that a second attempt starts afresh and can pick another
        // driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

class AudioBackendSdlMixer::Chunk final : public AudioClip {
public:
    Chunk(std::string source, Mix_Chunk* chunk, double length, std::shared_ptr<DeviceState> device)
        : AudioClip(std::move(source)), chunk_(chunk), length_(length), device_(std::move(device)) {}
    ~Chunk() override {
        // Once the device is closed the chunk is deliberately left unfreed, as the mixer it
        // belongs to is gone.
        if (device_->open) Mix_FreeChunk(chunk_);
    }
    [[nodiscard]] double Length() const override { return length_; }
    [[nodiscard]] Mix_Chunk* Get() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    double length_;
    std::shared_ptr<DeviceState> device_;
};

class AudioBackendSdlMixer::Stream final : public AudioClip {
public:
    // Mix_MusicDuration gives a negative value when the length is unknown, which becomes 0 here.
    Stream(std::string source, Mix_Music* music, std::shared_ptr<DeviceState> device)
        : AudioClip(std::move(source)), music_(music), length_(std::max(0.0, Mix_MusicDuration(music))), device_(std::move(device)) {}
    ~Stream() override {
        if (device_->open) Mix_FreeMusic(music_);
    }
    [[nodiscard]] double Length() const override { return length_; }
    [[nodiscard]] Mix_Music* Get() const { return music_; }

private:
    Mix_Music* music_;
    double length_;
    std::shared_ptr<DeviceState> device_;
};

std::unique_ptr<IAudioBackend> AudioBackendSdlMixer::Open(EngineLog* log, bool unheard) {
    if (gOpenBackend.load() == nullptr) {
        // Default priority yields to a driver named in the environment.
        if (unheard) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        bool open = OpenDevice();
        if (!open) {
            // A machine without a sound card still gets real clip timing from the dummy driver.
            const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            // If the dummy driver was the one that failed, trying it again would gain nothing.
            // Otherwise the override priority is needed to beat a driver set in the environment.
            if (!driver || std::string(driver) != "dummy") {
                SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                open = OpenDevice();
            }
        }
        if (open) {
            Mix_Init(MIX_INIT_OGG);
            // The device may have opened with other values than those asked for, and clip lengths
            // are computed from the real ones.
            int frequency = kFrequency;
            Uint16 format = MIX_DEFAULT_FORMAT;
            int channels = kOutputChannels;
            Mix_QuerySpec(&frequency, &format, &channels);
            int bytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
            std::unique_ptr<AudioBackendSdlMixer> backend(new AudioBackendSdlMixer(log, frequency, channels, bytes));
            // The callbacks find the backend through this pointer, so it is set before they are
            // registered.
            gOpenBackend.store(backend.get());
            Mix_ChannelFinished(&AudioBackendSdlMixer::OnChannelFinished);
            Mix_HookMusicFinished(&AudioBackendSdlMixer::OnStreamFinished);
            return backend;
        }
    }
    // SDL_mixer drives one device per process.
    const std::string reason = gOpenBackend.load() ? std::string("already open") : std::string(SDL_GetError());
    if (log) log->Warning("Audio output unavailable (" + reason + "); sounds are silent");
    return std::make_unique<SilentAudioBackend>();
}

AudioBackendSdlMixer::AudioBackendSdlMixer(EngineLog* log, int frequency, int channels, int bytesPerSample)
    : log_(log),
      frequency_(frequency),
      channelsPerFrame_(channels),
      bytesPerSample_(bytesPerSample),
      device_(std::make_shared<DeviceState>()) {}

// The order matters: callbacks go first so that halting queues nothing, then playback stops, then
// the channels release their clips while the device still counts as open, so clips held only there
// are freed properly. Only then is the device marked closed and shut down.
AudioBackendSdlMixer::~AudioBackendSdlMixer() {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    channels_.clear();
    gOpenBackend.store(nullptr);
    // Clips still held elsewhere must not free their chunks into a closed mixer.
    device_->open = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// May run on SDL's audio thread, so it only records the event and calls neither the mixer nor any
// listener. It checks against generations_ rather than channels_, because the main thread grows
// channels_ without the lock.
void AudioBackendSdlMixer::OnChannelFinished(int channel) {
    auto* self = gOpenBackend.load();
    if (!self || channel < 0) return;
    std::lock_guard lock(self->finishedMutex_);
    if (static_cast<std::size_t>(channel) >= self->generations_.size()) return;
    self->finished_.push_back({channel, self->generations_[static_cast<std::size_t>(channel)]});
}

void AudioBackendSdlMixer::OnStreamFinished() {
    auto* self = gOpenBackend.load();
    if (!self) return;
    std::lock_guard lock(self->finishedMutex_);
    // The music callback names no channel, so the owner is looked up; a negative value means no
    // channel owns the stream any more.
    const AudioChannel channel = self->streamChannel_;
    if (channel < 0 || static_cast<std::size_t>(channel) >= self->generations_.size()) return;
    self->finished_.push_back({channel, self->generations_[static_cast<std::size_t>(channel)]});
}

std::shared_ptr<AudioClip> AudioBackendSdlMixer::LoadClip(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const auto bytes = std::filesystem::file_size(file, error);
    // A file whose size cannot be read, or that Mix_LoadMUS refuses, falls through to being
    // decoded whole.
    if (!error && bytes >= kStreamFromBytes) {
        // Opening reads the headers only; the sound is decoded on SDL's audio thread as it plays.
        if (Mix_Music* music = Mix_LoadMUS(file.string().c_str())) return std::make_shared<Stream>(file.string(), music, device_);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        if (log_) log_->Warning("Audio clip unreadable: " + file.string() + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    // The mixer converts a loaded chunk to the device's format, so its byte count gives the time:
    // at 44100 Hz, 2 channels and 2 bytes per sample, 352800 bytes / 176400 per second = 2
    // seconds.
    double bytesPerSecond = static_cast<double>(frequency_) * channelsPerFrame_ * bytesPerSample_;
    double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::make_shared<Chunk>(file.string(), chunk, length, device_);
}

// Reuses the lowest closed channel before adding one. The index into channels_ is also the mixer's
// channel number, so entries are never removed while the backend lives. A reused channel keeps its
// generation, so notices from its former player stay stale.
AudioChannel AudioBackendSdlMixer::OpenChannel() {
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const ChannelState& c) { return !c.open; });
    AudioChannel channel;
    if (free != channels_.end()) {
        channel = static_cast<AudioChannel>(free - channels_.begin());
    } else {
        channel = static_cast<AudioChannel>(channels_.size());
        channels_.emplace_back();
        {
            std::lock_guard lock(finishedMutex_);
            generations_.resize(channels_.size(), 0);
        }
        // Passing -1 only asks for the current count. The mixer's channels are only ever grown,
        // since lowering the number would halt those cut off.
        if (Mix_AllocateChannels(-1) < static_cast<int>(channels_.size())) Mix_AllocateChannels(static_cast<int>(channels_.size()));
    }
    channels_[static_cast<std::size_t>(channel)].open = true;
    return channel;
}

void AudioBackendSdlMixer::CloseChannel(AudioChannel channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return;
    Stop(channel);
    channels_[static_cast<std::size_t>(channel)].open = false;
}

// Returns false for a bad channel, a null clip or a clip of another backend, leaving the current
// sound untouched. After those checks the old sound is stopped even if the new one then fails to
// start. The clip is held by value, so replaying the clip already on the channel does not free it
// during Stop.
bool AudioBackendSdlMixer::Play(AudioChannel channel, std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return false;
    auto* chunk = dynamic_cast<Chunk*>(clip.get());
    auto* stream = dynamic_cast<Stream*>(clip.get());
    if (!chunk && !stream) return false;
    Stop(channel);
    // The one music stream: the channel it played for ends as if stopped.
    if (stream && streamChannel_ != kNoAudioChannel) Stop(streamChannel_);
    auto& state = channels_[static_cast<std::size_t>(channel)];
    {
        // The generation and the stream's owner are set before playback starts, because a very
        // short clip can end on the audio thread before this method returns. With the channel at
        // generation 2, Stop makes it 3 and this makes it 4, so a notice from the halt carries 3
        // and is dropped.
        std::lock_guard lock(finishedMutex_);
        state.generation = ++generations_[static_cast<std::size_t>(channel)];
        if (stream) streamChannel_ = channel;
    }
    // Must follow the owner update, which decides whether the music volume or the channel volume
    // is set.
    SetVolume(channel, volume);
    // -1 repeats without end and 0 plays once. The calls report success differently: Mix_PlayMusic
    // gives 0, Mix_PlayChannel the channel number.
    const bool started = stream ? Mix_PlayMusic(stream->Get(), loop ? -1 : 0) == 0 : Mix_PlayChannel(channel, chunk->Get(), loop ? -1 : 0) >= 0;
    if (!started) {
        if (stream) {
            std::lock_guard lock(finishedMutex_);
            streamChannel_ = kNoAudioChannel;
        }
        if (log_) log_->Warning(std::string("Audio channel could not play: ") + Mix_GetError());
        return false;
    }
    state.playing = true;
    state.clip = std::move(clip);
    return true;
}

void AudioBackendSdlMixer::Stop(AudioChannel channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return;
    auto& state = channels_[static_cast<std::size_t>(channel)];
    {
        // The lock must be released before the halt below, since the callback runs inside it and
        // takes the same mutex.
        std::lock_guard lock(finishedMutex_);
        state.generation = ++generations_[static_cast<std::size_t>(channel)];
    }
    state.playing = false;
    // The halt raises the finished callback at once; the bumped generation and the playing flag drop it.
    if (OwnsStream(channel)) {
        // The owner is cleared only after the halt, and the lock is taken only then, for the same
        // reason.
        Mix_HaltMusic();
        std::lock_guard lock(finishedMutex_);
        streamChannel_ = kNoAudioChannel;
    } else {
        Mix_HaltChannel(channel);
    }
    state.clip.reset();
}

void AudioBackendSdlMixer::SetVolume(AudioChannel channel, float volume) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return;
    // clamp would let NaN through, and rounding it gives no defined level. A volume of 0.5 becomes
    // 64 of the mixer's 128.
    float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    const int level = static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
    if (OwnsStream(channel))
        Mix_VolumeMusic(level);
    else
        Mix_Volume(channel, level);
}

bool AudioBackendSdlMixer::IsPlaying(AudioChannel channel) const {
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) return false;
    // Both must agree: the flag falls at once on Stop, while the mixer's answer also covers a clip
    // that has ended but has not been pumped yet.
    return channels_[static_cast<std::size_t>(channel)].playing && (OwnsStream(channel) ? Mix_PlayingMusic() : Mix_Playing(channel)) != 0;
}

void AudioBackendSdlMixer::Pump() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(finishedMutex_);
        // Swapping keeps the lock short and leaves it free while listeners run, as they may call
        // Play or Stop, which take it.
        finished.swap(finished_);
    }
    for (const auto& f : finished) {
        if (static_cast<std::size_t>(f.channel) >= channels_.size()) continue;
        auto& state = channels_[static_cast<std::size_t>(f.channel)];
        // Drops notices for a stopped channel, for an earlier clip and for a channel the mixer
        // still plays.
        if (!state.playing || state.generation != f.generation || IsPlaying(f.channel)) continue;
        // The state is settled before the event is raised, so a listener can start the next clip
        // on the same channel. `state` must not be used after Raise, because a listener that opens
        // a channel may reallocate channels_. The ended clip stays held until the next Stop or
        // Play.
        state.playing = false;
        if (OwnsStream(f.channel)) {
            std::lock_guard lock(finishedMutex_);
            streamChannel_ = kNoAudioChannel;
        }
        ClipFinished.Raise(f.channel);
    }
}

std::shared_ptr<AudioClip> SilentAudioBackend::LoadClip(const std::filesystem::path& file) {
    class SilentClip final : public AudioClip {
    public:
        using AudioClip::AudioClip;
        [[nodiscard]] double Length() const override { return 0.0; }
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    return std::make_shared<SilentClip>(file.string());
}

// Numbers are handed out in rising order and not reused, as no per-channel state is kept.
AudioChannel SilentAudioBackend::OpenChannel() { return next_++; }

// A clip that does not loop is queued as ended straight away, and the next Pump reports it, so
// code waiting for the end still moves on. A looping clip is never reported.
bool SilentAudioBackend::Play(AudioChannel channel, std::shared_ptr<AudioClip> clip, float, bool loop) {
    if (!clip) return false;
    Stop(channel);
    if (!loop) ended_.push_back(channel);
    return true;
}

// Removing the pending entry keeps the rule that a stopped or replaced clip raises no event.
void SilentAudioBackend::Stop(AudioChannel channel) { std::erase(ended_, channel); }

void SilentAudioBackend::Pump() {
    // The list is emptied before raising, so a clip started by a listener waits for the next Pump
    // instead of looping here.
    auto ended = std::move(ended_);
    ended_.clear();
    for (auto channel : ended) ClipFinished.Raise(channel);
}

}  // namespace platform
