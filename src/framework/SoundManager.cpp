/*
 * Finds configured sounds by key, keeps their clips in a cache and lends pooled players to play
 * them. A play request goes from FindItem through the cache to a player, which asks GetClip for
 * its clip and hands itself back through ReleaseSound. Stops, fades and group switches travel as
 * events that each subscribed player checks against its own sound. Level loads trim and refill the
 * cache, and a language change rebuilds it. Inject has to run before Awake, which reads the list
 * and builds the pool; until then PlaySound does nothing.
 */
#include "framework/SoundManager.h"

#include <algorithm>

#include "framework/FileManager.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/SoundConfigLoader.h"
#include "framework/SoundItemPoolObject.h"
#include "framework/SoundSavedSettings.h"
#include "platform/AudioBackend.h"
#include "platform/AudioMixer.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/ResourceStore.h"
#include "platform/TweenEngine.h"
#include "platform/World.h"

namespace framework {

namespace {
// The slashes on both sides make only a whole folder match: "Voice/ru/hello" contains it,
// "Voice/rules/hello" does not.
constexpr std::string_view kLanguageFolder = "/ru/";

bool ListsScene(const SoundItem& item, LevelId level) {
    return std::find(item._scenes.begin(), item._scenes.end(), level) != item._scenes.end();
}
}  // namespace

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::Inject(platform::Container& container) {
    _container = &container;
    _levelCanger = &container.Resolve<LevelChanger>();
    _soundSavedSettings = &container.Resolve<SoundSavedSettings>();
    _backend = &container.Resolve<platform::IAudioBackend>();
    _resources = &container.Resolve<platform::ResourceStore>();
    _fileManager = &container.Resolve<FileManager>();
    // Bound after the sound services; without it clip paths keep their own language folder.
    _localizationController = container.TryResolve<ILocalizationController>();
    // The services fetched with TryResolve may be absent and stay null, so code that uses them has
    // to check first, as the players do for the tweens and the log.
    _masterMixer = container.TryResolve<platform::AudioMixer>();
    _tweens = container.TryResolve<platform::TweenEngine>();
    _log = container.TryResolve<platform::EngineLog>();
}

void SoundManager::Awake() {
    // Each record gets its own heap object because the clip cache keys on its address; records
    // stored directly in the vector would move whenever it grows.
    for (auto& item : SoundConfigLoader::LoadConfig(*_fileManager)) _soundsDictionary.push_back(std::make_shared<SoundItem>(std::move(item)));

    auto& world = GetWorld();
    // A prefab already registered under this path is kept, so a world can supply its own player
    // template.
    if (!world.HasPrefab(SoundItemPoolObjectPath)) {
        // The player template is a plain object with the player component; its audio source comes with it.
        world.RegisterPrefab(std::string(SoundItemPoolObjectPath), [](platform::GameObject& root) {
            root.AddComponentDormant<SoundItemPoolObject>();
        });
    }
    _soundItemPool = std::make_unique<GenericPool<SoundItemPoolObject>>(world, _container, std::string(SoundItemPoolObjectPath),
                                                                        InitialPoolSize, &GetGameObject());
}

void SoundManager::OnEnable() {
    // Starts from an empty set so that enabling again cannot leave two subscriptions, which would
    // handle every level load twice.
    _subscriptions.Clear();
    if (_localizationController)
        _subscriptions += _localizationController->OnLocalizationChange().Subscribe(
            [this](const std::string& code) { OnLocalizationChange(code); });
    if (_levelCanger) {
        _subscriptions += _levelCanger->OnStartLoad.Subscribe([this](LevelId level) { OnStartLoad(level); });
        _subscriptions += _levelCanger->OnEndLoad.Subscribe([this](LevelId level) { OnEndLoad(level); });
    }
}

// While disabled, the manager ignores level loads and language changes, so the cache and the
// players stay as they are; play requests still work.
void SoundManager::OnDisable() { _subscriptions.Clear(); }

void SoundManager::PlaySfx(std::string_view key, std::string_view tag, Callback callback, bool isLoop, bool dontDestroyOnLoad) {
    PlaySound(key, SoundGroup::Sfx, tag, isLoop, dontDestroyOnLoad, std::move(callback));
}

// Goes through the virtual overload, so a subclass that overrides that one also receives the
// interface's clicks.
void SoundManager::PlaySfx(std::string_view key) { PlaySfx(key, {}, {}, false, false); }

void SoundManager::PlayVoice(std::string_view key, std::string_view tag, Callback callback) {
    PlaySound(key, SoundGroup::Voice, tag, false, false, std::move(callback));
}

// Does not stop music that is already playing: a second call adds another looping player.
// StopSound with the tag type and MusicTag ends them all.
void SoundManager::PlayMusic(std::string_view key) { PlaySound(key, SoundGroup::Music, MusicTag, true, false, {}); }

void SoundManager::PlaySound(std::string_view key, SoundGroup soundGroup, std::string_view tag, bool isLoop, bool dontDestroyOnLoad,
                             Callback callback) {
    if (key.empty() || !_soundItemPool) return;
    auto item = FindItem(key);
    if (!item) return;
    // Loads the clip before a player is taken from the pool. Play then asks for it by key through
    // GetClip, which finds it in the cache.
    if (!_clipsData.contains(item.get())) LoadSound(item);
    auto* player = _soundItemPool->GetObjectFromPool();
    if (!player) return;
    // Must come before Play, which returns without doing anything while the player has no manager.
    player->UseManager(*this);
    player->Play(*item, soundGroup, tag, isLoop, dontDestroyOnLoad, std::move(callback));
}

void SoundManager::StopAll() { OnStopAllSounds.Raise(); }

void SoundManager::StopSoundGroup(SoundGroup soundGroup) { OnStopSoundGroup.Raise(soundGroup); }

void SoundManager::StopSound(SoundKeyType keyType, std::string_view key, float time) { OnStopSound.Raise(keyType, std::string(key), time); }

void SoundManager::ChangeSoundVolume(SoundKeyType keyType, std::string_view key, float volume, float time) {
    OnChangeSoundVolume.Raise(keyType, std::string(key), volume, time);
}

// Without stored settings a group counts as switched on.
bool SoundManager::SoundsEnabled() const { return !_soundSavedSettings || _soundSavedSettings->SfxEnabled(); }
bool SoundManager::MusicEnabled() const { return !_soundSavedSettings || _soundSavedSettings->MusicEnabled(); }
bool SoundManager::VoiceEnabled() const { return !_soundSavedSettings || _soundSavedSettings->VoiceEnabled(); }

void SoundManager::SetSoundsEnabled(bool value) { SetGroupState(SoundGroup::Sfx, value); }
void SoundManager::SetMusicEnabled(bool value) { SetGroupState(SoundGroup::Music, value); }
void SoundManager::SetVoiceEnabled(bool value) { SetGroupState(SoundGroup::Voice, value); }

void SoundManager::SetGroupState(SoundGroup soundGroup, bool value) {
    if (_soundSavedSettings) {
        switch (soundGroup) {
            case SoundGroup::Sfx:
                _soundSavedSettings->SetSfxEnabled(value);
                break;
            case SoundGroup::Music:
                _soundSavedSettings->SetMusicEnabled(value);
                break;
            case SoundGroup::Voice:
                _soundSavedSettings->SetVoiceEnabled(value);
                break;
        }
    }
    // Raised after the value is stored, so a listener that asks for the group's state already gets
    // the new one.
    OnChangeSoundGroupState.Raise(soundGroup, value);
}

bool SoundManager::SwitchSoundGroupState(SoundGroup soundGroup) {
    switch (soundGroup) {
        case SoundGroup::Sfx:
            SetSoundsEnabled(!SoundsEnabled());
            // Reads the state back through the getter instead of returning the negated value, so
            // the caller learns what the settings really hold.
            return SoundsEnabled();
        case SoundGroup::Music:
            SetMusicEnabled(!MusicEnabled());
            return MusicEnabled();
        case SoundGroup::Voice:
            SetVoiceEnabled(!VoiceEnabled());
            return VoiceEnabled();
    }
    return true;
}

bool SoundManager::GetSoundGroupState(SoundGroup soundGroup) const {
    switch (soundGroup) {
        case SoundGroup::Sfx:
            return SoundsEnabled();
        case SoundGroup::Music:
            return MusicEnabled();
        case SoundGroup::Voice:
            return VoiceEnabled();
    }
    return true;
}

std::vector<SoundItemPoolObject*> SoundManager::PlayersInUseList() const {
    if (!_soundItemPool) return {};
    // A copy of the pool's list, cleared of null entries. Callers can therefore use each pointer
    // unchecked and release players while looping, as OnStartLoad does.
    auto players = _soundItemPool->GetAllActiveObjects();
    std::erase(players, nullptr);
    return players;
}

std::size_t SoundManager::PlayersInUse() const { return _soundItemPool ? _soundItemPool->ActiveObjectsCount() : 0; }
std::size_t SoundManager::FreePlayers() const { return _soundItemPool ? _soundItemPool->FreeToUseObjectsCount() : 0; }

bool SoundManager::IsPlayed(std::string_view key) const {
    auto players = PlayersInUseList();
    return std::any_of(players.begin(), players.end(), [&](auto* p) { return p->SoundKey() == key; });
}

bool SoundManager::IsPlayedTag(std::string_view tag) const {
    auto players = PlayersInUseList();
    return std::any_of(players.begin(), players.end(), [&](auto* p) { return p->SoundTag() == tag; });
}

bool SoundManager::IsPlayedGroup(SoundGroup soundGroup) const {
    auto players = PlayersInUseList();
    return std::any_of(players.begin(), players.end(), [&](auto* p) { return p->SoundGroup() == soundGroup; });
}

float SoundManager::GetClipLength(std::string_view key) const {
    for (auto* player : PlayersInUseList())
        if (player->SoundKey() == key) return player->ClipLength();
    return 0.0f;
}

bool SoundManager::IsClipExists(std::string_view key) {
    auto item = FindItem(key);
    // Goes straight to the loader and drops the clip afterwards, so asking about a sound leaves
    // the cache unchanged.
    return item && LoadAudioClip(*item, CurrentLanguageCode()) != nullptr;
}

std::shared_ptr<platform::AudioClip> SoundManager::GetClip(std::string_view key) {
    auto item = FindItem(key);
    if (!item) return nullptr;
    LoadSound(item);
    auto it = _clipsData.find(item.get());
    // Null can mean two things: no entry, because the load just failed, or an entry without a
    // clip, left by a language change.
    return it == _clipsData.end() ? nullptr : it->second;
}

bool SoundManager::IsCached(std::string_view key) const {
    auto item = FindItem(key);
    return item && _clipsData.contains(item.get());
}

void SoundManager::ReleaseSound(SoundItemPoolObject& player) {
    // ReleaseObject on a player calls this each time, so the pool is asked first and a player it
    // does not report is left alone.
    if (_soundItemPool && _soundItemPool->IsObjectExistInPool(&player)) _soundItemPool->ReleaseObject(&player);
}

std::shared_ptr<SoundItem> SoundManager::FindItem(std::string_view key) const {
    // Searches in list order and the first match wins, so a later record with the same SoundId
    // cannot be reached by key.
    for (const auto& item : _soundsDictionary)
        if (item->SoundId == key) return item;
    return nullptr;
}

// With four sounds of which those at 1 and 3 list the level and are not cached, a call from 0
// loads 1 and returns 2, and a call from 2 loads 3 and returns 4, the list's size, which tells the
// caller to stop.
std::size_t SoundManager::LoadNextClipFor(LevelId level, std::size_t from) {
    for (std::size_t i = from; i < _soundsDictionary.size(); ++i) {
        const auto& item = _soundsDictionary[i];
        if (!ListsScene(*item, level) || _clipsData.contains(item.get())) continue;
        LoadSound(item);
        return i + 1;
    }
    return _soundsDictionary.size();
}

void SoundManager::LoadSound(const std::shared_ptr<SoundItem>& item) {
    if (_clipsData.contains(item.get())) return;
    // Only a loaded clip is stored, so a failed load is tried again at the next request. An entry
    // that exists, even one without a clip, ends the method above.
    if (auto clip = LoadAudioClip(*item, CurrentLanguageCode())) _clipsData.emplace(item.get(), std::move(clip));
}

std::string SoundManager::CurrentLanguageCode() const {
    // An empty code stands for no localization and makes ClipPath return the configured path
    // unchanged.
    return _localizationController ? _localizationController->CurrentLanguageCode() : std::string();
}

std::string SoundManager::ClipPath(const SoundItem& item, std::string_view languageCode) {
    std::string path = item.ClipResourcesPath;
    if (languageCode.empty()) return path;
    std::string folder = "/" + std::string(languageCode) + "/";
    // For "en", "Voice/ru/hello" becomes "Voice/en/hello". The search goes on behind the inserted
    // folder because for "ru" the replacement equals the pattern, and searching from the same spot
    // would never end.
    for (auto at = path.find(kLanguageFolder); at != std::string::npos; at = path.find(kLanguageFolder, at + folder.size()))
        path.replace(at, kLanguageFolder.size(), folder);
    return path;
}

std::shared_ptr<platform::AudioClip> SoundManager::LoadAudioClip(const SoundItem& item, std::string_view languageCode) const {
    // Every failure on the way, be it a missing service, an empty path or a path the store
    // refuses, comes out as null, so callers have a single case to handle.
    if (!_resources || !_backend || item.ClipResourcesPath.empty()) return nullptr;
    // The store refuses absolute paths and ".." parts, so a language code cannot lead outside the resources.
    auto file = _resources->FilePath(ClipPath(item, languageCode));
    if (!file) return nullptr;
    return _backend->LoadClip(*file);
}

void SoundManager::OnStartLoad(LevelId level) {
    // Players go before the cache is trimmed: releasing one clears its source's clip, so the cache
    // entry erased below may be the last owner here. A sound cut off this way does not run its
    // callback.
    for (auto* player : PlayersInUseList())
        if (!player->DontDestroyOnLoad()) player->ReleaseObject();

    // Clips the next scene also lists stay loaded. With A and B cached and a scene listing B and
    // C, A is dropped, B stays and C is loaded by OnEndLoad.
    std::vector<const SoundItem*> next;
    for (const auto& item : _soundsDictionary)
        if (ListsScene(*item, level)) next.push_back(item.get());
    // Kept players hold their own clip and play on without the cache entry.
    std::erase_if(_clipsData, [&](const auto& entry) { return std::find(next.begin(), next.end(), entry.first) == next.end(); });
}

void SoundManager::OnEndLoad(LevelId level) {
    // Fills whatever is still lacking, all in one go. Clips that LoadNextClipFor fetched early for
    // this level survived the trimming in OnStartLoad and cost only a lookup here.
    for (const auto& item : _soundsDictionary)
        if (ListsScene(*item, level)) LoadSound(item);
}

void SoundManager::OnLocalizationChange(const std::string& code) {
    // Only voices are cut off. Effects and music already playing hold their own clip and finish
    // with it, even though the cache entry is replaced below.
    StopSoundGroup(SoundGroup::Voice);
    std::map<const SoundItem*, std::shared_ptr<platform::AudioClip>> reloaded;
    // An entry stays even without a clip, so the sound logs as missing rather than loading again.
    for (const auto& [item, clip] : _clipsData) reloaded.emplace(item, LoadAudioClip(*item, code));
    _clipsData = std::move(reloaded);
}

}  // namespace framework
