#pragma once
// Plays voices one at a time: a higher priority interrupts, a lower one is refused, and repeats of the
// voice that is playing wait in a queue.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/LevelId.h"
#include "framework/Voice.h"
#include "platform/Event.h"
#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
}

namespace framework {

class LevelChanger;
class SoundManager;

class VoiceManager : public platform::IInitializable, public platform::IDisposable {
public:
    using Action = Voice::Action;

    static constexpr int PopupVoicePriority = 20;
    static constexpr int TutorialVoicePriority = 10;
    static constexpr int RightWrongVoicePriority = -10;

    VoiceManager();
    VoiceManager(LevelChanger* levelChanger, SoundManager* soundManager);
    ~VoiceManager() override;

    void Inject(platform::Container& container);
    void Initialize() override;
    void Dispose() override;

    void PlayVoice(std::string_view key, std::string_view tag, Action callback, int priority);
    void PlayPopupVoice(std::string_view key, std::string_view tag = {}, Action callback = {});
    void PlayTutorialVoice(std::string_view key, std::string_view tag = {}, Action callback = {});
    void PlayRightWrongVoice(std::string_view key, std::string_view tag = {}, Action callback = {});

    // Stops the voice playing now (its callback runs) and goes on with the queue.
    void StopCurrentVoice();
    // Stops the voice playing now and empties the queue.
    void StopCurrentVoiceAndQueue(bool withCallbacks);
    void ClearQueue(bool withCallbacks);

    [[nodiscard]] bool IsVoicePlaying() const { return _currentVoice.has_value(); }
    [[nodiscard]] const std::optional<Voice>& CurrentVoice() const { return _currentVoice; }
    [[nodiscard]] std::size_t QueuedCount() const { return _voicesQueue.size(); }

private:
    // Plays the voice, or weighs it against the one playing.
    void Request(Voice voice);
    void StopVoice();
    // The sound of the play numbered `serial` ended by itself (or could not start).
    void OnVoiceEnded(std::uint64_t serial);
    void PlayVoiceComplete();
    void ProcessingQueue(Voice voice);
    void Play(Voice voice);
    void StartLoadLevel(LevelId level);

    LevelChanger* _levelChanger = nullptr;
    SoundManager* _soundManager = nullptr;
    std::optional<Voice> _currentVoice;
    std::deque<Voice> _voicesQueue;
    // Numbers each play, so that only the current voice's own end completes it.
    std::uint64_t _playSerial = 0;
    platform::Subscription _startLoad;
    // Completions of sounds that outlive the manager find it gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace framework
