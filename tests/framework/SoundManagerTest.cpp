/*
 * Runs the sound manager against a recording audio back end and checks which sounds play, how loud
 * they are, when they end and which clips stay in memory. A request takes a player from a pool,
 * gives it a clip from the cache and starts it; a stop, a natural end or a scene change returns
 * the player. Audible volume combines the item's own volume, a relative volume that fades move,
 * and the switch of its group. Time passes only as the tests run frames, and a clip's end is
 * triggered by hand. Saved settings and changed sound lists must be in place before the world
 * starts.
 */
#include "framework/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestWorld.h"
#include "framework/SoundConfigLoader.h"
#include "framework/SoundReadAhead.h"

namespace {

using framework::LevelId;
using framework::SoundGroup;
using framework::SoundKeyType;
using sound_testing::SoundTestWorld;

// Starts the world before each test body. Tests that must prepare preferences, the sound list or
// the mixer first use SoundTestWorld directly instead.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { w.Start("Logo"); }
    SoundTestWorld w;
};

TEST_F(SoundManagerTest, SoundListIsReadInFileOrderAndAKeyListedTwiceResolvesToItsFirstEntry) {
    ASSERT_EQ(w.sounds->Sounds().size(), 8u);
    EXPECT_EQ(w.sounds->Sounds()[4]->_scenes, std::vector<LevelId>{LevelId::VideoPlayer});  // by number
    w.sounds->PlaySfx("ui_click");
    auto* player = w.PlayerOf("ui_click");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(w.backend.PlayingCount("ui_click"), 1);  // the first entry's clip, not the second's
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("ui_click"), 0.5f);
}

// A clip-less key gives its player back at once and drops the completion callback, so callers must
// not count on being called after every request.
TEST_F(SoundManagerTest, EmptyUnknownAndClipLessKeysPlayNothingAndOnlyTheClipLessOneLogs) {
    w.sounds->PlaySfx("");
    w.sounds->PlaySfx("nope");
    EXPECT_EQ(w.sounds->PlayersInUse(), 0u);
    EXPECT_TRUE(w.log.empty());

    bool called = false;
    w.sounds->PlaySfx("s_missing", "", [&] { called = true; });
    EXPECT_EQ(w.sounds->PlayersInUse(), 0u);
    EXPECT_EQ(w.CountInLog("Start sound with null clip: s_missing"), 1);
    // Leaves time for a late callback; checking straight away would miss one that is deferred to a
    // later frame.
    w.RunFor(2);
    EXPECT_FALSE(called);
}

TEST_F(SoundManagerTest, PlayingTheSameKeyTwicePlaysBothUntilBothHaveEnded) {
    w.sounds->PlaySfx("ui_click");
    w.sounds->PlaySfx("ui_click");
    EXPECT_EQ(w.backend.PlayingCount("ui_click"), 2);
    EXPECT_TRUE(w.sounds->IsPlayed("ui_click"));
    EXPECT_FLOAT_EQ(w.sounds->GetClipLength("ui_click"), 0.5f);
    // The clip lasts 0.5 s, so after 1 s the length has been waited out and the ended clips can be
    // released. With no player left, the reported clip length is 0.
    w.RunFor(1);
    w.EndClip("ui_click");
    EXPECT_FALSE(w.sounds->IsPlayed("ui_click"));
    EXPECT_FLOAT_EQ(w.sounds->GetClipLength("ui_click"), 0.0f);
}

// Four players; each request must end exactly the players it names.
struct RequestCase {
    const char* name;
    std::function<void(framework::SoundManager&)> request;
    // Keys of the players that must survive the request, in no particular order.
    std::vector<std::string> stillPlaying;
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the
// parameter would appear as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// SoundManagerTest already derives from ::testing::Test, so the parameter support comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SoundRequestTable : public SoundManagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SoundRequestTable, StopsExactlyTheMatchingPlayers) {
    // The scene changes before anything plays, because a change releases players that are not
    // marked to be kept.
    w.ChangeScene(LevelId::VideoPlayer);
    w.sounds->PlaySfx("ui_click", "button");
    w.sounds->PlayMusic("bg_music1");
    w.sounds->PlayVoice("v_hello", "tutorial");
    // An effect tagged "music" shares its tag with the background track but not its group, so
    // stopping by tag and stopping by group give different results.
    w.sounds->PlaySfx("s_favouriteAdd", "music");
    ASSERT_EQ(w.sounds->PlayersInUse(), 4u);

