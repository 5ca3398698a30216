// The player's controls and continuation with a fake video player on the virtual clock: hiding and showing,
// the next episode of each playlist, exits and the rate popup, the internet watcher, seeking, the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/Transform.h"
#include "platform/TweenShortcuts.h"
#include "video/PlayerTestWorld.h"
#include "video/Series.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace {

using framework::ModalResult;
using framework::PopupId;
using player_testing::PlayerTestWorld;
using video::SeasonId;
using video::VideoPlayerNavigator;

// Tests add one or two frames to a due time, because an event due exactly on a tick has to be
// given the frame that runs it before its effect is checked.
constexpr double kFrame = testing_support::FrameDriver::kFrame;

// One episode with the given next-button time ("" leaves it out).
nlohmann::json OneEpisode(const std::string& nextButtonPush) {
    // A one-episode catalogue leaves no other episode to mix in, so the controls depend on this
    // single next-button time alone. Erasing the key, instead of storing a blank value, exercises
    // the case of an episode that has no such time.
    auto e = video_testing::Episode("en_s1_e1.mp4");
    if (nextButtonPush.empty())
        e.erase("NextButtonPush");
    else
        e["NextButtonPush"] = nextButtonPush;
    return nlohmann::json::array({video_testing::Pack("en", {video_testing::SeasonOf("s1", {e})})});
}

// A plain class and not a gtest fixture, so a test can build a new one for every row or scope of a
// loop. Each one has its own world, so preferences, files and likes of one row cannot leak into
// the next. Times in the tests are seconds after the player scene opened, measured from `start`.
class PlayerFixture {
public:
    // The start order decides whether the scene's start or the controls run first. The catalogue
    // is taken by value and moved on, so a test can hand over a temporary.
    explicit PlayerFixture(PlayerTestWorld::StartOrder order = PlayerTestWorld::StartOrder::InitFirst,
                           nlohmann::json catalogue = PlayerTestWorld::Catalogue())
        : w(order, std::move(catalogue)) {}

    // Opens the episode and runs until it plays (2.1 s after the scene's start).
    void StartPlaying(const std::string& id, SeasonId playlist = SeasonId::Season0) {
        // `start` has to be taken from the newly opened player before At() is used, since At()
        // adds it to every time. Opening another episode later leaves `start` at the old scene
        // until the test sets it again.
        w.Open(id, playlist);
        start = w.Player().openedAt;
        At(2.1 + kFrame);
        // A failed ASSERT in a helper returns from the helper only. The calling test goes on, so
        // its later failures may just follow from this one.
        ASSERT_TRUE(w.Player().IsPlaying());
    }
    // Runs until `seconds` after the scene's start.
    void At(double seconds) { w.frames.RunUntil(start + seconds); }
    // The inverse of At(): At(SceneTime() + 6.0) runs six more seconds from wherever the test
    // stands.
    [[nodiscard]] double SceneTime() const { return w.frames.Now() - start; }

