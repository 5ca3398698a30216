/*
 * Drives a mixer and its sources against a fake backend that only records what each channel is
 * told, so no sound device is needed. A volume travels from the source through its group's gain,
 * the Master group's gain and the game's master volume, and the product reaches the backend's
 * channel. The tests read it either there or through HeardVolume. The fixture shares one backend,
 * one log and one mixer with the sources that each test creates, and one test destroys the mixer
 * first on purpose.
 */
#include "platform/AudioMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/EngineLog.h"

namespace {

using platform::AudioMixer;
using platform::AudioSource;

class ToneClip final : public platform::AudioClip {
public:
    ToneClip() : AudioClip("tone.wav") {}
    double Length() const override { return 1.0; }
};

// Records what each channel is told.
class RecordingBackend final : public platform::IAudioBackend {
public:
    // The path is ignored: whatever is asked for, the caller gets a fresh one-second clip.
    std::shared_ptr<platform::AudioClip> LoadClip(const std::filesystem::path&) override { return std::make_shared<ToneClip>(); }
    // A channel is an index into the three parallel vectors, so all of them must grow together.
    // The starting volume of -1 is no valid level, which lets a test tell an untouched channel
    // from a silenced one.
    platform::AudioChannel OpenChannel() override {
        open.push_back(true);
        volume.push_back(-1);
        playing.push_back(false);
        return static_cast<platform::AudioChannel>(open.size() - 1);
    }
    // Closing only clears the flag and keeps the entry, so a test can still look up a channel
    // after its source has gone. The at() calls throw on a channel that was not opened.
    void CloseChannel(platform::AudioChannel c) override { open.at(c) = false; }
    bool Play(platform::AudioChannel c, std::shared_ptr<platform::AudioClip>, float v, bool) override {
        playing.at(c) = true;
        volume.at(c) = v;
        return true;
    }
    void Stop(platform::AudioChannel c) override { playing.at(c) = false; }
    void SetVolume(platform::AudioChannel c, float v) override { volume.at(c) = v; }
    bool IsPlaying(platform::AudioChannel c) const override { return playing.at(c); }
    void Pump() override {}
    bool IsSilent() const override { return false; }

    std::vector<bool> open;
    std::vector<float> volume;
    std::vector<bool> playing;
};

class AudioMixerTest : public ::testing::Test {
protected:
    // The sink writes into lines through this, so lines is declared before log and is destroyed
    // after it.
    AudioMixerTest() : log([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); }) {}
    RecordingBackend backend;
    std::vector<std::string> lines;
    platform::EngineLog log;
    // Declared last because it is built from backend and log, and so is destroyed before both.
    std::unique_ptr<AudioMixer> mixer = AudioMixer::CreateMasterMixer(backend, &log);
};

TEST_F(AudioMixerTest, TheMasterMixerExposesOneDecibelParameterPerGroup) {
    EXPECT_THAT(mixer->GroupNames(), ::testing::ElementsAre("Master", "Sfx", "Music", "Voice"));
    // 0 dB is a gain of 1, so a new mixer changes no volume.
    for (auto parameter : {"SfxVolume", "MusicVolume", "VoiceVolume", "MasterVolume"}) EXPECT_EQ(mixer->GetFloat(parameter), 0.0f);
    // Parameter names are case-sensitive; an unknown one is refused and is not created by the
    // attempt.
    EXPECT_FALSE(mixer->SetFloat("sfxvolume", -10));
    EXPECT_EQ(mixer->GetFloat("sfxvolume"), std::nullopt);
    // A group needs both a new name and a new parameter: the first call repeats a name, the second
    // a parameter.
    EXPECT_FALSE(mixer->AddGroup("Sfx", "Other"));
    EXPECT_FALSE(mixer->AddGroup("Other", "SfxVolume"));
}

TEST_F(AudioMixerTest, DecibelsBecomeLinearGainAndMinusEightyIsSilence) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. At -80 dB the formula
    // would still leave 0.0001, but from there down the expected gain is zero.
    for (const auto& c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2.0f}, Case{-80, 0}, Case{-120, 0}})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4) << c.decibels;
}

