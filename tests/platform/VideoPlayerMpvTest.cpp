// The libmpv player against real files: a sample episode from disk and from a content server on 127.0.0.1,
// following the app's clock as the scripts do, and once on its own clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/AudioBackendSdlMixer.h"
#include "platform/AudioMixer.h"
#include "platform/Camera.h"
#include "platform/RenderSystem.h"
#include "platform/Texture.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "platform/EngineLog.h"
#include "platform/GameObject.h"
#include "platform/LoopWake.h"
#include "platform/VideoPlayerMpv.h"
#include "support/TestContentServer.h"

namespace {

namespace fs = std::filesystem;

// 854x480, 25 frames a second, 3 s: green (the first season's colour) with its title and number drawn
// large and a moving test pattern in the lower right corner.
fs::path SampleEpisode() { return fs::path(APP_SAMPLE_CONTENT) / "wendle/cgi-bin/en/s1/Series_480p/en_s1_e01.mp4"; }

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares channel by channel on the 0 to 255 scale, after rounding. With the default tolerance an
// expected 62 accepts 48 to 76, which leaves room for what video coding does to a colour.
bool Near(platform::Color c, int r, int g, int b, int tolerance = 14) {
    auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(channel(c.r) - r) <= tolerance && std::abs(channel(c.g) - g) <= tolerance && std::abs(channel(c.b) - b) <= tolerance;
}

// A headless 320x180 window whose camera shows the player over the whole frame.
class MpvPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, so `player` is not used while it is still null.
        if (!fs::exists(SampleEpisode())) GTEST_SKIP() << "the sample content has not been generated";
        auto opened = platform::Window::Open({.width = 320, .height = 180, .headless = true});
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        renderer = std::make_unique<platform::RenderSystem>(*window, nullptr, nullptr);
        window->Attach(world);
        // The player gets its options, log and mixer from this container. Tests that change
        // `options` do so before calling MakePlayer, as the player is injected there.
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(options);
            c.BindInstance(log);
            c.BindInstance(mixer);
        });
        world.RegisterScene("Player", [](platform::Scene&) {});
        (void)world.LoadScene("Player");
        world.ProcessPendingSceneLoad();
        world.CreateObject("Camera").AddComponent<platform::Camera>().GetTransform().SetLocalPosition({0, 0, -10});
        // Only errors are collected. The token is kept in a member so that the subscription lasts
        // as long as the test.
        logToken = log.OnMessage.Subscribe([this](platform::LogLevel level, const std::string& line) {
            if (level == platform::LogLevel::Error) errors.push_back(line);
        });
        MakePlayer();
    }
    void MakePlayer() {
        auto& object = world.CreateObject("Video");
        // Added asleep, then injected, then woken: the order makes sure the player has its
        // options, log and mixer by the time it wakes.
        player = &object.AddComponentDormant<platform::VideoPlayerMpv>();
        player->Inject(world.ProjectContainer());
        object.WakeComponent(*player);
        // The same 16 to 9 shape as the window, so that the picture can fill the frame.
        player->SetSize({12.8f, 7.2f});
    }

    // Returns the picture of the last frame run, or null for a count of 0. The capture is taken
    // after the drawing and before the frame is ended.
    std::shared_ptr<platform::Texture> Frames(int count) {
        std::shared_ptr<platform::Texture> last;
        for (int i = 0; i < count; ++i) {
            world.Update(1.0 / 60.0);
            renderer->Render(world);
            last = window->CaptureFrame();
            world.EndFrame();
        }
        return last;
    }
    // App seconds, drawn frame by frame.
    std::shared_ptr<platform::Texture> RunFor(double seconds) { return Frames(static_cast<int>(std::lround(seconds * 60))); }

    // The plain background at the left edge, halfway down, and a point inside the moving pattern.
    static platform::Color Background(const platform::Texture& frame) { return frame.PixelAt(frame.Width() * 6 / 100, frame.Height() / 2); }
    // Pixels of the moving pattern's corner that differ between two frames.
    static int PatternChanges(const platform::Texture& a, const platform::Texture& b) {
        // The box spans 72 to 96 percent of the width and 70 to 94 percent of the height. In a
        // 320x180 frame that is x 230 to 306 and y 126 to 168, or 3311 pixels. Both frames must
        // have the same size, as one set of coordinates is used for both.
        int changed = 0;
        for (int y = a.Height() * 70 / 100; y < a.Height() * 94 / 100; ++y)
            for (int x = a.Width() * 72 / 100; x < a.Width() * 96 / 100; ++x)
                changed += Near(a.PixelAt(x, y), platform::Color::ChannelByte(b.PixelAt(x, y).r), platform::Color::ChannelByte(b.PixelAt(x, y).g),
                                platform::Color::ChannelByte(b.PixelAt(x, y).b), 30)
                               ? 0
                               : 1;
        return changed;
    }

    // Declared first, so the player (in the world) lets go of its connection before the server stops.
    std::unique_ptr<testing_support::TestContentServer> server;
    // Following the app's clock ties video time to the frames a test runs, so results do not
    // depend on how fast the machine is.
    platform::VideoPlayerOptions options{.headless = true, .followAppClock = true};
    platform::EngineLog log{platform::EngineLog::Sink{}};
    // Stands before the mixer, which is built on it and so must be destroyed first.
    platform::SilentAudioBackend audio;
    platform::AudioMixer mixer{audio};
    std::vector<std::string> errors;
    platform::Subscription logToken;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    platform::World world;
    // Not owned: the object in the world holds the player, and this pointer is stale once that
    // object is destroyed, until MakePlayer sets it again.
    platform::VideoPlayerMpv* player = nullptr;
};

