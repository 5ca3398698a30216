/*
 * Turns group levels in decibels into the linear volume that each source's backend channel gets. A
 * source enters itself in the mixer's set when it is built and leaves it when it is destroyed; the
 * two hold plain pointers to each other, and whichever goes first clears the other's. A changed
 * group level or master volume runs through RefreshSources, which has each attached source work
 * out HeardVolume afresh and push it to its channel. A change on one source refreshes that source
 * alone.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineLog.h"

namespace platform {

AudioMixer::AudioMixer(IAudioBackend& backend, EngineLog* log) : backend_(&backend), log_(log) {
    // The master must stay entry 0: GroupGain reads groups_.front() without a check, and no method
    // removes a group.
    groups_.push_back({std::string(kMasterGroup), std::string(kMasterParameter), 0.0f});
}

std::unique_ptr<AudioMixer> AudioMixer::CreateMasterMixer(IAudioBackend& backend, EngineLog* log) {
    auto mixer = std::make_unique<AudioMixer>(backend, log);
    mixer->AddGroup("Sfx", "SfxVolume");
    mixer->AddGroup("Music", "MusicVolume");
    mixer->AddGroup("Voice", "VoiceVolume");
    return mixer;
}

AudioMixer::~AudioMixer() {
    // Sources that outlive the mixer play on at their own volume.
    for (auto* source : sources_) source->mixer_ = nullptr;
}

bool AudioMixer::AddGroup(std::string name, std::string exposedParameter) {
    // Names and parameters are each kept unique, so the first match found by FindGroup, SetFloat
    // or GetFloat is the only one. The master's own name and parameter are refused here too.
    for (const auto& g : groups_)
        if (g.name == name || g.parameter == exposedParameter) return false;
    groups_.push_back({std::move(name), std::move(exposedParameter), 0.0f});
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const { return FindGroup(name) != nullptr; }

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const auto& g : groups_) names.push_back(g.name);
    return names;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.parameter == parameter; });
    if (it == groups_.end()) {
        if (log_) log_->Warning("Audio mixer has no exposed parameter " + std::string(parameter));
        return false;
    }
    // NaN would slip past the silence test in DecibelsToGain, since it compares false with
    // everything, and would then spoil the product for the sources of the group.
    if (std::isnan(decibels)) return false;
    it->decibels = decibels;
    RefreshSources();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const auto& g : groups_)
        if (g.parameter == parameter) return g.decibels;
    return std::nullopt;
}

void AudioMixer::SetMasterVolume(float volume) {
    // std::clamp hands NaN back unchanged, so it is turned away first and the earlier volume
    // stays.
    if (std::isnan(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshSources();
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula alone would still give 0.0001 at -80 dB. Above the limit, -20 dB gives 0.1 and 0
    // dB gives 1; positive levels give more than 1, with no upper bound here.
    if (decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = masterVolume_ * DecibelsToGain(groups_.front().decibels);
    const Group* g = FindGroup(group);
    // The master's gain is already in the product, so asking for the master itself must not apply
    // it twice. With the game's volume at 0.5 and both master and group at -20 dB, the result is
    // 0.5 x 0.1 x 0.1 = 0.005.
    if (g && g != &groups_.front()) gain *= DecibelsToGain(g->decibels);
    return gain;
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

std::string AudioMixer::Route(std::string_view name) {
    if (FindGroup(name)) return std::string(name);
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(name);
        if (log_) log_->Warning("Audio mixer has no group " + std::string(name) + "; routed to " + std::string(kMasterGroup));
    }
    // The source stores the master's name, not the one it asked for, so a group added later under
    // the missing name is not picked up until SetOutputGroup is called again.
    return std::string(kMasterGroup);
}

void AudioMixer::RefreshSources() {
    for (auto* source : sources_) source->Refresh();
}

AudioSource::AudioSource(IAudioBackend& backend, AudioMixer* mixer)
    : backend_(&backend), mixer_(mixer), channel_(backend.OpenChannel()) {
    if (mixer_) {
        mixer_->Attach(*this);
        group_ = std::string(AudioMixer::kMasterGroup);
    }
}

AudioSource::~AudioSource() {
    // Leaves the set first, or the next RefreshSources would call into a destroyed source.
    if (mixer_) mixer_->Detach(*this);
    if (channel_ != kNoAudioChannel) {
        backend_->Stop(channel_);
        backend_->CloseChannel(channel_);
    }
}

void AudioSource::SetOutputGroup(std::string_view group) {
    group_ = mixer_ ? mixer_->Route(group) : std::string(group);
    Refresh();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not cut off what is playing.
    if (clip == clip_) return;
    if (channel_ != kNoAudioChannel) backend_->Stop(channel_);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN would reach the channel as an undefined level.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::Play() {
    if (!clip_ || channel_ == kNoAudioChannel) return;
    // The loop flag reaches the backend only here, so SetLoop during playback counts from the next
    // Play; volume changes, by contrast, are pushed at once by Refresh.
    backend_->Play(channel_, clip_, HeardVolume(), loop_);
}

void AudioSource::Stop() {
    if (channel_ != kNoAudioChannel) backend_->Stop(channel_);
}

bool AudioSource::IsPlaying() const { return clip_ && channel_ != kNoAudioChannel && backend_->IsPlaying(channel_); }

float AudioSource::HeardVolume() const { return mixer_ ? volume_ * mixer_->GroupGain(group_) : volume_; }

void AudioSource::Refresh() {
    if (channel_ != kNoAudioChannel) backend_->SetVolume(channel_, HeardVolume());
}

}  // namespace platform
