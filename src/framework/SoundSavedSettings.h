#pragma once
// The stored on/off switches of the three sound groups, and the master mixer volumes that follow them.

#include <memory>
#include <string_view>

#include "platform/LifecycleHooks.h"

namespace platform {
class Container;
class IPreferenceStore;
}  // namespace platform

namespace framework {

class SerializedPrefsBool;
class SoundManager;

class SoundSavedSettings : public platform::IInitializable {
public:
    static constexpr std::string_view SfxStatePrefsName = "IS_SFX_ENABLED";
    static constexpr std::string_view MusicStatePrefsName = "IS_MUSIC_ENABLED";
    static constexpr std::string_view VoiceStatePrefsName = "IS_VOICE_ENABLED";
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    SoundSavedSettings();
    SoundSavedSettings(platform::IPreferenceStore& store, SoundManager* soundManager);
    ~SoundSavedSettings() override;

    void Inject(platform::Container& container);
    // Applies the stored switches before the first frame.
    void Initialize() override { RefreshMixer(); }

    // Each is on unless stored off; setting stores it and re-applies the mixer.
    [[nodiscard]] bool SfxEnabled() const;
    void SetSfxEnabled(bool value);
    [[nodiscard]] bool MusicEnabled() const;
    void SetMusicEnabled(bool value);
    [[nodiscard]] bool VoiceEnabled() const;
    void SetVoiceEnabled(bool value);

    // 0 dB for a group that is on, -80 dB for one that is off; nothing without a mixer.
    void RefreshMixer();

private:
    void Open(platform::IPreferenceStore& store);

    std::unique_ptr<SerializedPrefsBool> _soundsEnabledPrefs;
    std::unique_ptr<SerializedPrefsBool> _musicEnabledPrefs;
    std::unique_ptr<SerializedPrefsBool> _voiceEnabledPrefs;
    SoundManager* _soundManager = nullptr;
};

}  // namespace framework