    // The number of exits from the player so far, read from the stored preferences. It therefore
    // lives on when the scene changes.
    int Cycle() { return w.Preferences().GetInt(VideoPlayerNavigator::kVideoCycleKey); }
    bool PopupShown(PopupId id) {
        // The order of the conditions matters: the popups are asked only while the player scene is
        // loaded, and the last popup's id only while one is open. A popup id left from an earlier
        // question therefore does not count as shown.
        return w.Scene() == "VideoPlayer" && w.Popups().IsAnyPopupsOpened() && w.Popups().LastPopupId() == id;
    }
    // What an answer button of a modal popup does.
    void Answer(ModalResult result) {
        // The result is set before the popup closes, so whatever reacts to the closing already
        // finds the answer.
        w.GetDialog().SetResult(result);
        w.Popups().ClosePopup();
    }
    // A tap on the progress bar at `fraction` of the screen's width.
    void TapSeekBar(float fraction) {
        auto* seek = w.Object("Controls/Seek").GetComponent<video::SetVideoPosition>();
        // The fraction becomes pixels on a screen 1280 wide: 0.75 gives x = 960. SimulateClick
        // carries no position, so the pointer is put down first, given a frame to register, and
        // lifted only after the click.
        w.inject.PointerDown(fraction * 1280.0f, 700);
        w.frames.Frames(1);
        seek->SimulateClick();
        w.inject.PointerUp(fraction * 1280.0f, 700);
        w.frames.Frames(1);
    }
    // Looks for the text anywhere inside a line, so a prefix or suffix added by the log does not
    // matter.
    bool Contains(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    PlayerTestWorld w;
    // Zero until StartPlaying, or the test itself, sets it to the moment the player opened.
    double start = 0;
};

TEST(PlayerControls, HideFiveSecondsAfterATapUntilTheNextButtonTime) {
    {
        SCOPED_TRACE("next button at 600 s");
        PlayerFixture f(PlayerTestWorld::StartOrder::InitFirst, OneEpisode("600"));
        // 1000 s of video, longer than the 600 s of the next button, so neither the button's time
        // nor the end of the episode disturbs the hiding.
        f.w.nextVideo.durationMs = 1'000'000;
        f.StartPlaying("en_s1_e1.mp4");
        f.At(3.0);
        EXPECT_FALSE(f.w.Shown("Controls"));
        f.w.Navigator().OnTap();
        EXPECT_TRUE(f.w.Shown("Controls"));
        // The tap came at 3.0 s, so hiding is due at 8.0 s. The checks at 7.9 and 8.1 s enclose
        // that moment.
        f.At(7.9);
        EXPECT_TRUE(f.w.Shown("Controls"));
        f.At(8.1);
        EXPECT_FALSE(f.w.Shown("Controls")) << "5 s after the tap while playing";
        // Paused, they stay.
        f.w.Navigator().OnTap();
        f.w.Navigator().VideoPause();
        EXPECT_TRUE(f.w.Object("Controls/Play").ActiveSelf());
        EXPECT_FALSE(f.w.Object("Controls/Pause").ActiveSelf());
        // 7.9 s after the last tap, well past the 5 s after which playing controls would have
        // gone.
        f.At(16.0);
        EXPECT_TRUE(f.w.Shown("Controls"));
        // Play starts the 5 s over.
        f.w.Navigator().VideoPlay();
        // Play was pressed at 16.0 s, which moves the hiding to 21.0 s. The earlier tap at 8.1 s
        // no longer counts.
        f.At(20.9);
        EXPECT_TRUE(f.w.Shown("Controls"));
        f.At(21.1);
        EXPECT_FALSE(f.w.Shown("Controls"));
    }
    {
        SCOPED_TRACE("next button at 2.5 s");
        PlayerFixture f(PlayerTestWorld::StartOrder::InitFirst, OneEpisode("2.5"));
        f.w.nextVideo.durationMs = 60'000;
        f.StartPlaying("en_s1_e1.mp4");
        // The video passes 2.5 s at 4.6 s; the position check at 5.2 s shows the controls for good.
        f.At(5.1);
        // The video is already past 2.5 s here, but nothing happens until a position check sees
        // it. The checks come every 2.6 s: at 2.6, 5.2, 7.8 and 10.4 s.
        EXPECT_FALSE(f.w.Shown("Controls"));
        f.At(5.2 + kFrame);
        EXPECT_TRUE(f.w.Shown("Controls"));
        f.w.Navigator().OnTap();
        EXPECT_TRUE(f.w.Shown("Controls")) << "a tap cannot hide them any more";
        // 6.8 s after the tap, so a hide started by that tap would have shown by now.
        f.At(12.0);
        EXPECT_TRUE(f.w.Shown("Controls"));
    }
    {
        SCOPED_TRACE("no next button time");
        PlayerFixture f(PlayerTestWorld::StartOrder::InitFirst, OneEpisode(""));
        f.w.nextVideo.durationMs = 60'000;
        f.StartPlaying("en_s1_e1.mp4");
        // Without a time there is nothing to wait for, so the first check, at 2.6 s, already shows
        // the controls and keeps them.
        f.At(2.6 + kFrame);
        EXPECT_TRUE(f.w.Shown("Controls")) << "from the first position check";
    }
}

TEST(PlayerControls, NextButtonPulsesAtEveryPositionCheckFromItsTime) {
    PlayerFixture f(PlayerTestWorld::StartOrder::InitFirst, OneEpisode("2.5"));
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    // The pulse is a tween registered on this transform, so its address is the key for asking
    // whether the pulse is running.
    auto& next = f.w.Object("Controls/Next").GetTransform();
    f.At(5.2 + 0.6);
    EXPECT_TRUE(f.w.tweens.IsTweening(&next));
    EXPECT_GT(next.LocalScale().x, 1.0f);
    // A pulse lasts 2.5 s and the checks are 2.6 s apart, which leaves a gap of a tenth. 7.75 s
    // falls into the gap between the pulse begun at 5.2 s and the one begun at 7.8 s, when the
    // button is back at its normal size.
    f.At(5.2 + 2.55);
    EXPECT_FALSE(f.w.tweens.IsTweening(&next)) << "grown and back in 2.5 s";
    EXPECT_FLOAT_EQ(next.LocalScale().x, 1.0f);
    f.At(7.8 + 0.6);
    EXPECT_TRUE(f.w.tweens.IsTweening(&next));
    // Half of the 2.5 s pulse, the turning point where the button is largest.
    f.At(10.4 + 1.25);
    EXPECT_NEAR(next.LocalScale().x, VideoPlayerNavigator::kPulseScale, 0.01f);
}

TEST(PlayerControls, NextEpisodeFollowsThePlaylist) {
    // `playlist` is the list the episode was opened from, and it decides what follows. The same
    // en_s1_e1.mp4 leads to a different episode from the new, the liked and the downloaded list.
    struct Row {
        const char* name;
        SeasonId playlist;
        const char* playing;
        std::function<void(PlayerTestWorld&)> setUp;
        const char* next;  // nullptr: back to the menu
    };
    const Row rows[] = {
        {"new list", SeasonId::NewList, "en_s1_e1.mp4", {}, "en_s2_e5.mp4"},
        {"liked list", SeasonId::LikeList, "en_s1_e1.mp4",
         [](PlayerTestWorld& w) { w.p.Manager().AddLikeVideo(*w.Episode("en_s2_e4.mp4")); }, "en_s2_e4.mp4"},
        {"downloaded list: complete files only", SeasonId::DownloadList, "en_s1_e1.mp4",
         [](PlayerTestWorld& w) {
             // Both files exist, but the one of size 300 is passed over and the one of size 480
             // counts as complete. Merely finding a file is not enough for the downloaded list.
             w.WriteEpisodeFile("en_s1_e2.mp4", 300);
             w.WriteEpisodeFile("en_s1_e3.mp4", 480);
         },
         "en_s1_e3.mp4"},
        {"season: past a cross-promotion entry", SeasonId::Season0, "en_s1_e2.mp4", {}, "en_s1_e3.mp4"},
        {"season: into the next season, past its cross-promotion entries", SeasonId::Season0, "en_s1_e3.mp4", {}, "en_s2_e4.mp4"},
        {"season: the last episode", SeasonId::Season1, "en_s2_e5.mp4", {}, nullptr},
        {"new list: no later new episode", SeasonId::NewList, "en_s2_e5.mp4", {}, nullptr},
        {"a playlist that is none of these", static_cast<SeasonId>(-4), "en_s1_e1.mp4", {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerFixture f;
        // With the rating marked as already given, no rate popup can hold the exit, and the row
        // sees only the choice of the next episode.
        f.w.Preferences().SetInt(VideoPlayerNavigator::kRateRequestedKey, 1);
        // The likes and files have to be in place before the episode opens. Rows without a setup
        // hold an empty function, which must not be called.
        if (row.setUp) row.setUp(f.w);
        f.w.Open(row.playing, row.playlist);
        f.w.Navigator().VideoNext();
        // The change of scene is not immediate, so it gets two frames before the result is read.
        f.w.frames.Frames(2);
        if (row.next) {
            ASSERT_EQ(f.w.Scene(), "VideoPlayer");
            EXPECT_EQ(f.w.Init().GetSeries()->ID, row.next);
            // The selected list stays as it was opened even when the episode comes from elsewhere:
            // going from en_s1_e3.mp4 to en_s2_e4.mp4 still leaves Season0 selected.
            EXPECT_EQ(f.w.Menu().SelectedSeasonIndex, row.playlist) << "the playlist goes on";
        } else {
            EXPECT_EQ(f.w.Scene(), "MainMenu");
            // On the way back the menu is told which episode was playing, and a wait of 1 is
            // stored for its selection.
            EXPECT_EQ(f.w.Menu().WathcedSeriesId, row.playing);
            EXPECT_FLOAT_EQ(f.w.Preferences().GetFloat(VideoPlayerNavigator::kSelectWaitKey), 1.0f);
        }
    }
}

TEST(PlayerControls, TheEndIsNoticedAtTheNextPositionCheckAndEveryExitCountsOnce) {
    // The outcome must not depend on which of the two components starts first, so the whole course
    // runs once in each order.
    for (auto order : {PlayerTestWorld::StartOrder::InitFirst, PlayerTestWorld::StartOrder::NavigatorFirst}) {
        SCOPED_TRACE(order == PlayerTestWorld::StartOrder::InitFirst ? "scene start first" : "controls first");
        PlayerFixture f(order);
        // This run makes two exits online, and the second would otherwise bring up the rate popup
        // and stop the chain of episodes.
        f.w.Preferences().SetInt(VideoPlayerNavigator::kRateRequestedKey, 1);
        f.StartPlaying("en_s1_e1.mp4");
        // 3 s from 2.1 s: over at 5.1 s, noticed at 5.2 s.
        f.At(5.1 + kFrame);
        EXPECT_TRUE(f.w.Player().IsFinished());
        EXPECT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e1.mp4");
        // One frame for the check at 5.2 s and one more for the next scene to load.
        f.At(5.2 + 2 * kFrame);
        ASSERT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e2.mp4");
        EXPECT_EQ(f.Cycle(), 1);
        EXPECT_EQ(f.w.Preferences().GetInt(VideoPlayerNavigator::kPushRequestedKey), 1);
        // The next one runs its own course.
        f.start = f.w.Player().openedAt;
        // Counted from the second episode's own opening, since `start` was just moved there. It
        // goes through the same times: playing from 2.1 s, over at 5.1 s, noticed at 5.2 s.
        f.At(5.2 + 2 * kFrame);
        EXPECT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e3.mp4");
        EXPECT_EQ(f.Cycle(), 2);
    }
}

TEST(PlayerControls, TheSecondExitEverAsksForARatingOnline) {
    // `cycle` is the stored count before the exit under test. The popup needs three things
    // together: the count becomes exactly 2, the device is online and no rating is recorded. Each
    // other row breaks one of them.
    struct Row {
        const char* name;
        int cycle;
        bool online;
        int rated;
        bool popup;
    };
    const Row rows[] = {
        {"first exit", 0, true, 0, false},
        {"second exit", 1, true, 0, true},
        {"second exit offline", 1, false, 0, false},
        {"second exit, already rated", 1, true, 1, false},
        {"third exit", 2, true, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerFixture f;
        f.w.Preferences().SetInt(VideoPlayerNavigator::kVideoCycleKey, row.cycle);
        f.w.Preferences().SetInt(VideoPlayerNavigator::kRateRequestedKey, row.rated);
        // A downloaded episode: the watcher has nothing to say offline.
        f.w.WriteEpisodeFile("en_s1_e1.mp4", 480);
        f.w.p.internet.online = row.online;
        f.StartPlaying("en_s1_e1.mp4");
        f.w.Navigator().VideoBack();
        // The exit is counted at once, before it is settled whether a popup holds it or the menu
        // loads.
        EXPECT_EQ(f.Cycle(), row.cycle + 1);
        f.w.frames.Frames(2);
        EXPECT_EQ(f.PopupShown(PopupId::PopupRate), row.popup);
        EXPECT_EQ(f.w.Scene(), row.popup ? "VideoPlayer" : "MainMenu");
    }
}

TEST(PlayerControls, TheRatePopupHoldsTheExitUntilItIsAnswered) {
    for (auto answer : {ModalResult::Ok, ModalResult::Cancel}) {
        SCOPED_TRACE(platform::EnumToString(answer));
        PlayerFixture f;
        // One exit is already on record, so the VideoBack below is the second and brings up the
        // popup.
        f.w.Preferences().SetInt(VideoPlayerNavigator::kVideoCycleKey, 1);
        // Short enough for the episode to run out while the popup is still waiting for its answer.
        f.w.nextVideo.durationMs = 2000;
        f.StartPlaying("en_s1_e1.mp4");
        f.w.Navigator().VideoBack();
        ASSERT_TRUE(f.PopupShown(PopupId::PopupRate));
        EXPECT_FALSE(f.w.Player().IsPlaying());
        EXPECT_TRUE(f.Contains(f.w.EngineLines(), "QUELLOR: VideoCycle = 2"));
        EXPECT_TRUE(f.Contains(f.w.EngineLines(), "QUELLOR: ShowPopup: RATE"));
        // While it waits: the back button, the back key and the end of the episode change nothing.
        f.w.Player().Play();
        // The player was set going again by hand, so three more ways out are tried during the
        // wait: the buttons, the key and the end of the video. None of them may count as a further
        // exit or replace the pending one.
        f.w.Navigator().VideoBack();
        f.w.Navigator().VideoNext();
        f.w.inject.Key("escape");
        // Six seconds cover the 2 s of video and at least two position checks, so the end had its
        // chance to be noticed.
        f.At(f.SceneTime() + 6.0);
        EXPECT_TRUE(f.w.Player().IsFinished());
        EXPECT_EQ(f.Cycle(), 2);
        EXPECT_TRUE(f.PopupShown(PopupId::PopupRate)) << "not destroyed unanswered";
        EXPECT_EQ(f.w.Scene(), "VideoPlayer");

        f.Answer(answer);
        // The held exit goes through between 0.5 and 0.7 s after the answer, whichever answer it
        // was.
        f.w.frames.RunFor(0.5);
        EXPECT_EQ(f.w.Scene(), "VideoPlayer") << "half a second after the answer";
        f.w.frames.RunFor(0.2);
        EXPECT_EQ(f.w.Scene(), "MainMenu");
        // Only Ok is recorded as a rating. After Cancel the preference stays 0, yet the third exit
        // does not ask, because the count has moved past 2.
        EXPECT_EQ(f.w.Preferences().GetInt(VideoPlayerNavigator::kRateRequestedKey), answer == ModalResult::Ok ? 1 : 0);
        EXPECT_EQ(f.Cycle(), 2);
    }
}

TEST(PlayerControls, TheRatePopupAtTheSecondExitLeadsOnToTheNextEpisode) {
    PlayerFixture f;
    f.w.Preferences().SetInt(VideoPlayerNavigator::kVideoCycleKey, 1);
    f.StartPlaying("en_s1_e1.mp4");
    // Here the episode's own end is the second exit, not a button. The popup has to remember that
    // the way out led to the next episode and not to the menu.
    f.At(5.2 + kFrame);
    ASSERT_TRUE(f.PopupShown(PopupId::PopupRate));
    f.Answer(ModalResult::Cancel);
    f.w.frames.RunFor(0.7);
    ASSERT_EQ(f.w.Scene(), "VideoPlayer");
    EXPECT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e2.mp4");
    EXPECT_FALSE(f.w.Popups().IsAnyPopupsOpened());
}

TEST(PlayerControls, WatcherAsksForTheInternetAtTwoSixAndTenSeconds) {
    // The watcher looks at 2, 6 and 10 s only. A connection lost at 3 s is therefore noticed at 6
    // s, and one lost at 7 s at 10 s.
    struct Row {
        double offlineAt;
        double askedAt;
    };
    for (const auto& row : {Row{0, 2}, Row{3, 6}, Row{7, 10}}) {
        SCOPED_TRACE(row.offlineAt);
        PlayerFixture f;
        f.w.nextVideo.durationMs = 60'000;
        // Opened directly and not through StartPlaying, which would run past 2.1 s and so beyond
        // the first row's times. `start` then has to be set by hand.
        f.w.Open("en_s1_e1.mp4");
        f.start = f.w.Player().openedAt;
        f.At(row.offlineAt);
        f.w.p.internet.online = false;
        // The checks one frame before and one frame after the pass pin the question to that pass.
        f.At(row.askedAt - kFrame);
        EXPECT_FALSE(f.w.Popups().IsAnyPopupsOpened());
        f.At(row.askedAt + kFrame);
        EXPECT_TRUE(f.PopupShown(PopupId::PopupNoInternet));
        EXPECT_FALSE(f.w.Player().IsPlaying());
        // In the first row the question comes at 2 s, before playback begins at about 2.1 s.
        // Pausing alone would not cover that case, so the automatic start has to be off as well.
        EXPECT_FALSE(f.w.Player().AutoStart());
    }
}

TEST(PlayerControls, NoInternetPopupOkGoesBackCancelStaysPausedAndTheWatcherEnds) {
    for (auto answer : {ModalResult::Ok, ModalResult::Cancel}) {
        SCOPED_TRACE(platform::EnumToString(answer));
        PlayerFixture f;
        f.w.nextVideo.durationMs = 60'000;
        f.StartPlaying("en_s1_e1.mp4");
        f.w.p.internet.online = false;
        f.At(6.0 + kFrame);
        ASSERT_TRUE(f.PopupShown(PopupId::PopupNoInternet));
        f.Answer(answer);
        if (answer == ModalResult::Ok) {
            f.w.frames.RunFor(0.2);
            EXPECT_EQ(f.w.Scene(), "MainMenu");
            EXPECT_EQ(f.w.Menu().WathcedSeriesId, "en_s1_e1.mp4");
            continue;
        }
        // Long after the pass at 10 s. The connection is still gone, so a watcher that had kept
        // running would have asked again by now.
        f.At(30.0);
        EXPECT_EQ(f.w.Scene(), "VideoPlayer");
        EXPECT_FALSE(f.w.Popups().IsAnyPopupsOpened()) << "the watcher asked once";
        EXPECT_FALSE(f.w.Player().IsPlaying());
    }
}

TEST(PlayerControls, OfflineACompleteFilePlaysOn) {
    PlayerFixture f;
    f.w.WriteEpisodeFile("en_s1_e1.mp4", 480);
    f.w.p.internet.online = false;
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    // The passes at 2, 6 and 10 s are over by now. The complete file on disk keeps all of them
    // quiet although the device was offline from the start.
    f.At(14.0);
    EXPECT_FALSE(f.w.Popups().IsAnyPopupsOpened());
    EXPECT_TRUE(f.w.Player().IsPlaying());
}

TEST(PlayerControls, WatcherWaitsForAnOpenPopupBeforeAskingAndPopupsKeepTheVideoPaused) {
    PlayerFixture f;
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    f.w.Popups().ShowPopup(PlayerTestWorld::kOtherPopup);
    // The popup pauses the video every second from a second after it opened.
    f.At(2.9);
    EXPECT_TRUE(f.w.Player().IsPlaying());
    // The popup opened at about 2.1 s, so its first pause falls at about 3.1 s and the next at
    // about 4.1 s. The second one stops the video again after the Play in between.
    f.At(3.2);
    EXPECT_FALSE(f.w.Player().IsPlaying());
    f.w.Player().Play();
    f.At(4.3);
    EXPECT_FALSE(f.w.Player().IsPlaying());

    f.w.p.internet.online = false;
    // The pass at 6 s finds the connection gone but another popup open. It skips the question
    // without ending the watcher, which is why the pass at 10 s can still ask.
    f.At(6.0 + kFrame);
    EXPECT_EQ(f.w.Popups().LastPopupId(), PlayerTestWorld::kOtherPopup) << "no question over another popup";
    f.w.Popups().ClosePopup();
    f.At(10.0 + kFrame);
    EXPECT_TRUE(f.PopupShown(PopupId::PopupNoInternet)) << "asked at the next pass";
}

TEST(PlayerControls, SeekingOnTheProgressBar) {
    // `buffered` is the loaded share of a stream, and an empty `seekTo` means the tap must not
    // seek. With half of 60 s loaded, a tap at 0.49 seeks to 29 400 ms while 0.495 is refused, so
    // seeking ends a little short of the buffered edge.
    struct Row {
        const char* name;
        bool local;
        float buffered;
        float tapAt;  // fraction of the screen's width
        std::optional<double> seekTo;
    };
    const Row rows[] = {
        {"file: anywhere", true, 0.0f, 0.75f, 0.75 * 60'000},
        {"stream: inside the buffered part", false, 0.5f, 0.49f, 0.49 * 60'000},
        {"stream: at its very end", false, 0.5f, 0.495f, std::nullopt},
        {"stream: beyond it", false, 0.5f, 0.8f, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayerFixture f;
        if (row.local) f.w.WriteEpisodeFile("en_s1_e1.mp4", 480);
        f.w.nextVideo.durationMs = 60'000;
        f.w.nextVideo.buffering = row.buffered;
        f.StartPlaying("en_s1_e1.mp4");
        // The tap brings the controls up first, since the progress bar belongs to them.
        f.w.Navigator().OnTap();
        f.TapSeekBar(row.tapAt);
        if (row.seekTo) {
            ASSERT_EQ(f.w.Player().seeks.size(), 1u);
            // A tolerance of one millisecond, because the position passes through a float fraction
            // and pixels.
            EXPECT_NEAR(f.w.Player().seeks[0], *row.seekTo, 1.0);
        } else {
            EXPECT_TRUE(f.w.Player().seeks.empty());
        }
        // A local file fills the buffer bar completely, although the player itself reports 0
        // buffered in that row.
        EXPECT_FLOAT_EQ(f.w.Object("Controls/Buffer").GetComponent<platform::ProgressBar>()->Value(), row.local ? 1.0f : row.buffered);
    }
}

TEST(PlayerControls, ASecondSeekWithinASecondIsIgnored) {
    PlayerFixture f;
    f.w.WriteEpisodeFile("en_s1_e1.mp4", 480);
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    f.w.Navigator().OnTap();
    f.TapSeekBar(0.3f);
    f.w.frames.RunFor(0.8);
    // Less than a second after the first seek, so it is dropped. The tap after it comes more than
    // a second after the first seek but only about a third of a second after this one, and it
    // works: an ignored tap does not start the second over.
    f.TapSeekBar(0.4f);
    EXPECT_EQ(f.w.Player().seeks.size(), 1u);
    f.w.frames.RunFor(0.3);
    f.TapSeekBar(0.5f);
    ASSERT_EQ(f.w.Player().seeks.size(), 2u);
    EXPECT_NEAR(f.w.Player().seeks[1], 30'000, 1.0);
}

TEST(PlayerControls, BackKeyLeavesUnlessAPopupIsOpen) {
    PlayerFixture f;
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    f.w.Popups().ShowPopup(PlayerTestWorld::kOtherPopup);
    f.w.inject.Key("escape");
    f.w.frames.Frames(3);
    EXPECT_EQ(f.w.Scene(), "VideoPlayer");
    // The key was swallowed by the open popup, so no exit was counted either.
    EXPECT_EQ(f.Cycle(), 0);
    f.w.Popups().ClosePopup();
    // Gives the closing a frame of its own, so that the next key press meets a player without a
    // popup.
    f.w.frames.Frames(1);
    f.w.inject.Key("escape");
    f.w.frames.Frames(3);
    EXPECT_EQ(f.w.Scene(), "MainMenu");
    EXPECT_EQ(f.Cycle(), 1);
    EXPECT_EQ(f.w.Menu().WathcedSeriesId, "en_s1_e1.mp4");
}

TEST(PlayerControls, NextAndBackButtonsClickThenActATenthLater) {
    for (const char* button : {"Controls/NextButton", "Controls/BackButton"}) {
        SCOPED_TRACE(button);
        PlayerFixture f;
        f.w.Preferences().SetInt(VideoPlayerNavigator::kRateRequestedKey, 1);
        f.w.nextVideo.durationMs = 60'000;
        f.StartPlaying("en_s1_e1.mp4");
        f.w.Navigator().OnTap();
        // Drops whatever was played while getting here, so the list afterwards holds just the
        // sound of this click.
        f.w.p.sound->effects.clear();
        f.w.Object(button).GetComponent<platform::InterfaceItem>()->SimulateClick();
        EXPECT_EQ(f.w.p.sound->effects, std::vector<std::string>{"ui_click"});
        // 0.05 s after the click nothing has moved yet. The further 0.1 s crosses the delay of a
        // tenth.
        f.w.frames.RunFor(0.05);
        EXPECT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e1.mp4");
        f.w.frames.RunFor(0.1);
        // Turned into a std::string so that the texts are compared and not the two pointers.
        if (std::string(button) == "Controls/NextButton")
            EXPECT_EQ(f.w.Init().GetSeries()->ID, "en_s1_e2.mp4");
        else
            EXPECT_EQ(f.w.Scene(), "MainMenu");
    }
}

TEST(PlayerControls, GoingToTheBackgroundAndBackLeavesThePlayerPaused) {
    PlayerFixture f;
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e1.mp4");
    f.w.p.project.world.SendApplicationPause(true);
    EXPECT_FALSE(f.w.Player().IsPlaying());
    f.w.Player().Play();
    // The player was started again after the pause, and waiting 0.15 s lets the second pause, a
    // tenth after the first, catch it.
    f.w.frames.RunFor(0.15);
    EXPECT_FALSE(f.w.Player().IsPlaying()) << "paused again a tenth later";
    f.w.p.project.world.SendApplicationPause(false);
    // Waits as long as before, so a delayed resume would show too. Coming back leaves it to the
    // viewer to press Play.
    f.w.frames.RunFor(0.15);
    EXPECT_FALSE(f.w.Player().IsPlaying());
    EXPECT_TRUE(f.w.Object("Controls/Play").ActiveSelf());
}

TEST(PlayerControls, LikeAndUnlikeFromThePlayer) {
    PlayerFixture f;
    f.w.nextVideo.durationMs = 60'000;
    f.StartPlaying("en_s1_e2.mp4");
    // The call names no episode: the navigator likes the one that is playing. The like shows both
    // in the manager and in the pair of buttons, of which just one is active at a time.
    f.w.Navigator().AddToLikeList();
    EXPECT_TRUE(f.w.p.Manager().IsLiked("en_s1_e2.mp4"));
    EXPECT_FALSE(f.w.Object("Controls/Like").ActiveSelf());
    EXPECT_TRUE(f.w.Object("Controls/Unlike").ActiveSelf());
    f.w.Navigator().DeleteFromLikeList();
    EXPECT_FALSE(f.w.p.Manager().IsLiked("en_s1_e2.mp4"));
    EXPECT_TRUE(f.w.Object("Controls/Like").ActiveSelf());
    EXPECT_FALSE(f.w.Object("Controls/Unlike").ActiveSelf());
}

}  // namespace