    GetParam().request(*w.sounds);
    w.Frames(1);
    std::vector<std::string> playing;
    for (auto* player : w.sounds->PlayersInUseList()) playing.push_back(player->SoundKey());
    EXPECT_THAT(playing, ::testing::UnorderedElementsAreArray(GetParam().stillPlaying));
    // The back end is checked as well as the player list, since a player could be back in the pool
    // while its channel still sounds.
    for (const auto& key : {"ui_click", "bg_music1", "v_hello", "s_favouriteAdd"}) {
        bool expected = std::find(GetParam().stillPlaying.begin(), GetParam().stillPlaying.end(), key) != GetParam().stillPlaying.end();
        EXPECT_EQ(w.backend.PlayingCount(key), expected ? 1 : 0) << key;
    }
}

// "music" is a tag here and no sound's key, so the same word stops two players as a tag and none
// as a key. A key type outside the enum matches nothing. The names become part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SoundRequests, SoundRequestTable,
    ::testing::Values(
        RequestCase{"All", [](auto& s) { s.StopAll(); }, {}},
        RequestCase{"GroupSfx", [](auto& s) { s.StopSoundGroup(SoundGroup::Sfx); }, {"bg_music1", "v_hello"}},
        RequestCase{"GroupVoice", [](auto& s) { s.StopSoundGroup(SoundGroup::Voice); }, {"ui_click", "bg_music1", "s_favouriteAdd"}},
        RequestCase{"Key", [](auto& s) { s.StopSound(SoundKeyType::key, "bg_music1"); }, {"ui_click", "v_hello", "s_favouriteAdd"}},
        RequestCase{"KeyIsNotATag", [](auto& s) { s.StopSound(SoundKeyType::key, "music"); }, {"ui_click", "bg_music1", "v_hello", "s_favouriteAdd"}},
        RequestCase{"Tag", [](auto& s) { s.StopSound(SoundKeyType::tag, "music"); }, {"ui_click", "v_hello"}},
        RequestCase{"TagIsCaseSensitive", [](auto& s) { s.StopSound(SoundKeyType::tag, "Music"); }, {"ui_click", "bg_music1", "v_hello", "s_favouriteAdd"}},
        RequestCase{"BadKeyType", [](auto& s) { s.StopSound(static_cast<SoundKeyType>(7), "bg_music1"); }, {"ui_click", "bg_music1", "v_hello", "s_favouriteAdd"}},
        RequestCase{"NoMatch", [](auto& s) { s.StopSound(SoundKeyType::key, "ui_popupShow"); }, {"ui_click", "bg_music1", "v_hello", "s_favouriteAdd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, VolumeRequestsMatchLikeStopsAndKeepTheItemsOwnVolumeAsAFactor) {
    w.sounds->PlaySfx("ui_click", "button");  // own volume 0.5
    w.sounds->PlayMusic("bg_music1");         // own volume 1
    // Output is own volume times relative volume: 0.5 * 0.5 = 0.25. The 0.2 s run outlasts the 0.1
    // s fade, so the end value is exact.
    w.sounds->ChangeSoundVolume(SoundKeyType::tag, "button", 0.5f, 0.1f);
    w.RunFor(0.2);
    EXPECT_FLOAT_EQ(w.PlayerOf("ui_click")->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("ui_click"), 0.25f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("bg_music1"), 1.0f);
    w.sounds->ChangeSoundVolume(SoundKeyType::key, "ui_click", 1.0f, 0.1f);
    w.RunFor(0.2);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("ui_click"), 0.5f);  // back to its own volume, not full
    // A key type outside the enum is ignored, even though the text would match a playing key.
    w.sounds->ChangeSoundVolume(static_cast<SoundKeyType>(3), "ui_click", 0.0f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("ui_click"), 0.5f);
}

// The relative volume has to be stored on its own. Deriving it from the output would divide 0 by
// the item's volume of 0 and give NaN.
TEST_F(SoundManagerTest, AnItemWithVolumeZeroStillKnowsItsRelativeVolume) {
    w.sounds->PlaySfx("s_silentItem");
    auto* player = w.PlayerOf("s_silentItem");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->Volume(), 1.0f);
    w.sounds->ChangeSoundVolume(SoundKeyType::key, "s_silentItem", 0.5f, 0.5f);
    // Halfway through the fade from 1 to 0.5 the value must lie strictly between the two; the
    // output stays at 0 throughout.
    w.RunFor(0.25);
    EXPECT_FALSE(std::isnan(player->Volume()));
    EXPECT_GT(player->Volume(), 0.5f);
    EXPECT_LT(player->Volume(), 1.0f);
    w.RunFor(0.5);
    EXPECT_FLOAT_EQ(player->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("s_silentItem"), 0.0f);
}

