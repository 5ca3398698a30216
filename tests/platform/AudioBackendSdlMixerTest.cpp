/*
 * Tests the SDL_mixer sound backend against SDL's dummy driver, and the silent backend that takes
 * its place when no device opens. The fixture opens the backend, writes small files to a scratch
 * folder and collects both the log lines and the channels reported through ClipFinished. The tests
 * load clips, play them on channels and look at which channels are playing. Pump runs before the
 * list of ends is checked, so that a pending report would show up. Two tests also fix the
 * ownership between channel, clip and backend by releasing them in a chosen order.
 */
#include "platform/AudioBackendSdlMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>

#include "platform/EngineLog.h"
#include "support/ScratchFolder.h"

namespace {

using platform::AudioBackendSdlMixer;

// A PCM WAV of silence: 16-bit stereo at 44.1 kHz.
void WriteWav(const std::filesystem::path& file, double seconds) {
    // For 0.5 seconds this gives 22050 frames of 4 bytes, 88200 bytes of samples after a 44-byte
    // header. The RIFF size leaves out the first 8 bytes, hence 36 plus the data. Numbers are
    // written in the machine's own byte order, which matches the format on little-endian machines.
    const std::uint32_t rate = 44100, channels = 2, bytesPerSample = 2;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * channels * bytesPerSample;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bytesPerSample);
    u16(channels * bytesPerSample);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioBackendSdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads the driver variable when audio is opened, so it has to be set before this
        // call.
        backend = AudioBackendSdlMixer::Open(&log);
        WriteWav(folder.Path() / "half.wav", 0.5);
        std::ofstream(folder.Path() / "broken.ogg") << "not a sound";
        finished = backend->ClipFinished.Subscribe([this](platform::AudioChannel c) { ends.push_back(c); });
    }
    std::vector<std::string> lines;
    platform::EngineLog log{[this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); }};
    testing_support::ScratchFolder folder{"audio"};
    std::unique_ptr<platform::IAudioBackend> backend;
    std::vector<platform::AudioChannel> ends;
    // Declared last and so destroyed first; the backend in turn goes before the log it was given.
    platform::Subscription finished;
};

TEST_F(AudioBackendSdlMixerTest, TheDummyDriverOpensARealDevice) {
    EXPECT_FALSE(backend->IsSilent());
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioBackendSdlMixerTest, WhenNoDeviceCanBeOpenedASilentBackendIsUsedAndLoggedOnce) {
    auto second = AudioBackendSdlMixer::Open(&log);  // the one device is taken
    EXPECT_TRUE(second->IsSilent());
    EXPECT_THAT(lines, ::testing::ElementsAre(::testing::HasSubstr("sounds are silent")));
    // The failed attempt must leave the first backend's device open.
    EXPECT_FALSE(backend->IsSilent());
}

