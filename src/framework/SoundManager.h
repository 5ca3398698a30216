#pragma once
// The app's one sound player: configured sounds by key in three groups, pooled players, a clip cache per
// scene and the group switches over the master mixer.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GenericPool.h"
#include "framework/LevelId.h"
#include "framework/SoundGroup.h"
#include "framework/SoundItem.h"
#include "framework/ui/IUiSounds.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class AudioClip;
class AudioMixer;
class Container;
class EngineLog;
class IAudioBackend;
class ResourceStore;
class TweenEngine;
}  // namespace platform

namespace framework {

class FileManager;
class ILocalizationController;
class LevelChanger;
class SoundItemPoolObject;
class SoundSavedSettings;

class SoundManager : public platform::Component, public IUiSounds {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view MusicTag = "music";
    static constexpr std::string_view SoundItemPoolObjectPath = "Sounds/SoundItemPoolObject";
    static constexpr std::string_view MasterMixerPath = "Sounds/MasterMixer";
    static constexpr int InitialPoolSize = 5;

    // Every playing player listens to all five; raising needs no listener.
    platform::Event<> OnStopAllSounds;
    platform::Event<SoundGroup> OnStopSoundGroup;
    platform::Event<SoundKeyType, const std::string&, float> OnStopSound;
    platform::Event<SoundGroup, bool> OnChangeSoundGroupState;
    platform::Event<SoundKeyType, const std::string&, float, float> OnChangeSoundVolume;

    SoundManager();
    ~SoundManager() override;

    void Inject(platform::Container& container) override;

    // Playing. An empty or unknown key plays nothing, silently.
    virtual void PlaySfx(std::string_view key, std::string_view tag, Callback callback = {}, bool isLoop = false,
                         bool dontDestroyOnLoad = false);
    // The interface's click sounds: untagged, once, not kept.
    void PlaySfx(std::string_view key) override;
    virtual void PlayVoice(std::string_view key, std::string_view tag = {}, Callback callback = {});
    // Tagged "music", looped, not kept.
    virtual void PlayMusic(std::string_view key);
    // `callback` runs only at the sound's natural end, after its player is released.
    void PlaySound(std::string_view key, SoundGroup soundGroup, std::string_view tag, bool isLoop, bool dontDestroyOnLoad,
                   Callback callback);

    // Stopping and fading: each raises its event; the matching players do the work. `time` is in seconds.
    void StopAll();
    void StopSoundGroup(SoundGroup soundGroup);
    void StopSound(SoundKeyType keyType, std::string_view key, float time = 0);
    void ChangeSoundVolume(SoundKeyType keyType, std::string_view key, float volume, float time = 0);

    // Group switches: stored in SoundSavedSettings (which re-applies the mixer), then told to the players.
    [[nodiscard]] bool SoundsEnabled() const;
    void SetSoundsEnabled(bool value);
    [[nodiscard]] bool MusicEnabled() const;
    void SetMusicEnabled(bool value);
    [[nodiscard]] bool VoiceEnabled() const;
    void SetVoiceEnabled(bool value);
    // The new state; a value outside the three groups changes nothing and gives true.
    bool SwitchSoundGroupState(SoundGroup soundGroup);
    [[nodiscard]] bool GetSoundGroupState(SoundGroup soundGroup) const;

    // Queries over the players in use.
    [[nodiscard]] bool IsPlayed(std::string_view key) const;
    [[nodiscard]] bool IsPlayedTag(std::string_view tag) const;
    [[nodiscard]] bool IsPlayedGroup(SoundGroup soundGroup) const;
    // The first playing player's clip length with this key, else 0.
    [[nodiscard]] float GetClipLength(std::string_view key) const;
    // Loads the clip afresh for the current language each time (not cached).
    [[nodiscard]] bool IsClipExists(std::string_view key);
    // Loads into the cache when needed; none for an unknown key or a missing clip.
    [[nodiscard]] std::shared_ptr<platform::AudioClip> GetClip(std::string_view key);
    // Back to the pool when in use; a second release is harmless.
    void ReleaseSound(SoundItemPoolObject& player);

    // Loads the next clip the scene lists and the cache lacks, from position `from` of the sound list on, ahead
    // of the scene's arrival (which then finds it loaded); the position to go on from, or the list's size once
    // none is left. A clip that fails to load is passed over, so a caller loading one a frame always ends.
    std::size_t LoadNextClipFor(LevelId level, std::size_t from = 0);

    // None when no mixer is bound: the switches are then stored but have no effect.
    [[nodiscard]] platform::AudioMixer* MasterMixer() const { return _masterMixer; }
    [[nodiscard]] platform::IAudioBackend* Backend() const { return _backend; }
    [[nodiscard]] platform::TweenEngine* Tweens() const { return _tweens; }
    [[nodiscard]] platform::EngineLog* Log() const { return _log; }

    // Introspection for tools and tests.
    [[nodiscard]] const std::vector<std::shared_ptr<SoundItem>>& Sounds() const { return _soundsDictionary; }
    [[nodiscard]] bool IsCached(std::string_view key) const;
    [[nodiscard]] std::size_t CachedCount() const { return _clipsData.size(); }
    [[nodiscard]] std::size_t PlayersInUse() const;
    [[nodiscard]] std::size_t FreePlayers() const;
    [[nodiscard]] std::vector<SoundItemPoolObject*> PlayersInUseList() const;

    // The clip's resource path for a language: every "/ru/" folder becomes "/{languageCode}/".
    [[nodiscard]] static std::string ClipPath(const SoundItem& item, std::string_view languageCode);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] std::shared_ptr<SoundItem> FindItem(std::string_view key) const;
    void LoadSound(const std::shared_ptr<SoundItem>& item);
    [[nodiscard]] std::shared_ptr<platform::AudioClip> LoadAudioClip(const SoundItem& item, std::string_view languageCode) const;
    [[nodiscard]] std::string CurrentLanguageCode() const;
    void OnLocalizationChange(const std::string& code);
    void OnStartLoad(LevelId level);
    void OnEndLoad(LevelId level);
    void SetGroupState(SoundGroup soundGroup, bool value);

    platform::Container* _container = nullptr;
    ILocalizationController* _localizationController = nullptr;
    LevelChanger* _levelCanger = nullptr;
    SoundSavedSettings* _soundSavedSettings = nullptr;
    platform::IAudioBackend* _backend = nullptr;
    platform::AudioMixer* _masterMixer = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    platform::EngineLog* _log = nullptr;
    const platform::ResourceStore* _resources = nullptr;
    FileManager* _fileManager = nullptr;

    std::vector<std::shared_ptr<SoundItem>> _soundsDictionary;
    // Keyed by the record object, so a key listed twice still has one entry (its first).
    std::map<const SoundItem*, std::shared_ptr<platform::AudioClip>> _clipsData;
    std::unique_ptr<GenericPool<SoundItemPoolObject>> _soundItemPool;
    platform::SubscriptionSet _subscriptions;
};

}  // namespace framework