TEST_F(SoundManagerTest, TaggedStopWithTimeFadesTheKeptMusicOutThenReleasesIt) {
    // Looped and kept across scenes, so neither a natural end nor a scene change can be what stops
    // it.
    w.sounds->PlaySound("bg_music1", SoundGroup::Music, "music", true, true, {});
    w.sounds->StopSound(SoundKeyType::tag, "music", 1.0f);
    w.RunFor(0.5);
    auto* player = w.PlayerOf("bg_music1");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->Volume(), 0.0f);
    EXPECT_LT(player->Volume(), 1.0f);
    EXPECT_EQ(w.backend.PlayingCount("bg_music1"), 1);
    // 0.5 + 0.6 = 1.1 s is past the 1 s fade, so the player must now be released and its channel
    // silent.
    w.RunFor(0.6);
    EXPECT_FALSE(w.sounds->IsPlayedTag("music"));
    EXPECT_EQ(w.backend.PlayingCount("bg_music1"), 0);
}

TEST_F(SoundManagerTest, ALoopedSoundNeverEndsByItself) {
    w.sounds->PlayMusic("bg_music1");
    w.RunFor(10);
    EXPECT_TRUE(w.sounds->IsPlayedGroup(SoundGroup::Music));
    auto* player = w.PlayerOf("bg_music1");
    ASSERT_NE(player, nullptr);
    // Looping has to reach the back end channel too, not just the player.
    EXPECT_TRUE(w.backend.channels.at(player->AudioSource()->Channel()).loop);
    w.backend.EndClip("bg_music1");  // even a stalled device does not end it: only requests do
    w.Frames(2);
    EXPECT_TRUE(w.sounds->IsPlayed("bg_music1"));
}

