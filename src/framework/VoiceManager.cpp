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
    Request(Voice(std::string(key), std::string(tag), std::move(callback), priority));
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

void VoiceManager::Request(Voice voice) {
    if (_currentVoice)
        ProcessingQueue(std::move(voice));
    else
        Play(std::move(voice));
}

void VoiceManager::Play(Voice voice) {
    _currentVoice.emplace(std::move(voice));
    const std::uint64_t serial = ++_playSerial;
    // Nothing would ever end a voice whose key or clip is missing: it completes now, so the queue goes on.
    if (!_soundManager || !_soundManager->GetClip(_currentVoice->Key())) {
        OnVoiceEnded(serial);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    _soundManager->PlayVoice(_currentVoice->Key(), _currentVoice->Tag(), [this, alive, serial] {
        if (!alive.expired()) OnVoiceEnded(serial);
    });
}

void VoiceManager::OnVoiceEnded(std::uint64_t serial) {
    if (!_currentVoice || serial != _playSerial) return;
    // Cleared before the callback, so a voice that the callback asks for plays rather than meeting the
    // finished one as its rival.
    Voice finished = std::move(*_currentVoice);
    _currentVoice.reset();
    if (finished.Callback()) finished.Callback()();
    PlayVoiceComplete();
}

void VoiceManager::PlayVoiceComplete() {
    if (_currentVoice) return;  // a callback already started the next voice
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
        ClearQueue(true);
        // A callback above may have started a voice of its own; the new one then meets it as any request.
        Request(std::move(voice));
    } else if (voice.Priority() < current.Priority()) {
        if (voice.Callback()) voice.Callback()();
    } else if (voice.Key() == current.Key() && SoundSettings::VoiceQueueEnabled) {
        _voicesQueue.push_back(std::move(voice));
    }
    // Equal priority, another key: dropped without its callback.
}

void VoiceManager::StopVoice() {
    if (!_currentVoice) return;
    Voice stopped = std::move(*_currentVoice);
    _currentVoice.reset();
    ++_playSerial;
    if (_soundManager) _soundManager->StopSound(SoundKeyType::key, stopped.Key(), 0.0f);
    if (stopped.Callback()) stopped.Callback()();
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
