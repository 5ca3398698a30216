// The player scene's start with a fake video player: which episode, which source, and when it plays.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/AppSettings.h"
#include "platform/Transform.h"
#include "video/PlayerTestWorld.h"
#include "video/Season.h"
#include "video/Series.h"
#include "video/VideoManager.h"

namespace {

using player_testing::PlayerTestWorld;
using platform::VideoSource;

// The driver's frame length in seconds. Playback can only begin on a frame, so the timing test
// below accepts an error of one and a half frames.
constexpr double kFrame = testing_support::FrameDriver::kFrame;

// A cached file counts only at exactly its expected length: 479 and 481 bytes both fall back to
// the address, the same as no file. Each row builds its own world, so a file written for one row
// can't decide the next.
TEST(PlayerStart, PlaysACompleteFileOtherwiseStreams) {
    struct Row {
        const char* name;
        std::optional<std::size_t> fileBytes;  // the episode expects 480 at this screen size
        VideoSource expected;
    };
    const Row rows[] = {
        {"no file", std::nullopt, VideoSource::Address},
        {"a byte short", 479, VideoSource::Address},
        {"exact", 480, VideoSource::LocalFile},
        {"a byte long", 481, VideoSource::Address},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerTestWorld w;
        // Written before Open, because the source is chosen while the scene starts. An empty
        // optional writes nothing, which is not the same case as a file of zero bytes.
        if (row.fileBytes) w.WriteEpisodeFile("en_s1_e2.mp4", *row.fileBytes);
        w.Open("en_s1_e2.mp4");
        ASSERT_EQ(w.Scene(), "VideoPlayer");
        ASSERT_TRUE(w.Init().Source());
        EXPECT_EQ(w.Init().Source()->kind, row.expected);
        const std::string expected = row.expected == VideoSource::LocalFile
                                         ? (w.p.Data() / "en" / "s1" / "Series_480p" / "en_s1_e2.mp4").string()
                                         : "http://127.0.0.1:8181/wendle/cgi-bin/en/s1/Series_480p/en_s1_e2.mp4";
        // The fake adds an entry for every opening, so a size of one also rules out opening the
        // address first and the file afterwards.
        ASSERT_EQ(w.Player().opened.size(), 1u);
        EXPECT_EQ(w.Player().opened[0], expected);
        EXPECT_EQ(w.Player().IsLocal(), row.expected == VideoSource::LocalFile);
        // Both stay off because the scene itself decides when playback begins; the next test
        // measures that moment.
        EXPECT_FALSE(w.Player().AutoStart());
        EXPECT_FALSE(w.Player().AutoOpen());
    }
}

// Playback waits for two things in turn: a test that finds the video ready, then 0.1 s and the 1 s
// title animation. A video ready at 1.6 s is noticed at 1.75 s, so it plays at 1.75 + 0.1 + 1 =
// 2.85 s.
TEST(PlayerStart, StartsBehindTheTitleOnceTheVideoCanPlay) {
    struct Row {
        const char* name;
        double canPlayAfter;
        double playsAt;  // after the scene started; below 0: never
    };
    const Row rows[] = {
        {"at once", 0, 2.1},        // first test at 1 s, 0.1 s, then the 1 s title animation
        {"at 1.6 s", 1.6, 2.85},    // noticed by the test at 1.75 s
        {"never", -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerTestWorld w;
        w.nextVideo.canPlayAfter = row.canPlayAfter;
        // Long enough not to end within the 10 s run. With the default 3 s, a video started at 2.1
        // s would finish at 5.1 s.
        w.nextVideo.durationMs = 60'000;
        w.Open("en_s1_e1.mp4");
        const double start = w.Player().openedAt;
        ASSERT_GE(start, 0);
        EXPECT_TRUE(w.Shown("Loading/Icon"));
        EXPECT_TRUE(w.Shown("Loading/Background"));
        EXPECT_EQ(w.Object("Loading/Title").GetComponent<platform::TextLabel>()->Text(), "Name of en_s1_e1.mp4");
        w.frames.RunUntil(start + 10);
        if (row.playsAt < 0) {
            EXPECT_LT(w.Player().firstPlayAt, 0);
            EXPECT_TRUE(w.Shown("Loading/Icon")) << "the loading look stays";
            EXPECT_TRUE(w.Shown("Loading/Icon/Spinner"));
            // The way back still works.
            w.Navigator().VideoBack();
            w.frames.Frames(2);
            EXPECT_EQ(w.Scene(), "MainMenu");
            continue;
        }
        EXPECT_NEAR(w.Player().firstPlayAt - start, row.playsAt, 1.5 * kFrame);
        EXPECT_FALSE(w.Shown("Loading/Icon"));
        EXPECT_FALSE(w.Shown("Loading/Background"));
        EXPECT_FALSE(w.Object("Loading/Caption").ActiveSelf());
        // The title flew off and now shows and hides with the controls.
        auto* title = w.p.project.world.Find("Controls/Title");
        // The scene is built with the title under Loading, so finding it under Controls proves
        // that it has moved to a new parent.
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->GetComponent<platform::TextLabel>()->GetColor().a, 1.0f);
    }
}

// The ru pack is listed first, so a plain first match for the shared id would give season r1.
// Expecting e1 shows that the current language goes before catalogue order.
TEST(PlayerStart, FindsTheEpisodeInTheCurrentLanguagesPackOrFallsBack) {
    using video_testing::Episode;
    using video_testing::Pack;
    using video_testing::SeasonOf;
    // The same id in two packs: the current language's pack holds the one that plays.
    auto catalogue = nlohmann::json::array({Pack("ru", {SeasonOf("r1", {Episode("shared.mp4"), Episode("ru_only.mp4")})}),
                                            Pack("en", {SeasonOf("e1", {Episode("en_first.mp4"), Episode("shared.mp4")})})});
    {
        PlayerTestWorld w(PlayerTestWorld::StartOrder::InitFirst, catalogue);
        w.Open("shared.mp4");
        EXPECT_EQ(w.Init().GetSeries()->Season->DirName, "e1");
        EXPECT_EQ(w.Player().opened.at(0), "http://127.0.0.1:8181/wendle/cgi-bin/en/e1/Series_480p/shared.mp4");
    }
    {
        // Another pack's episode (a search result) plays from its own pack.
        PlayerTestWorld w(PlayerTestWorld::StartOrder::InitFirst, catalogue);
        w.Open("ru_only.mp4");
        EXPECT_EQ(w.Init().GetSeries()->ID, "ru_only.mp4");
        EXPECT_EQ(w.Player().opened.at(0), "http://127.0.0.1:8181/wendle/cgi-bin/ru/r1/Series_480p/ru_only.mp4");
    }
    {
        // An id nowhere in the catalogue: its first episode.
        PlayerTestWorld w(PlayerTestWorld::StartOrder::InitFirst, catalogue);
        w.Open("gone.mp4");
        // The fallback is the first episode of the whole catalogue, shared.mp4 in r1, and not
        // en_first.mp4, the first of the current language.
        EXPECT_EQ(w.Init().GetSeries()->ID, "shared.mp4");
        EXPECT_EQ(w.Init().GetSeries()->Season->DirName, "r1");
    }
    {
        // Nothing to play at all: back to the menu.
        PlayerTestWorld w(PlayerTestWorld::StartOrder::InitFirst, nlohmann::json::array());
        w.Open("gone.mp4");
        // Open's two frames bring up the player scene; two more let the change back to the menu
        // load and start.
        w.frames.Frames(2);
        EXPECT_EQ(w.Scene(), "MainMenu");
    }
}

TEST(PlayerStart, HoldsTheScreenOnAndHandsTheEpisodeToTheControls) {
    PlayerTestWorld w;
    // Starts from the other value, so that kNeverSleep afterwards can only come from the scene's
    // start.
    w.p.project.settings.sleepTimeout = platform::AppSettings::kSystemSleep;
    w.p.Manager().AddLikeVideo(*w.Episode("en_s1_e3.mp4"));
    w.Open("en_s1_e3.mp4");
    EXPECT_EQ(w.p.project.settings.sleepTimeout, platform::AppSettings::kNeverSleep);
    ASSERT_TRUE(w.Navigator().GetSeries());
    EXPECT_EQ(w.Navigator().GetSeries()->ID, "en_s1_e3.mp4");
    // Asks for the button's own flag, since its parent Controls is still hidden and Shown would be
    // false for both buttons.
    EXPECT_FALSE(w.Object("Controls/Like").ActiveSelf());
    EXPECT_TRUE(w.Object("Controls/Unlike").ActiveSelf());
    EXPECT_FALSE(w.Shown("Controls")) << "the controls wait for a tap";
}

}  // namespace