TEST_F(AudioBackendSdlMixerTest, ClipsLoadWithTheirLengthAndMissingOrBrokenFilesGiveNone) {
    auto clip = backend->LoadClip(folder.Path() / "half.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    // A missing file and a folder give null without a log line; a file that exists but cannot be
    // decoded is logged too.
    EXPECT_EQ(backend->LoadClip(folder.Path() / "none.wav"), nullptr);
    EXPECT_EQ(backend->LoadClip(folder.Path() / "broken.ogg"), nullptr);
    EXPECT_EQ(backend->LoadClip(folder.Path()), nullptr);
    EXPECT_EQ(lines.size(), 1u);  // the broken file only
}

TEST_F(AudioBackendSdlMixerTest, EachPlayerGetsItsOwnChannelAndClosedChannelsAreReused) {
    auto a = backend->OpenChannel();
    auto b = backend->OpenChannel();
    std::vector<platform::AudioChannel> many;
    for (int i = 0; i < 12; ++i) many.push_back(backend->OpenChannel());  // beyond SDL_mixer's default eight
    EXPECT_NE(a, b);
    auto clip = backend->LoadClip(folder.Path() / "half.wav");
    EXPECT_TRUE(backend->Play(many.back(), clip, 1.0f, false));
    EXPECT_TRUE(backend->IsPlaying(many.back()));
    backend->CloseChannel(b);
    EXPECT_FALSE(backend->IsPlaying(b));
    // The closed number is handed out again instead of a fifteenth one.
    EXPECT_EQ(backend->OpenChannel(), b);
}

TEST_F(AudioBackendSdlMixerTest, StoppedAndReplacedClipsAreNeverReportedAsFinished) {
    auto channel = backend->OpenChannel();
    auto clip = backend->LoadClip(folder.Path() / "half.wav");
    ASSERT_TRUE(backend->Play(channel, clip, 0.5f, false));
    ASSERT_TRUE(backend->Play(channel, clip, 0.5f, true));  // replaces the first
    EXPECT_TRUE(backend->IsPlaying(channel));
    backend->Stop(channel);
    EXPECT_FALSE(backend->IsPlaying(channel));
    backend->Pump();
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(backend->Play(channel, nullptr, 1.0f, false));
    EXPECT_FALSE(backend->Play(99, clip, 1.0f, false));
}

TEST_F(AudioBackendSdlMixerTest, APlayingChannelKeepsItsClipAndAClipMayOutliveTheBackend) {
    auto channel = backend->OpenChannel();
    auto clip = backend->LoadClip(folder.Path() / "half.wav");
    // The weak pointer shows who owns the clip: once the test drops its own pointer the playing
    // channel keeps it alive, and destroying the backend lets it go.
    std::weak_ptr<platform::AudioClip> weak = clip;
    backend->Play(channel, clip, 1.0f, true);
    clip.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(backend->IsPlaying(channel));
    auto held = backend->LoadClip(folder.Path() / "half.wav");
    backend.reset();
    EXPECT_TRUE(weak.expired());
    held.reset();  // freed after the device closed: must not touch the mixer
}

TEST_F(AudioBackendSdlMixerTest, LongFilesPlayAsOneStreamBesideTheChunksAndAReplacedStreamNeverReportsAnEnd) {
    WriteWav(folder.Path() / "long.wav", 2.0);
    // Two seconds come to 352844 bytes. Below kStreamFromBytes the clip would not be streamed, and
    // the checks that follow would say nothing about the shared stream.
    ASSERT_GE(std::filesystem::file_size(folder.Path() / "long.wav"), AudioBackendSdlMixer::kStreamFromBytes);
    auto music = backend->LoadClip(folder.Path() / "long.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 2.0, 0.01);
    auto a = backend->OpenChannel(), b = backend->OpenChannel(), c = backend->OpenChannel();
    ASSERT_TRUE(backend->Play(a, music, 1.0f, true));
    EXPECT_TRUE(backend->IsPlaying(a));
    ASSERT_TRUE(backend->Play(c, backend->LoadClip(folder.Path() / "half.wav"), 1.0f, true));
    // The channels share one stream, so starting it on b ends a's playback while the chunk on c
    // plays on. A later Stop on a must not halt the stream that b now holds.
    ASSERT_TRUE(backend->Play(b, music, 0.5f, false));  // takes the stream from a
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    EXPECT_TRUE(backend->IsPlaying(c));
    backend->SetVolume(a, 0.0f);  // no longer a's: leaves b's sound as it is
    backend->Stop(a);
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->Stop(b);
    EXPECT_FALSE(backend->IsPlaying(b));
    EXPECT_TRUE(backend->IsPlaying(c));
    backend->Pump();
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(backend->Play(a, music, 1.0f, true));
    backend.reset();
    music.reset();  // freed after the device closed: must not touch the mixer
}

// The silent backend asks whether the file exists but not what is in it, so a one-letter file
// gives a clip. IsPlaying is false right after Play, and the first Pump reports the end of the
// plain clip; the second shows that it is reported once.
TEST(SilentAudioBackendTest, ClipsOfExistingFilesEndAtTheNextPumpUnlessLoopedOrStopped) {
    testing_support::ScratchFolder folder{"silent"};
    std::ofstream(folder.Path() / "a.ogg") << "x";
    platform::SilentAudioBackend backend;
    std::vector<platform::AudioChannel> ends;
    auto token = backend.ClipFinished.Subscribe([&](platform::AudioChannel c) { ends.push_back(c); });
    EXPECT_TRUE(backend.IsSilent());
    EXPECT_EQ(backend.LoadClip(folder.Path() / "b.ogg"), nullptr);
    auto clip = backend.LoadClip(folder.Path() / "a.ogg");
    ASSERT_NE(clip, nullptr);
    auto once = backend.OpenChannel(), looped = backend.OpenChannel(), stopped = backend.OpenChannel();
    backend.Play(once, clip, 1, false);
    backend.Play(looped, clip, 1, true);
    backend.Play(stopped, clip, 1, false);
    backend.Stop(stopped);
    EXPECT_FALSE(backend.IsPlaying(once));
    backend.Pump();
    backend.Pump();
    EXPECT_THAT(ends, ::testing::ElementsAre(once));
}

}  // namespace
