#include "framework/VoiceManager.h"

#include "framework/LevelChanger.h"
#include "framework/SoundManager.h"
#include "framework/SoundSettings.h"
#include "platform/Container.h"

namespace framework {

VoiceManager::VoiceManager() = default;

VoiceManager::VoiceManager(LevelChanger* levelChanger, SoundManager* soundManager)
    : _levelChanger(levelChanger), _soundManager(soundManager) {}

VoiceManager::~VoiceManager() = default;

void VoiceManager::Inject(platform::Container& container) {
    _levelChanger = &container.Resolve<LevelChanger>();
    _soundManager = &container.Resolve<SoundManager>();
}

void VoiceManager::Initialize() {
    if (_levelChanger) _startLoad = _levelChanger->OnStartLoad.Subscribe([this](LevelId level) { StartLoadLevel(level); });
}

void VoiceManager::Dispose() { _startLoad.Reset(); }

void VoiceManager::PlayVoice(std::string_view key, std::string_view tag, Action callback, int priority) {
    if (key.empty()) return;
    Voice voice(std::string(key), std::string(tag), std::move(callback), priority);
    if (_currentVoice)
        ProcessingQueue(std::move(voice));
    else
        Play(std::move(voice));
}

void VoiceManager::PlayPopupVoice(std::string_view key, std::string_view tag, Action callback) {
    PlayVoice(key, tag, std::move(callback), PopupVoicePriority);
}

void VoiceManager::PlayTutorialVoice(std::string_view key, std::string_view tag, Action callback) {
    PlayVoice(key, tag, std::move(callback), TutorialVoicePriority);
}

void VoiceManager::PlayRightWrongVoice(std::string_view key, std::string_view tag, Action callback) {
    PlayVoice(key, tag, std::move(callback), RightWrongVoicePriority);
}

void VoiceManager::Play(Voice voice) {
    _currentVoice.emplace(std::move(voice));
    if (!_soundManager) return;
    std::weak_ptr<int> alive = _alive;
    _soundManager->PlayVoice(_currentVoice->Key(), _currentVoice->Tag(), [this, alive] {
        if (alive.expired()) return;
        if (_currentVoice && _currentVoice->Callback()) {
            auto callback = _currentVoice->Callback();
            callback();
        }
        PlayVoiceComplete();
    });
}

void VoiceManager::PlayVoiceComplete() {
    _currentVoice.reset();
    if (!_voicesQueue.empty() && SoundSettings::VoiceQueueEnabled) {
        Voice next = std::move(_voicesQueue.front());
        _voicesQueue.pop_front();
        Play(std::move(next));
    }
}

void VoiceManager::ProcessingQueue(Voice voice) {
    const Voice& current = *_currentVoice;
    if (voice.Priority() > current.Priority()) {
        StopVoice();
        // Every queued repeat is dropped before the new voice starts, so only it is heard.
        while (!_voicesQueue.empty()) {
            Voice dropped = std::move(_voicesQueue.front());
            _voicesQueue.pop_front();
            if (dropped.Callback()) dropped.Callback()();
        }
        Play(std::move(voice));
    } else if (voice.Priority() < current.Priority()) {
        if (voice.Callback()) voice.Callback()();
    } else if (voice.Key() == current.Key() && SoundSettings::VoiceQueueEnabled) {
        _voicesQueue.push_back(std::move(voice));
    }
    // Equal priority, another key: dropped without its callback.
}

void VoiceManager::StopVoice() {
    if (!_currentVoice) return;
    if (_soundManager) _soundManager->StopSound(SoundKeyType::key, _currentVoice->Key(), 0.0f);
    auto callback = _currentVoice->Callback();
    if (callback) callback();
    _currentVoice.reset();
}

void VoiceManager::StopCurrentVoice() {
    if (!_currentVoice) return;
    StopVoice();
    PlayVoiceComplete();
}

void VoiceManager::StopCurrentVoiceAndQueue(bool withCallbacks) {
    if (!_currentVoice) return;
    ClearQueue(withCallbacks);
    StopVoice();
}

void VoiceManager::ClearQueue(bool withCallbacks) {
    if (withCallbacks) {
        while (!_voicesQueue.empty()) {
            Voice queued = std::move(_voicesQueue.front());
            _voicesQueue.pop_front();
            if (queued.Callback()) queued.Callback()();
        }
    }
    _voicesQueue.clear();
}

void VoiceManager::StartLoadLevel(LevelId /*level*/) { StopCurrentVoice(); }

}  // namespace framework
