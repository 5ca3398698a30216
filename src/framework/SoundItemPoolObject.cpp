/*
 * Carries one sound from Play to its return to the pool. Play subscribes to the manager's events,
 * copies the item's key and volume, fetches the clip through the manager and starts the source. An
 * unlooped sound then ends by itself, noticed by the end watch, or any sound ends by a stop or
 * release request; these ways meet in ReleaseObject. Players are reused, so subscriptions,
 * callback, clip, timed steps and fades all end there before the manager takes the player back.
 */
#include "framework/SoundItemPoolObject.h"

#include <cmath>

#include "framework/SoundItem.h"
#include "framework/SoundManager.h"
#include "platform/AudioMixer.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/TweenEngine.h"

namespace framework {

namespace {
constexpr const char* kEndWatch = "SoundEndWatch";
}

SoundItemPoolObject::SoundItemPoolObject() = default;

// Fades carry the player's liveness token, so none outlives it.
SoundItemPoolObject::~SoundItemPoolObject() = default;

void SoundItemPoolObject::Inject(platform::Container& container) {
    if (auto* manager = container.TryResolve<SoundManager>()) _soundManager = manager;
}

void SoundItemPoolObject::UseManager(SoundManager& manager) { _soundManager = &manager; }

platform::AudioSource& SoundItemPoolObject::EnsureAudioSource() {
    // Built on the first Play that has a clip, then kept for later sounds. It dereferences the
    // manager and its backend, which Play checks beforehand.
    if (!_audioSource) _audioSource = std::make_unique<platform::AudioSource>(*_soundManager->Backend(), _soundManager->MasterMixer());
    return *_audioSource;
}

SoundItemPoolObject& SoundItemPoolObject::Play(const SoundItem& soundItem, framework::SoundGroup soundGroup, std::string_view tag,
                                               bool isLoop, bool dontDestroyOnLoad, Callback callback) {
    if (!_soundManager || !_soundManager->Backend()) return *this;
    auto& manager = *_soundManager;
    _subscriptions.Clear();
    _subscriptions += manager.OnStopAllSounds.Subscribe([this] { OnStopAllSounds(); });
    _subscriptions += manager.OnStopSoundGroup.Subscribe([this](framework::SoundGroup g) { OnStopSoundGroup(g); });
    _subscriptions += manager.OnStopSound.Subscribe(
        [this](SoundKeyType type, const std::string& key, float time) { OnStopSound(type, key, time); });
    _subscriptions += manager.OnChangeSoundVolume.Subscribe(
        [this](SoundKeyType type, const std::string& key, float volume, float time) { OnChangeSoundVolume(type, key, volume, time); });
    _subscriptions += manager.OnChangeSoundGroupState.Subscribe(
        [this](framework::SoundGroup g, bool state) { OnChangeSoundGroupState(g, state); });

    _soundGroup = soundGroup;
    _soundKey = soundItem.SoundId;
    _soundTag = std::string(tag);
    _callback = std::move(callback);
    // A NaN volume from the list becomes 0, so it cannot spread into the product that SetVolume
    // hands to the source.
    _volume = std::isnan(soundItem.Volume) ? 0.0f : soundItem.Volume;

    auto clip = manager.GetClip(_soundKey);
    if (!clip) {
        if (auto* log = manager.Log()) log->Info("Start sound with null clip: " + _soundKey);
        // Play has already subscribed by now, so the player must go through the full release and
        // not just return.
        ReleaseObject();
        return *this;
    }

    auto& source = EnsureAudioSource();
    source.SetOutputGroup(platform::EnumToString(soundGroup));
    source.SetClip(std::move(clip));
    source.SetLoop(isLoop);
    _dontDestroyOnLoad = dontDestroyOnLoad;
    SetVolume(1.0f);
    // A looped sound has no natural end, so it gets no watch and its callback is never run; it
    // lasts until it is stopped or released.
    if (!isLoop) StartEndWatch();
    source.Play();
    return *this;
}

void SoundItemPoolObject::StartEndWatch() {
    // Sleeps through the clip's nominal length first, so the check at each frame's end starts only
    // when the sound is about due to finish.
    Steps().After(ClipLength(), [this] { WatchEnd(); }, kEndWatch);
}

void SoundItemPoolObject::WatchEnd() {
    Steps().EndOfFrame(
        [this] {
            if (_audioSource && _audioSource->IsPlaying()) {
                // Still playing after its nominal length: look again at the end of a frame, until
                // the source reports that it has stopped.
                WatchEnd();
                return;
            }
            // Taken before the release, which drops it.
            auto callback = std::move(_callback);
            ReleaseObject();
            // Runs last because the callback may start another sound, and the pool may hand out
            // this very player for it; touching members afterwards would disturb that new sound.
            if (callback) callback();
        },
        kEndWatch);
}

void SoundItemPoolObject::Stop(float time) {
    ChangeSoundVolume(0.0f, time, [this] {
        // Runs at once for a time of 0, otherwise when the fade completes. If the clip ends by
        // itself during the fade, the end watch releases the player first and the fade is killed
        // with it.
        if (_audioSource) _audioSource->Stop();
        ReleaseObject();
    });
}

void SoundItemPoolObject::ChangeSoundVolume(float volume, float time, Callback callback) {
    auto* tweens = _soundManager ? _soundManager->Tweens() : nullptr;
    if (time != 0.0f && tweens) {
        auto tween = tweens->To([this] { return Volume(); }, [this](float v) { SetVolume(v); }, volume, time);
        // The target is what lets ReleaseObject find and kill this player's fades.
        tween.SetTarget(this).SetLiveness(weak_from_this());
        if (callback) tween.OnComplete(std::move(callback));
        return;
    }
    SetVolume(volume);
    if (callback) callback();
}

void SoundItemPoolObject::ReleaseObject() {
    _subscriptions.Clear();
    _callback = nullptr;
    if (_audioSource) _audioSource->SetClip(nullptr);
    Steps().StopAll();
    // A fade left running would later stop or mute whatever sound reuses this player.
    if (_soundManager && _soundManager->Tweens()) _soundManager->Tweens()->KillTarget(this);
    // Comes last: from here on the pool may give the player to another sound, so nothing of the
    // old one may remain.
    if (_soundManager) _soundManager->ReleaseSound(*this);
}

void SoundItemPoolObject::OnStopAllSounds() { Stop(0.0f); }

void SoundItemPoolObject::OnStopSoundGroup(framework::SoundGroup soundGroup) {
    if (soundGroup == _soundGroup) Stop(0.0f);
}

namespace {
bool Matches(SoundKeyType keyType, const std::string& key, const std::string& soundKey, const std::string& soundTag) {
    switch (keyType) {
        case SoundKeyType::key:
            return key == soundKey;
        case SoundKeyType::tag:
            return key == soundTag;
    }
    return false;
}
}  // namespace

void SoundItemPoolObject::OnStopSound(SoundKeyType keyType, const std::string& key, float time) {
    if (Matches(keyType, key, _soundKey, _soundTag)) Stop(time);
}

void SoundItemPoolObject::OnChangeSoundVolume(SoundKeyType keyType, const std::string& key, float volume, float time) {
    if (Matches(keyType, key, _soundKey, _soundTag)) ChangeSoundVolume(volume, time);
}

void SoundItemPoolObject::OnChangeSoundGroupState(framework::SoundGroup soundGroup, bool state) {
    // Changes only the level; the source plays on. An item with volume 0.5 at relative volume 1
    // drops to 0 when its group goes off and returns to 0.5 when it comes back on.
    if (soundGroup == _soundGroup) SetVolume(state ? 1.0f : 0.0f);
}

float SoundItemPoolObject::ClipLength() const {
    return _audioSource && _audioSource->Clip() ? static_cast<float>(_audioSource->Clip()->Length()) : 0.0f;
}

void SoundItemPoolObject::SetVolume(float volume) {
    _relativeVolume = std::isnan(volume) ? 0.0f : volume;
    // An item volume of 0.5 at a relative volume of 0.4 plays at 0.2. Fades move only the relative
    // factor, so the item's own level is never lost.
    if (_audioSource) _audioSource->SetVolume(_volume * _relativeVolume);
}

}  // namespace framework