TEST_F(AudioMixerTest, APlayingSourceFollowsItsGroupTheMasterGroupAndTheGamesMasterVolume) {
    AudioSource music(backend, mixer.get());
    AudioSource sfx(backend, mixer.get());
    music.SetOutputGroup("Music");
    sfx.SetOutputGroup("Sfx");
    music.SetClip(std::make_shared<ToneClip>());
    music.SetVolume(0.5f);
    music.Play();
    EXPECT_FLOAT_EQ(backend.volume[music.Channel()], 0.5f);

    // No further Play call follows: a changed parameter must reach a channel that is already
    // playing.
    mixer->SetFloat("MusicVolume", -80);
    EXPECT_FLOAT_EQ(backend.volume[music.Channel()], 0.0f);
    EXPECT_FLOAT_EQ(sfx.HeardVolume(), 1.0f);
    mixer->SetFloat("MusicVolume", -6.0206f);
    // Source 0.5 times group 0.5 is 0.25; the master volume of 0.5 set next halves that to 0.125.
    EXPECT_NEAR(backend.volume[music.Channel()], 0.25f, 1e-4);
    mixer->SetMasterVolume(0.5f);
    EXPECT_NEAR(backend.volume[music.Channel()], 0.125f, 1e-4);
    mixer->SetFloat("MasterVolume", -80);
    // sfx was not played, yet its channel holds 0 and not the initial -1, so volumes are pushed to
    // idle sources too.
    EXPECT_FLOAT_EQ(backend.volume[sfx.Channel()], 0.0f);
}

TEST_F(AudioMixerTest, AMissingGroupRoutesToTheMasterAndLogsOncePerName) {
    AudioSource a(backend, mixer.get());
    AudioSource b(backend, mixer.get());
    a.SetOutputGroup("Ambience");
    b.SetOutputGroup("Ambience");
    EXPECT_EQ(a.OutputGroup(), "Master");
    // Two sources asked for the same missing name, but only the first request writes a line.
    EXPECT_EQ(lines.size(), 1u);
    mixer->SetFloat("SfxVolume", -80);
    EXPECT_FLOAT_EQ(a.HeardVolume(), 1.0f);  // not muted with any other group
    mixer->SetFloat("MasterVolume", -80);
    EXPECT_FLOAT_EQ(a.HeardVolume(), 0.0f);
}

TEST_F(AudioMixerTest, SourceVolumeIsClampedAndNeverNaN) {
    AudioSource source(backend, mixer.get());
    // NaN needs its own handling, because its comparisons are false and an ordinary clamp would
    // let it through.
    for (auto [given, kept] : std::vector<std::pair<float, float>>{{1.5f, 1}, {-1, 0}, {std::nanf(""), 0}, {0.3f, 0.3f}}) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.Volume(), kept) << given;
    }
}

TEST_F(AudioMixerTest, ChangingTheClipStopsTheChannelAndTheSourceClosesItsChannel) {
    // Kept outside the block so that the channel can be checked once the source is destroyed.
    platform::AudioChannel channel;
    {
        AudioSource source(backend, mixer.get());
        channel = source.Channel();
        source.SetClip(std::make_shared<ToneClip>());
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        // Taking the clip away must also stop the channel, or the old sound would go on.
        source.SetClip(nullptr);
        EXPECT_FALSE(source.IsPlaying());
        source.Play();  // nothing to play
        EXPECT_FALSE(backend.playing[channel]);
    }
    EXPECT_FALSE(backend.open[channel]);
}

TEST_F(AudioMixerTest, SourcesOutlivingTheMixerPlayAtTheirOwnVolume) {
    AudioSource source(backend, mixer.get());
    source.SetOutputGroup("Music");
    mixer->SetFloat("MusicVolume", -80);
    // The source still holds a route into the mixer here. Afterwards it must neither use the dead
    // mixer nor keep the -80 dB of its group, so 0.7 is heard as 0.7.
    mixer.reset();
    source.SetVolume(0.7f);
    EXPECT_FLOAT_EQ(source.HeardVolume(), 0.7f);
}

}  // namespace
