#pragma once
// The master mixer: named groups under a master, each with a volume parameter in decibels, and the audio
// sources routed through them. A source's heard volume is its own volume times its group's gain times the
// master's gain times the game's master volume.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioBackend.h"

namespace platform {

class AudioSource;
class EngineLog;

class AudioMixer {
public:
    // At or below this a group is silent (not merely very quiet).
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr std::string_view kMasterGroup = "Master";
    static constexpr std::string_view kMasterParameter = "MasterVolume";

    // Only the master group; AddGroup adds the others.
    explicit AudioMixer(IAudioBackend& backend, EngineLog* log = nullptr);
    // The app's mixer: "Sfx", "Music" and "Voice" exposing "SfxVolume", "MusicVolume" and "VoiceVolume".
    [[nodiscard]] static std::unique_ptr<AudioMixer> CreateMasterMixer(IAudioBackend& backend, EngineLog* log = nullptr);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A group under the master whose volume is the exposed parameter (0 dB at first). False for a name
    // or parameter already taken.
    bool AddGroup(std::string name, std::string exposedParameter);
    [[nodiscard]] bool HasGroup(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> GroupNames() const;

    // False (and logged) for a parameter no group exposes. Playing sources follow at once.
    bool SetFloat(std::string_view parameter, float decibels);
    [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;

    // The game's master volume, linear 0 to 1, over every group.
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const { return masterVolume_; }

    // Linear gain of a group as heard (master included); a missing group is the master alone.
    [[nodiscard]] float GroupGain(std::string_view group) const;

    [[nodiscard]] IAudioBackend& Backend() const { return *backend_; }

    [[nodiscard]] static float DecibelsToGain(float decibels);

private:
    friend class AudioSource;
    struct Group {
        std::string name;
        std::string parameter;
        float decibels = 0;
    };

    [[nodiscard]] const Group* FindGroup(std::string_view name) const;
    // Where a source asking for `name` goes: the group, or the master (logged once per name).
    [[nodiscard]] std::string Route(std::string_view name);
    void Attach(AudioSource& source) { sources_.insert(&source); }
    void Detach(AudioSource& source) { sources_.erase(&source); }
    void RefreshSources();

    IAudioBackend* backend_;
    EngineLog* log_;
    std::vector<Group> groups_;  // [0] is the master
    float masterVolume_ = 1.0f;
    std::set<std::string, std::less<>> reportedMissing_;
    std::set<AudioSource*> sources_;
};

// One channel of the backend with a clip, a loop flag, a volume and an output group of a mixer.
class AudioSource {
public:
    // Without a mixer the source plays at its own volume.
    AudioSource(IAudioBackend& backend, AudioMixer* mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The first group of that name; a missing one routes to the master.
    void SetOutputGroup(std::string_view group);
    [[nodiscard]] const std::string& OutputGroup() const { return group_; }

    // Changing the clip stops what plays; none silences the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool Loop() const { return loop_; }
    // Clamped to 0 to 1.
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return volume_; }

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

    [[nodiscard]] AudioChannel Channel() const { return channel_; }
    // What the channel is given: own volume x group gain x master.
    [[nodiscard]] float HeardVolume() const;

private:
    friend class AudioMixer;
    void Refresh();

    IAudioBackend* backend_;
    AudioMixer* mixer_;
    AudioChannel channel_;
    std::shared_ptr<AudioClip> clip_;
    std::string group_;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace platform