// Completion callbacks: only a natural end calls back, once, after the player is back in the pool.
TEST_F(SoundManagerTest, NaturalEndCallsBackOnceAfterTheRelease) {
    int calls = 0;
    // Both start with values opposite to the expected ones, so a callback that never ran cannot
    // pass the checks below.
    bool playedDuringCallback = true;
    std::size_t freeDuringCallback = 0;
    w.sounds->PlaySfx("ui_click", "", [&] {
        ++calls;
        playedDuringCallback = w.sounds->IsPlayed("ui_click");
        freeDuringCallback = w.sounds->FreePlayers();
    });
    w.RunFor(0.25);
    w.EndClip("ui_click");  // ended before its length: the watch waits out the length first
    EXPECT_EQ(calls, 0);
    // 0.25 + 0.5 = 0.75 s exceeds the clip's 0.5 s, so the natural end is noticed in this stretch.
    w.RunFor(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(playedDuringCallback);
    // The whole pool is free while the callback runs, so a sound started from inside it can
    // already reuse this player.
    EXPECT_EQ(freeDuringCallback, framework::SoundManager::InitialPoolSize);
    w.RunFor(2);
    EXPECT_EQ(calls, 1);
}

// Covers an immediate stop, a group stop that arrives during a 0.2 s fade, a plain group stop and
// a release by scene change. None of these is a natural end.
TEST_F(SoundManagerTest, StoppedFadedAndSceneReleasedSoundsNeverCallBack) {
    int calls = 0;
    auto count = [&] { ++calls; };
    w.sounds->PlaySfx("ui_click", "a", count);
    w.sounds->PlaySfx("ui_click", "b", count);
    w.sounds->PlaySfx("ui_click", "c", count);
    w.sounds->PlayVoice("v_bye", "", count);
    w.sounds->StopSound(SoundKeyType::tag, "a", 0);
    w.sounds->StopSound(SoundKeyType::tag, "b", 0.2f);
    w.sounds->StopSoundGroup(SoundGroup::Sfx);
    w.ChangeScene(LevelId::MainMenu);  // releases the voice
    EXPECT_EQ(w.sounds->PlayersInUse(), 0u);
    // The clips are ended after the release, and 3 s pass, to catch a watch on an old player that
    // is still running.
    w.backend.EndClip("ui_click");
    w.backend.EndClip("v_bye");
    w.RunFor(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(SoundManagerTest, AReleasedPlayersFadeDoesNotTouchTheSoundThatReusesIt) {
    w.sounds->PlaySfx("ui_click");
    auto* first = w.PlayerOf("ui_click");
    w.sounds->StopSound(SoundKeyType::key, "ui_click", 1.0f);
    w.RunFor(0.3);
    w.ChangeScene(LevelId::MainMenu);  // releases the fading player
    w.sounds->PlaySfx("s_favouriteAdd");
    // Without this reuse the test would prove nothing: the leftover fade would belong to a
    // different player.
    ASSERT_EQ(w.PlayerOf("s_favouriteAdd"), first);  // the top of the free stack
    // The old 1 s fade had 0.7 s left. If it were still running, it would lower the new sound and
    // then release it within this second.
    w.RunFor(1.0);
    EXPECT_TRUE(w.sounds->IsPlayed("s_favouriteAdd"));
    EXPECT_FLOAT_EQ(first->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("s_favouriteAdd"), 1.0f);
}

// Seven sounds use up the five ready players and add two. The pool does not shrink, so the next
// seven need no new ones.
TEST_F(SoundManagerTest, PoolStartsWithFiveGrowsByOneWhenEmptyAndReusesReleasedPlayers) {
    EXPECT_EQ(w.sounds->FreePlayers(), 5u);
    // The pool's object is the first child of the manager's own game object, and its children are
    // the players.
    auto* pool = w.sounds->GetGameObject().Children().empty() ? nullptr : w.sounds->GetGameObject().Children().front().get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Name(), "SoundItemPoolObjectPool");
    for (int i = 0; i < 7; ++i) w.sounds->PlayMusic("bg_music1");
    EXPECT_EQ(w.sounds->PlayersInUse(), 7u);
    EXPECT_EQ(w.sounds->FreePlayers(), 0u);
    w.sounds->StopAll();
    EXPECT_EQ(w.sounds->FreePlayers(), 7u);
    for (int i = 0; i < 7; ++i) w.sounds->PlaySfx("ui_click");
    EXPECT_EQ(w.sounds->PlayersInUse(), 7u);
    EXPECT_EQ(w.sounds->FreePlayers(), 0u);
    EXPECT_EQ(pool->Children().size(), 7u);  // no eighth player was made
}

// If a second release put the player on the free stack again, the count would pass 5 and one
// player could later serve two sounds at once.
TEST_F(SoundManagerTest, ReleasingAPlayerTwiceIsHarmless) {
    w.sounds->PlaySfx("ui_click");
    auto* player = w.PlayerOf("ui_click");
    player->ReleaseObject();
    player->ReleaseObject();
    w.sounds->ReleaseSound(*player);
    EXPECT_EQ(w.sounds->FreePlayers(), 5u);
    EXPECT_EQ(w.sounds->PlayersInUse(), 0u);
}

// Group switches.
TEST_F(SoundManagerTest, FirstRunHasEveryGroupOnAndTheMixerAtZeroDecibels) {
    for (auto group : {SoundGroup::Sfx, SoundGroup::Music, SoundGroup::Voice}) EXPECT_TRUE(w.sounds->GetSoundGroupState(group));
    for (auto parameter : {"SfxVolume", "MusicVolume", "VoiceVolume"}) EXPECT_EQ(w.mixer->GetFloat(parameter), 0.0f);
}

TEST_F(SoundManagerTest, SwitchingAGroupStoresItSetsTheMixerAndMovesOnlyThatGroupsPlayers) {
    w.sounds->PlayMusic("bg_music1");
    w.sounds->PlaySfx("ui_click");
    // The call returns the new state, not the previous one.
    EXPECT_FALSE(w.sounds->SwitchSoundGroupState(SoundGroup::Music));
    // A default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.project.preferences.GetInt("IS_MUSIC_ENABLED", -1), 0);
    EXPECT_EQ(w.mixer->GetFloat("MusicVolume"), -80.0f);
    EXPECT_EQ(w.mixer->GetFloat("SfxVolume"), 0.0f);
    EXPECT_FLOAT_EQ(w.PlayerOf("bg_music1")->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("bg_music1"), 0.0f);
    EXPECT_FLOAT_EQ(w.PlayerOf("ui_click")->Volume(), 1.0f);

    // A new sound of a muted group still starts; its group keeps it silent.
    w.sounds->PlaySound("bg_music1", SoundGroup::Music, "second", true, false, {});
    EXPECT_EQ(w.backend.PlayingCount("bg_music1"), 2);
    // The new sound has the same own volume as the first, so its silence comes from the group
    // being off.
    EXPECT_FLOAT_EQ(w.backend.channels[w.PlayerOf("bg_music1")->AudioSource()->Channel()].volume, 0.0f);

    EXPECT_TRUE(w.sounds->SwitchSoundGroupState(SoundGroup::Music));
    EXPECT_EQ(w.project.preferences.GetInt("IS_MUSIC_ENABLED", -1), 1);
    EXPECT_EQ(w.mixer->GetFloat("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("bg_music1"), 1.0f);
    // An unknown group always reads as on, and switching it reports on as well.
    EXPECT_TRUE(w.sounds->SwitchSoundGroupState(static_cast<SoundGroup>(9)));
    EXPECT_TRUE(w.sounds->GetSoundGroupState(static_cast<SoundGroup>(9)));
}

// Switching a group writes 0 and then 1 to its players' relative volume, so the 0.5 reached by the
// earlier fade is not remembered.
TEST_F(SoundManagerTest, SwitchingOffAndOnAfterAFadePutsThePlayersBackAtFullRelativeVolume) {
    w.sounds->PlayVoice("v_hello", "t");
    w.sounds->ChangeSoundVolume(SoundKeyType::tag, "t", 0.5f, 0.1f);
    w.RunFor(0.2);
    w.sounds->SetVoiceEnabled(false);
    w.sounds->SetVoiceEnabled(true);
    EXPECT_FLOAT_EQ(w.PlayerOf("v_hello")->Volume(), 1.0f);
}

TEST(SoundSavedSettingsTest, StoredSwitchesAreAppliedToTheMixerBeforeTheFirstFrame) {
    SoundTestWorld w;
    // Written before Start, which is why this test does not use the fixture. Music has no stored
    // value and therefore stays on.
    w.project.preferences.SetInt("IS_SFX_ENABLED", 0);
    w.project.preferences.SetInt("IS_VOICE_ENABLED", 0);
    w.Start();
    EXPECT_FALSE(w.sounds->SoundsEnabled());
    EXPECT_TRUE(w.sounds->MusicEnabled());
    EXPECT_EQ(w.mixer->GetFloat("SfxVolume"), -80.0f);
    EXPECT_EQ(w.mixer->GetFloat("MusicVolume"), 0.0f);
    EXPECT_EQ(w.mixer->GetFloat("VoiceVolume"), -80.0f);
}

TEST(SoundSavedSettingsTest, WithoutAMixerTheSwitchesAreStillStored) {
    // The second argument leaves the mixer out.
    SoundTestWorld w(sound_testing::kSoundList, false);
    w.Start();
    EXPECT_EQ(w.sounds->MasterMixer(), nullptr);
    w.sounds->SetSoundsEnabled(false);
    EXPECT_FALSE(w.sounds->SoundsEnabled());
    EXPECT_EQ(w.project.preferences.GetInt("IS_SFX_ENABLED", -1), 0);
    w.sounds->PlaySfx("ui_click");
    EXPECT_FLOAT_EQ(w.backend.VolumeOf("ui_click"), 0.5f);  // no mixer group to mute it
}

// The clip cache across scenes.
TEST(SoundCacheTest, SceneEndPreloadsTheTargetsClipsAndSceneStartDropsTheOthers) {
    SoundTestWorld w;
    w.Start("Logo");
    w.ChangeScene(LevelId::Logo);  // the first scene's own load preloads nothing; a load through the switcher does
    EXPECT_TRUE(w.sounds->IsCached("ui_click"));
    EXPECT_TRUE(w.sounds->IsCached("bg_music1"));
    // This clip belongs to the menu's list and not to the logo's, so it is loaded only when the
    // menu is the target.
    EXPECT_FALSE(w.sounds->IsCached("s_favouriteAdd"));

    w.sounds->PlayVoice("v_bye");  // listed nowhere: loaded on its first play
    EXPECT_TRUE(w.sounds->IsCached("v_bye"));
    // The change applies the target's list in both directions: clips the menu needs are added, and
    // the music and the voice played on demand are dropped. ui_click is listed for both scenes and
    // stays.
    w.ChangeScene(LevelId::MainMenu);
    EXPECT_TRUE(w.sounds->IsCached("ui_click"));
    EXPECT_FALSE(w.sounds->IsCached("bg_music1"));
    EXPECT_FALSE(w.sounds->IsCached("v_bye"));
    EXPECT_TRUE(w.sounds->IsCached("s_favouriteAdd"));
    EXPECT_FALSE(w.sounds->IsCached("s_missing"));  // a failed load leaves no entry
    EXPECT_EQ(w.sounds->CachedCount(), 2u);

    // The back end records its loads, so an unchanged count shows that playing did not load the
    // clip again.
    int loads = static_cast<int>(w.backend.loads.size());
    w.sounds->PlaySfx("s_favouriteAdd");
    EXPECT_EQ(static_cast<int>(w.backend.loads.size()), loads);  // served from the cache
}

TEST(SoundCacheTest, TheNextScenesClipsLoadAheadOneAFrameFromTheirTimeAndItsArrivalLoadsNoMore) {
    // A list of its own, so the clips still to be loaded for the menu are known: ui_click is
    // shared with the logo, two are new and one has no clip.
    SoundTestWorld w(R"([
      {"SoundId": "ui_click", "ClipResourcesPath": "Sounds/ui_click", "_scenes": ["Logo", "MainMenu"]},
      {"SoundId": "s_favouriteAdd", "ClipResourcesPath": "Sounds/s_favouriteAdd", "_scenes": ["MainMenu"]},
      {"SoundId": "s_missing", "ClipResourcesPath": "Sounds/s_missing", "_scenes": ["MainMenu"]},
      {"SoundId": "s_silentItem", "ClipResourcesPath": "Sounds/s_silentItem", "_scenes": ["MainMenu"]}
    ])");
    w.project.world.RegisterScene("Logo", [](platform::Scene& scene) {
        // The component is added dormant so that its target scene and start time are set before it
        // begins to work.
        scene.CreateRoot("ReadAhead").AddComponentDormant<framework::SoundReadAhead>().SetScene(LevelId::MainMenu, 1.0);
    });
    w.Start("Logo");
    std::vector<std::pair<std::string, double>> loaded;  // clip, app time
    while (w.project.world.GetTime().TimeSinceStart() < 1.5) {
        // Counting the loads around a single frame shows that the work is spread out: at most one
        // clip is loaded per frame.
        const std::size_t before = w.backend.loads.size();
        w.Frames(1);
        ASSERT_LE(w.backend.loads.size(), before + 1) << "more than one clip in a frame";
        if (w.backend.loads.size() > before) loaded.emplace_back(w.backend.loads.back(), w.project.world.GetTime().TimeSinceStart());
    }
    // The menu's clips the logo has not loaded, in the list's order; the missing one is passed over.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].first, "s_favouriteAdd");
    EXPECT_EQ(loaded[1].first, "s_silentItem");
    EXPECT_GE(loaded[0].second, 1.0);

    // Taken after the read-ahead has finished, so any growth during the scene change would be a
    // clip loaded a second time or loaded late.
    const std::size_t loads = w.backend.loads.size();
    w.ChangeScene(LevelId::MainMenu);
    EXPECT_EQ(w.backend.loads.size(), loads);
    EXPECT_TRUE(w.sounds->IsCached("s_favouriteAdd"));
    EXPECT_TRUE(w.sounds->IsCached("s_silentItem"));
}

TEST(SoundCacheTest, AKeptSoundPlaysOnIntoTheNextSceneWithItsClipAndOthersAreReleased) {
    SoundTestWorld w;
    w.Start("Logo");
    int calls = 0;
    // Not looped but kept across scenes, so it can both survive the change and reach a natural
    // end.
    w.sounds->PlaySound("bg_music1", SoundGroup::Music, "music", false, true, [&] { ++calls; });
    // Shares the counter with the kept music. This sound is released by the scene change, so it
    // must not add to the single call expected at the end.
    w.sounds->PlaySfx("ui_click", "", [&] { ++calls; });
    w.ChangeScene(LevelId::MainMenu);
    EXPECT_TRUE(w.sounds->IsPlayed("bg_music1"));
    EXPECT_FALSE(w.sounds->IsPlayed("ui_click"));
    // The cache drops the clip because the menu does not list it, yet playback goes on: the player
    // holds its clip independently of the cache.
    EXPECT_FALSE(w.sounds->IsCached("bg_music1"));
    EXPECT_EQ(w.backend.PlayingCount("bg_music1"), 1);
    w.RunFor(4.5);
    w.EndClip("bg_music1");
    EXPECT_EQ(calls, 1);  // the kept sound's natural end still calls back
}

// Language folders.
TEST(SoundLanguageTest, ClipPathReplacesEveryRuFolderWithTheLanguageCode) {
    struct Case {
        const char* path;
        const char* code;
        const char* expected;
    };
    // Only "ru" with a slash on both sides is replaced, and matches do not overlap. In "a/ru/ru/b"
    // the first match uses up the shared slash, so the second folder stays. A leading "ru/" and a
    // trailing "/ru" do not match either, and an empty code leaves the path alone.
    for (const auto& c : {Case{"Sounds/Voice/ru/v_hello", "en", "Sounds/Voice/en/v_hello"},
                          Case{"ru/ru/x", "de", "ru/de/x"},
                          Case{"a/ru/ru/b", "fa-ir", "a/fa-ir/ru/b"},
                          Case{"a/ru/b/ru/c", "de", "a/de/b/de/c"},
                          Case{"Sounds/rus/ru", "de", "Sounds/rus/ru"},
                          Case{"a/ru/b", "", "a/ru/b"}}) {
        framework::SoundItem item("x");
        item.ClipResourcesPath = c.path;
        EXPECT_EQ(framework::SoundManager::ClipPath(item, c.code), c.expected) << c.path << " " << c.code;
    }
}

TEST(SoundLanguageTest, LanguageChangeStopsVoicesAndReloadsCachedClipsKeepingMissingOnesAsEmptyEntries) {
    SoundTestWorld w;
    w.Start("Logo");
    // Establishes that the clip exists in the starting language, so its absence later is due to
    // the change.
    EXPECT_TRUE(w.sounds->IsClipExists("v_bye"));
    EXPECT_FALSE(w.sounds->IsCached("v_bye"));  // checking does not cache
    w.sounds->PlayVoice("v_hello");
    w.sounds->PlayVoice("v_bye");
    w.sounds->PlaySfx("ui_click");
    w.localization.LocalizationChange("de", true);
    // Voices depend on the language and are stopped; the effect plays on.
    EXPECT_FALSE(w.sounds->IsPlayedGroup(SoundGroup::Voice));
    EXPECT_TRUE(w.sounds->IsPlayed("ui_click"));
    // The entry remains but holds no clip, which is why IsCached and IsClipExists disagree here.
    EXPECT_TRUE(w.sounds->IsCached("v_bye"));
    EXPECT_FALSE(w.sounds->IsClipExists("v_bye"));

    w.sounds->PlayVoice("v_hello");
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
    // The folder of the loaded file shows that the German recording was taken and not the one
    // cached earlier.
    EXPECT_EQ(std::filesystem::path(w.PlayerOf("v_hello")->AudioSource()->Clip()->Source()).parent_path().filename(), "de");
    w.sounds->PlayVoice("v_bye");
    w.sounds->PlayVoice("v_bye");
    // An empty entry still logs on each play, so two requests give two messages.
    EXPECT_EQ(w.CountInLog("Start sound with null clip: v_bye"), 2);
    w.ChangeScene(LevelId::MainMenu);  // not listed there: the empty entry goes
    EXPECT_FALSE(w.sounds->IsCached("v_bye"));
}

TEST(SoundConfigTest, AMissingSoundListGivesAnEmptyListAndEveryRequestIsIgnored) {
    SoundTestWorld w("not json at all");
    // The list file is removed first, then the store is rebuilt from the folder and the file
    // manager from the new store. The order matters: replacing the store destroys the old one,
    // which the previous file manager was set up for.
    std::filesystem::remove(w.resourcesFolder.Path() / "Sounds/SoundsConfig.json");
    w.resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{w.resourcesFolder.Path()});
    w.fileManager = std::make_unique<framework::FileManager>(w.dataFolder.Path(), *w.resources);
    w.Start();
    EXPECT_TRUE(w.sounds->Sounds().empty());
    w.sounds->PlaySfx("ui_click");
    w.sounds->StopAll();
    EXPECT_EQ(w.sounds->PlayersInUse(), 0u);
    // An unknown key gives an empty clip, not an error.
    EXPECT_FALSE(w.sounds->GetClip("ui_click"));
}

TEST(SoundConfigTest, TheShippedListHoldsEveryKeyTheAppPlays) {
    // Reads the resources the app is built with instead of a test folder; just the data folder is
    // a scratch one.
    platform::ResourceStore resources(platform::ResourceStore::BuildRoots());
    testing_support::ScratchFolder data;
    framework::FileManager files(data.Path(), resources);
    auto items = framework::SoundConfigLoader::LoadConfig(files);
    std::vector<std::string> keys;
    for (const auto& item : items) keys.push_back(item.SoundId);
    // A superset check lets the list grow freely, while removing or renaming one of these keys
    // fails.
    EXPECT_THAT(keys, ::testing::IsSupersetOf({"ui_click", "ui_popupShow", "ui_popupHide", "s_favouriteAdd", "s_downloadError", "bg_music1"}));
}

// A sound started through the interface shows up among the manager's players, so both are the same
// object. It also fixes the defaults of a plain PlaySfx: effect group, no loop, and release on
// scene change.
TEST_F(SoundManagerTest, TheInterfaceSoundServiceIsTheManager) {
    auto& ui = w.project.Project().Resolve<framework::IUiSounds>();
    ui.PlaySfx("ui_click");
    auto* player = w.PlayerOf("ui_click");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SoundGroup(), SoundGroup::Sfx);
    EXPECT_EQ(player->SoundTag(), "");
    EXPECT_FALSE(player->DontDestroyOnLoad());
    EXPECT_FALSE(player->AudioSource()->Loop());
    EXPECT_EQ(player->AudioSource()->OutputGroup(), "Sfx");
}

}  // namespace
