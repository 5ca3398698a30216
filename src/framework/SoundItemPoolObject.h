#pragma once
// One pooled player: plays one sound at a time through its own audio source and answers the manager's
// stop, fade and group requests for it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/SoundGroup.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class AudioSource;
}

namespace framework {

class SoundItem;
class SoundManager;

class SoundItemPoolObject : public platform::Component {
public:
    using Callback = std::function<void()>;

    SoundItemPoolObject();
    ~SoundItemPoolObject() override;

    void Inject(platform::Container& container) override;
    // The manager hands itself over when it takes the player from its pool.
    void UseManager(SoundManager& manager);

    SoundItemPoolObject& Play(const SoundItem& soundItem, framework::SoundGroup soundGroup, std::string_view tag, bool isLoop,
                              bool dontDestroyOnLoad, Callback callback);
    // Fades to silence over `time` seconds (0: at once), then stops and releases the player.
    void Stop(float time);
    // Fades the relative volume; a running fade is not cancelled by a new one.
    void ChangeSoundVolume(float volume, float time, Callback callback = {});
    // Back to the pool without any callback; ends every fade and timed step of this player.
    void ReleaseObject();

    void OnStopAllSounds();
    void OnStopSoundGroup(framework::SoundGroup soundGroup);
    void OnStopSound(SoundKeyType keyType, const std::string& key, float time);
    void OnChangeSoundVolume(SoundKeyType keyType, const std::string& key, float volume, float time);
    void OnChangeSoundGroupState(framework::SoundGroup soundGroup, bool state);

    [[nodiscard]] const std::string& SoundKey() const { return _soundKey; }
    [[nodiscard]] const std::string& SoundTag() const { return _soundTag; }
    [[nodiscard]] framework::SoundGroup SoundGroup() const { return _soundGroup; }
    [[nodiscard]] bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    [[nodiscard]] float ClipLength() const;
    // The relative volume (normally 0 to 1); the source plays at the item's own volume times this.
    [[nodiscard]] float Volume() const { return _relativeVolume; }
    void SetVolume(float volume);
    [[nodiscard]] platform::AudioSource* AudioSource() const { return _audioSource.get(); }
    [[nodiscard]] bool IsSubscribed() const { return _subscriptions.Size() > 0; }

private:
    platform::AudioSource& EnsureAudioSource();
    void StartEndWatch();
    void WatchEnd();

    SoundManager* _soundManager = nullptr;
    std::unique_ptr<platform::AudioSource> _audioSource;
    Callback _callback;
    std::string _soundKey;
    std::string _soundTag;
    framework::SoundGroup _soundGroup = framework::SoundGroup::Sfx;
    bool _dontDestroyOnLoad = false;
    float _volume = 1.0f;
    // Kept apart from the source's level, so an item with volume 0 still knows its relative volume.
    float _relativeVolume = 1.0f;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace framework