TEST_F(MpvPlayerTest, LocalFileOpensPausedThenPlaysWithTheAppClockToItsEnd) {
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    // Following the app's clock, opening waits for the first picture.
    ASSERT_TRUE(player->CanPlay());
    EXPECT_TRUE(player->IsLocal());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(player->DurationMs(), 3000, 1);
    EXPECT_FLOAT_EQ(player->BufferingProgress(), 1.0f);

    // Half a second goes by without Play. The first picture must be up while the time stays at 0.
    auto first = RunFor(0.5);
    ASSERT_TRUE(player->HasPicture());
    EXPECT_EQ(player->CurrentTimeMs(), 0) << "auto-start is off: the episode waits for Play";
    EXPECT_TRUE(Near(Background(*first), 0x3E, 0x9B, 0x4F));

    player->Play();
    auto playing = RunFor(1.0);
    EXPECT_TRUE(player->IsPlaying());
    // One second of app time is one second of video, to the frame.
    EXPECT_NEAR(player->CurrentTimeMs(), 1000, 41);
    EXPECT_GT(PatternChanges(*first, *playing), 100) << "the picture moves on";
    EXPECT_FALSE(player->IsFinished());

    // With the second already played this makes 3.5 seconds of a 3 second episode, so the end is
    // passed with room to spare. The time must then stop at the duration and not run on.
    RunFor(2.5);
    EXPECT_TRUE(player->IsFinished());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentTimeMs(), player->DurationMs());
    EXPECT_TRUE(errors.empty());
}

TEST_F(MpvPlayerTest, PauseHoldsThePictureAndSeekAndRewindMoveIt) {
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    player->Play();
    RunFor(0.6);
    player->Pause();
    // The second call must leave the player paused and not switch it back on.
    player->Pause();
    const double held = player->CurrentTimeMs();
    RunFor(1.0);
    EXPECT_EQ(player->CurrentTimeMs(), held);
    EXPECT_FALSE(player->IsPlaying());

    player->Seek(2000);
    RunFor(0.1);
    // At 25 frames a second a picture lasts 40 ms, so 41 allows the position to be off by one
    // picture.
    EXPECT_NEAR(player->CurrentTimeMs(), 2000, 41);
    EXPECT_FALSE(player->IsPlaying()) << "a seek keeps the pause";

    player->Play();
    // From 2000 ms only one second is left, so 1.5 seconds reach the end.
    RunFor(1.5);
    ASSERT_TRUE(player->IsFinished());
    // Back to the start from the end; playing again on Play.
    player->Rewind();
    EXPECT_FALSE(player->IsFinished());
    // Read without running a frame: the rewind must show in the time and in IsFinished at once.
    EXPECT_EQ(player->CurrentTimeMs(), 0);
    player->Play();
    RunFor(0.5);
    EXPECT_NEAR(player->CurrentTimeMs(), 500, 41);
}

