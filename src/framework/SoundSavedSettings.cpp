/*
 * Keeps three stored on/off switches and turns them into volumes on the master mixer. Open makes
 * the three preference wrappers, the setters write through them, and RefreshMixer reads all three
 * back to set the volumes. Until Inject or the two-argument constructor has run, the getters
 * answer on and the setters store nothing.
 */
#include "framework/SoundSavedSettings.h"

#include <string>

#include "framework/SerializedPrefs.h"
#include "framework/SoundManager.h"
#include "platform/AudioMixer.h"
#include "platform/Container.h"
#include "platform/PreferenceStore.h"

namespace framework {

SoundSavedSettings::SoundSavedSettings() = default;

SoundSavedSettings::SoundSavedSettings(platform::IPreferenceStore& store, SoundManager* soundManager) : _soundManager(soundManager) {
    // Opens the switches only; the mixer keeps its volumes until Initialize, a setter or
    // RefreshMixer is called.
    Open(store);
}

// Defined here because unique_ptr needs the complete SerializedPrefsBool to delete it, and the
// header only declares that type.
SoundSavedSettings::~SoundSavedSettings() = default;

void SoundSavedSettings::Inject(platform::Container& container) {
    Open(container.Resolve<platform::IPreferenceStore>());
    // Resolving makes the sound manager at container start.
    _soundManager = &container.Resolve<SoundManager>();
}

void SoundSavedSettings::Open(platform::IPreferenceStore& store) {
    _soundsEnabledPrefs = std::make_unique<SerializedPrefsBool>(store, std::string(SfxStatePrefsName), true);
    _musicEnabledPrefs = std::make_unique<SerializedPrefsBool>(store, std::string(MusicStatePrefsName), true);
    _voiceEnabledPrefs = std::make_unique<SerializedPrefsBool>(store, std::string(VoiceStatePrefsName), true);
}

bool SoundSavedSettings::SfxEnabled() const { return !_soundsEnabledPrefs || _soundsEnabledPrefs->GetValue(); }
bool SoundSavedSettings::MusicEnabled() const { return !_musicEnabledPrefs || _musicEnabledPrefs->GetValue(); }
bool SoundSavedSettings::VoiceEnabled() const { return !_voiceEnabledPrefs || _voiceEnabledPrefs->GetValue(); }

void SoundSavedSettings::SetSfxEnabled(bool value) {
    if (_soundsEnabledPrefs) _soundsEnabledPrefs->SetValue(value);
    RefreshMixer();
}

void SoundSavedSettings::SetMusicEnabled(bool value) {
    if (_musicEnabledPrefs) _musicEnabledPrefs->SetValue(value);
    RefreshMixer();
}

void SoundSavedSettings::SetVoiceEnabled(bool value) {
    if (_voiceEnabledPrefs) _voiceEnabledPrefs->SetValue(value);
    RefreshMixer();
}

void SoundSavedSettings::RefreshMixer() {
    // Without a manager or a mixer the volumes stay as they are, but a setter has already stored
    // its switch by then, so the next refresh picks it up.
    auto* mixer = _soundManager ? _soundManager->MasterMixer() : nullptr;
    if (!mixer) return;
    mixer->SetFloat("SfxVolume", SfxEnabled() ? kOnDecibels : kOffDecibels);
    mixer->SetFloat("MusicVolume", MusicEnabled() ? kOnDecibels : kOffDecibels);
    mixer->SetFloat("VoiceVolume", VoiceEnabled() ? kOnDecibels : kOffDecibels);
}

}  // namespace framework