TEST_F(MpvPlayerTest, StreamFromTheServerBuffersWholeAndPlaysToItsEnd) {
    server = std::make_unique<testing_support::TestContentServer>();
    ASSERT_TRUE(server->IsRunning());
    // The server gets a copy of the sample under the path that is then asked for, so this differs
    // from the local test only in where the bytes come from.
    server->WriteFile("wendle/cgi-bin/en/s1/Series_480p/en_s1_e01.mp4", ReadAll(SampleEpisode()));
    player->Open(server->Url("/wendle/cgi-bin/en/s1/Series_480p/en_s1_e01.mp4"), platform::VideoSource::Address);
    ASSERT_TRUE(player->CanPlay());
    EXPECT_FALSE(player->IsLocal());
    player->Play();
    auto frame = RunFor(1.0);
    EXPECT_TRUE(Near(Background(*frame), 0x3E, 0x9B, 0x4F));
    // One second into playing, the whole file has already been fetched: buffering runs ahead of
    // the picture.
    EXPECT_FLOAT_EQ(player->BufferingProgress(), 1.0f);
    RunFor(2.5);
    EXPECT_TRUE(player->IsFinished());
}

TEST_F(MpvPlayerTest, StreamCutShortPlaysWhatCameAndIsNotFinished) {
    server = std::make_unique<testing_support::TestContentServer>();
    ASSERT_TRUE(server->IsRunning());
    const std::string bytes = ReadAll(SampleEpisode());
    server->WriteFile("wendle/cgi-bin/cut.mp4", bytes);
    // The index and about the first half of the pictures arrive; the answer ends there.
    server->ChangeFaults([&bytes](content_server::ContentServerFaults& f) { f.contentLengthDelta = -static_cast<std::int64_t>(bytes.size() / 2); });
    player->Open(server->Url("/wendle/cgi-bin/cut.mp4"), platform::VideoSource::Address);
    ASSERT_TRUE(player->CanPlay());
    player->Play();
    // Longer than the whole episode, so a player that took the cut for a normal end would have
    // reported it by now.
    RunFor(4.0);
    EXPECT_FALSE(player->IsFinished());
    EXPECT_FALSE(player->IsPlaying());
    // Wide limits, because half of the bytes need not hold exactly half of the pictures. They only
    // rule out that nothing or everything was played.
    EXPECT_LT(player->CurrentTimeMs(), 2500);
    EXPECT_GT(player->CurrentTimeMs(), 500);
    EXPECT_LT(player->BufferingProgress(), 0.9f);
    EXPECT_GT(player->BufferingProgress(), 0.1f);
}

TEST_F(MpvPlayerTest, MissingFileFailsAndNeverPlays) {
    player->Open((fs::temp_directory_path() / "no-such-episode.mp4").string(), platform::VideoSource::LocalFile);
    RunFor(0.5);
    EXPECT_TRUE(player->HasFailed());
    EXPECT_FALSE(player->CanPlay());
    // Play after a failure must be harmless and must not leave the player claiming to play.
    player->Play();
    RunFor(0.5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->DurationMs(), 0);
    ASSERT_FALSE(errors.empty());
    // The error has to name the file, so that a reader of the log can tell which one is missing.
    EXPECT_NE(errors.front().find("no-such-episode.mp4"), std::string::npos);
}

TEST_F(MpvPlayerTest, OnItsOwnClockTheVideoRunsInRealTime) {
    player->GetGameObject().Destroy();
    // Set before MakePlayer, because the player made in SetUp was given the other clock.
    options.followAppClock = false;
    MakePlayer();
    player->SetAutoStart(true);
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    EXPECT_FALSE(player->CanPlay()) << "on its own clock, opening does not wait";
    // Opening takes an unknown amount of real time here, so the loop waits for 200 ms of video and
    // gives up after 5 seconds instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player->CurrentTimeMs() < 200 && std::chrono::steady_clock::now() < deadline) {
        // Frames are still needed for the player to take in news and draw, but the video's time no
        // longer comes from their length.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(player->CanPlay());
    EXPECT_TRUE(player->IsPlaying()) << "auto-start plays as soon as it can";
    EXPECT_GE(player->CurrentTimeMs(), 200);
    EXPECT_TRUE(player->HasPicture());
}

// On its own clock, the loop's sleep before the next frame is cut short while the source opens (so its first
// picture is shown as soon as mpv has it), and keeps its length once the picture is up.
TEST_F(MpvPlayerTest, OpeningWakesTheLoopUntilTheFirstPictureIsShown) {
    player->GetGameObject().Destroy();
    // Lets the destroyed player go before the new one is made, so that wakes can only come from
    // the new one.
    Frames(1);
    platform::LoopWake wake;
    options.followAppClock = false;
    options.wake = &wake;
    MakePlayer();
    // SleepUntil returns true when it is woken early and false when it sleeps to its deadline. The
    // ten seconds are therefore waited out only when a wake is missing.
    EXPECT_TRUE(wake.SleepUntil(platform::LoopWake::Clock::now() + std::chrono::seconds(10))) << "a new player wakes the loop";
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    int sleptOut = 0;
    // Limited to 200 frames, so a source that never opens ends in the assertion below and not in
    // an endless loop.
    for (int frame = 0; frame < 200 && !(player->CanPlay() && player->HasPicture()); ++frame) {
        Frames(1);
        // Asked again after the frame, which may have brought the picture up. From then on no wake
        // is owed, and sleeping would wrongly count as a missing one.
        if (!(player->CanPlay() && player->HasPicture()) && !wake.SleepUntil(platform::LoopWake::Clock::now() + std::chrono::seconds(10)))
            ++sleptOut;
    }
    ASSERT_TRUE(player->CanPlay() && player->HasPicture());
    EXPECT_EQ(sleptOut, 0) << "every sleep of the opening ends with news from mpv";

    player->Play();
    // Starting to play may leave a wake pending. Twice over, a few frames are run and a sleep that
    // is already due uses up what is waiting, so that the 200 ms sleep below measures steady
    // playing only.
    Frames(3);
    (void)wake.SleepUntil(platform::LoopWake::Clock::now());
    Frames(3);
    (void)wake.SleepUntil(platform::LoopWake::Clock::now());
    EXPECT_FALSE(wake.SleepUntil(platform::LoopWake::Clock::now() + std::chrono::milliseconds(200))) << "playing, the loop keeps its pace";
    EXPECT_TRUE(player->IsPlaying());
}

// mpv plays the sound itself: muting the game must reach it.
TEST_F(MpvPlayerTest, TheEpisodeFollowsTheGamesMasterVolume) {
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    player->Play();
    RunFor(0.1);
    // The mixer counts from 0 to 1 and the player from 0 to 100, so a full master volume reads
    // 100.
    EXPECT_DOUBLE_EQ(player->OutputVolume(), 100);
    mixer.SetMasterVolume(0);
    // The new volume is looked for after a few frames, not straight after the setter.
    RunFor(0.1);
    EXPECT_DOUBLE_EQ(player->OutputVolume(), 0);
    mixer.SetMasterVolume(1);
    RunFor(0.1);
    EXPECT_DOUBLE_EQ(player->OutputVolume(), 100);

    mixer.SetMasterVolume(0);
    player->GetGameObject().Destroy();
    Frames(1);
    MakePlayer();
    // No frame has run since the player was made, so it must have taken the mixer's volume while
    // being set up, before it could sound at full volume.
    EXPECT_DOUBLE_EQ(player->OutputVolume(), 0) << "a player made while the game is muted starts muted";
}

TEST_F(MpvPlayerTest, DestroyedPlayerIsGoneAtTheEndOfTheFrame) {
    player->Open(SampleEpisode().string(), platform::VideoSource::LocalFile);
    player->Play();
    RunFor(0.3);
    // The handle can be asked after the player is gone, which the raw `player` pointer cannot.
    auto handle = platform::Component::MakeHandle(*player);
    player->GetGameObject().Destroy();
    // Destroying takes effect when a frame ends, so frames must run before the handle turns empty.
    // The video is still playing at that moment, which makes this the harder case to take down.
    Frames(2);
    EXPECT_FALSE(handle);
}

}  // namespace
