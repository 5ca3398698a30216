/*
 * Checks how competing voice requests are settled: a higher priority cuts in, the same key at
 * equal priority waits its turn, another key at equal priority is dropped, and a lower priority is
 * refused with its callback run at once. The voice tests collect callback names in a list and
 * compare them with the current key, the queue length and the fake backend's playing channels, so
 * the order of calls and the sound are checked together. A voice reaches its end when a test runs
 * out its length and then ends its clip. A second fixture drives a settings button that shows its
 * first sound group's state through two child objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundTestWorld.h"
#include "framework/VoiceManager.h"
#include "framework/ui/SwitchSoundGroupButton.h"

namespace {

using framework::LevelId;
using framework::SoundGroup;
using sound_testing::SoundTestWorld;
using ::testing::ElementsAre;

// Voices: v_hello lasts 2 s, v_bye 1 s; both live in the language folder.
class VoiceQueueTest : public ::testing::Test {
protected:
    void SetUp() override { w.Start("Logo"); }
    // The name is copied into the action, which may run long after this call, when the voice ends
    // or is stopped.
    framework::VoiceManager::Action Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // Lets the playing voice reach its end.
    void EndVoice(const std::string& stem, double length) {
        // The time runs first because ending a fake clip takes none; the length passed should
        // match the one the world gives the clip, 2 for v_hello and 1 for v_bye.
        w.RunFor(length);
        w.EndClip(stem);
    }
    [[nodiscard]] std::string Current() const {
        // A dash stands for no voice, so a failed comparison prints something readable and no null
        // is dereferenced.
        return w.voices->CurrentVoice() ? w.voices->CurrentVoice()->Key() : std::string("-");
    }
    SoundTestWorld w;
    std::vector<std::string> events;
};

TEST_F(VoiceQueueTest, AnEmptyKeyDoesNothing) {
    // The callback is not run either, unlike for a key that is unknown, which completes at once.
    w.voices->PlayTutorialVoice("", "", Note("cb"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
    EXPECT_TRUE(events.empty());
}

TEST_F(VoiceQueueTest, RepeatsOfThePlayingVoiceAreHeardOneAfterAnother) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("1"));
    for (const char* n : {"2", "3", "4"}) w.voices->PlayTutorialVoice("v_hello", "", Note(n));
    // The playing voice is not counted: four requests give one playing and three queued.
    EXPECT_EQ(w.voices->QueuedCount(), 3u);
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
    // Each ending starts the next repeat within the frames EndVoice runs, so every pass begins
    // with exactly one channel sounding. The fourth ending leaves nothing.
    for (int heard = 1; heard <= 4; ++heard) {
        EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1) << heard;
        EndVoice("v_hello", 2);
    }
    EXPECT_THAT(events, ElementsAre("1", "2", "3", "4"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
    EXPECT_FALSE(w.sounds->IsPlayedGroup(SoundGroup::Voice));
}

TEST_F(VoiceQueueTest, AnotherKeyOfEqualPriorityIsDroppedWithoutItsCallback) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("hello"));
    // A caller that waits for this callback never gets it. That sets a drop apart from a refusal,
    // where the callback does run.
    w.voices->PlayTutorialVoice("v_bye", "", Note("bye"));
    EXPECT_EQ(w.voices->QueuedCount(), 0u);
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("hello"));
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 0);
}

TEST_F(VoiceQueueTest, ALowerPriorityIsRefusedAtOnceAndTheCurrentVoicePlaysOn) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("tutorial"));
    w.voices->PlayRightWrongVoice("v_bye", "", Note("right"));
    // Checked before any frame is run: the refused request's callback is called inside
    // PlayRightWrongVoice itself.
    EXPECT_THAT(events, ElementsAre("right"));
    EXPECT_EQ(Current(), "v_hello");
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 0);
}

TEST_F(VoiceQueueTest, AHigherPriorityStopsTheCurrentVoiceDropsItsRepeatsAndPlaysAlone) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("tutorial"));
    w.voices->PlayTutorialVoice("v_hello", "", Note("repeat1"));
    w.voices->PlayTutorialVoice("v_hello", "", Note("repeat2"));
    w.voices->PlayPopupVoice("v_bye", "", Note("popup"));
    // The callbacks run inside PlayPopupVoice, the stopped voice's first and then the repeats in
    // the order they were asked for. StopCurrentVoiceAndQueue goes the other way round, queued
    // before current. The popup's own callback waits for its end.
    EXPECT_THAT(events, ElementsAre("tutorial", "repeat1", "repeat2"));
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 0);
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 1);
    EXPECT_EQ(Current(), "v_bye");
    EXPECT_EQ(w.voices->QueuedCount(), 0u);
    EndVoice("v_bye", 1);
    EXPECT_THAT(events, ElementsAre("tutorial", "repeat1", "repeat2", "popup"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
}

TEST_F(VoiceQueueTest, SceneStartStopsTheCurrentVoiceAndStartsTheNextQueuedOne) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("first"));
    w.voices->PlayTutorialVoice("v_hello", "", Note("second"));
    w.ChangeScene(LevelId::MainMenu);
    // Both requests have the same key, so Current alone could not tell them apart. The first
    // callback shows that the old voice was stopped, and a count of 1 that its repeat took over
    // without overlapping it.
    EXPECT_THAT(events, ElementsAre("first"));
    EXPECT_EQ(Current(), "v_hello");
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("first", "second"));
}

TEST_F(VoiceQueueTest, StoppingTheVoiceAndTheQueueCallsBackOnlyWhenAsked) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks);
        events.clear();
        w.voices->PlayTutorialVoice("v_hello", "", Note("current"));
        w.voices->PlayTutorialVoice("v_hello", "", Note("queued"));
        // The flag decides for the queued request only. With true the events are queued, current;
        // with false the current voice is still called back and the queued one vanishes silently.
        w.voices->StopCurrentVoiceAndQueue(withCallbacks);
        if (withCallbacks)
            EXPECT_THAT(events, ElementsAre("queued", "current"));
        else
            EXPECT_THAT(events, ElementsAre("current"));
        EXPECT_FALSE(w.voices->IsVoicePlaying());
        EXPECT_EQ(w.voices->QueuedCount(), 0u);
        EXPECT_EQ(w.backend.PlayingCount("v_hello"), 0);
        // Three seconds outlast the 2 s clip, so anything still timed from the first pass runs out
        // before the second begins.
        w.RunFor(3);
    }
}

TEST_F(VoiceQueueTest, AVoiceWhoseKeyOrClipIsMissingCompletesAtOnce) {
    w.localization.LocalizationChange("de", false);  // v_bye has no German clip
    w.voices->PlayTutorialVoice("v_bye", "", Note("bye"));
    // Completing at once matters to callers that chain steps on the callback: a missing clip must
    // not hold them up.
    EXPECT_THAT(events, ElementsAre("bye"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
    // This key has no record in the sound list at all, while v_bye has a record but no file for
    // the language.
    w.voices->PlayTutorialVoice("no_such_voice", "", Note("unknown"));
    EXPECT_THAT(events, ElementsAre("bye", "unknown"));
    // The queue is not jammed: the next voice plays.
    w.voices->PlayTutorialVoice("v_hello", "", Note("hello"));
    EXPECT_EQ(Current(), "v_hello");
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
}

// Every pairing of the three named priorities, with the same key and with another.
TEST_F(VoiceQueueTest, PriorityTable) {
    enum class Kind { Popup, Tutorial, RightWrong };
    // Interrupts means the current voice is stopped and called back; Refused means the new request
    // is called back at once; Queued and Dropped both stay silent and differ in the queue length,
    // 1 against 0.
    enum class Outcome { Interrupts, Refused, Queued, Dropped };
    struct Row {
        Kind current;
        Kind next;
        bool sameKey;
        Outcome outcome;
    };
    const std::vector<Row> rows = {
        {Kind::Tutorial, Kind::Popup, false, Outcome::Interrupts},   {Kind::Tutorial, Kind::Popup, true, Outcome::Interrupts},
        {Kind::RightWrong, Kind::Tutorial, false, Outcome::Interrupts}, {Kind::RightWrong, Kind::Popup, true, Outcome::Interrupts},
        {Kind::Popup, Kind::Tutorial, false, Outcome::Refused},      {Kind::Popup, Kind::RightWrong, true, Outcome::Refused},
        {Kind::Tutorial, Kind::RightWrong, false, Outcome::Refused}, {Kind::Popup, Kind::Popup, true, Outcome::Queued},
        {Kind::Tutorial, Kind::Tutorial, true, Outcome::Queued},     {Kind::RightWrong, Kind::RightWrong, true, Outcome::Queued},
        {Kind::Popup, Kind::Popup, false, Outcome::Dropped},         {Kind::RightWrong, Kind::RightWrong, false, Outcome::Dropped},
    };
    auto play = [this](Kind kind, const char* key, std::string note) {
        switch (kind) {
            case Kind::Popup: return w.voices->PlayPopupVoice(key, "", Note(std::move(note)));
            case Kind::Tutorial: return w.voices->PlayTutorialVoice(key, "", Note(std::move(note)));
            case Kind::RightWrong: return w.voices->PlayRightWrongVoice(key, "", Note(std::move(note)));
        }
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(i);
        events.clear();
        // The first row plays tutorial v_hello and then popup v_bye, so it expects the events to
        // hold current alone and v_bye to be playing. In rows with the same key the current key
        // stays v_hello either way, and the events are what show the interruption.
        const char* nextKey = row.sameKey ? "v_hello" : "v_bye";
        play(row.current, "v_hello", "current");
        play(row.next, nextKey, "next");
        switch (row.outcome) {
            case Outcome::Interrupts:
                EXPECT_THAT(events, ElementsAre("current"));
                EXPECT_EQ(Current(), nextKey);
                EXPECT_EQ(w.backend.PlayingCount(nextKey), 1);
                break;
            case Outcome::Refused:
                EXPECT_THAT(events, ElementsAre("next"));
                EXPECT_EQ(Current(), "v_hello");
                break;
            case Outcome::Queued:
                EXPECT_TRUE(events.empty());
                EXPECT_EQ(w.voices->QueuedCount(), 1u);
                break;
            case Outcome::Dropped:
                EXPECT_TRUE(events.empty());
                EXPECT_EQ(w.voices->QueuedCount(), 0u);
                EXPECT_EQ(w.backend.PlayingCount("v_bye"), 0);
                break;
        }
        // All rows share one world, so each must leave no voice and no queue behind, or the next
        // row's first request would be judged against leftovers. This stop still calls back the
        // current voice, which is why events is cleared at the start of each row.
        w.voices->StopCurrentVoiceAndQueue(false);
        w.RunFor(0.1);
    }
}

// A callback that asks for the next voice when its own voice ends.
TEST_F(VoiceQueueTest, ACallbackThatChainsTheNextVoiceIsHeard) {
    // The finished voice must already have stopped being current when its callback runs. Otherwise
    // v_bye, another key of equal priority, would be dropped.
    w.voices->PlayTutorialVoice("v_hello", "", [this] {
        events.push_back("hello");
        w.voices->PlayTutorialVoice("v_bye", "", Note("bye"));
    });
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("hello"));
    EXPECT_EQ(Current(), "v_bye");
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 1);
    EndVoice("v_bye", 1);
    EXPECT_THAT(events, ElementsAre("hello", "bye"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
}

TEST_F(VoiceQueueTest, AHigherVoiceChainedFromACallbackDoesNotCallTheFinishedOneAgain) {
    // If the finished voice still counted as current, the popup would interrupt it: hello would be
    // called back twice, and the waiting repeat would be called back and discarded.
    w.voices->PlayTutorialVoice("v_hello", "", [this] {
        events.push_back("hello");
        w.voices->PlayPopupVoice("v_bye", "", Note("bye"));
    });
    w.voices->PlayTutorialVoice("v_hello", "", Note("repeat"));
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("hello"));
    EXPECT_EQ(Current(), "v_bye");
    // The chained voice came first; the queued repeat waits behind it.
    EndVoice("v_bye", 1);
    EXPECT_THAT(events, ElementsAre("hello", "bye"));
    EXPECT_EQ(Current(), "v_hello");
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("hello", "bye", "repeat"));
}

TEST_F(VoiceQueueTest, AVoiceChainedFromAStoppedVoicesCallbackPlays) {
    w.voices->PlayTutorialVoice("v_hello", "", [this] { w.voices->PlayTutorialVoice("v_bye", "", Note("bye")); });
    // The callback runs during the stop and starts v_bye inside it, so the stop must not clear the
    // current voice after calling back. No frame is run before the checks.
    w.voices->StopCurrentVoice();
    EXPECT_EQ(Current(), "v_bye");
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 1);
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 0);
}

TEST_F(VoiceQueueTest, AfterDisposeSceneStartsNoLongerReachTheQueue) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("hello"));
    w.voices->Dispose();
    // Without Dispose this scene change would stop v_hello and call it back, as the scene start
    // test shows.
    w.ChangeScene(LevelId::MainMenu);
    EXPECT_TRUE(events.empty());
}

// The settings button.
class SoundGroupButtonTest : public ::testing::Test {
protected:
    void SetUp() override { w.Start("Logo"); }
    framework::SwitchSoundGroupButton& MakeButton(std::vector<SoundGroup> groups) {
        auto& object = w.project.world.CreateObject("SoundButton");
        on = &object.CreateChild("On");
        off = &object.CreateChild("Off");
        // Switched off before the component is added, so that its creation step waits until the
        // groups and both sprite lists are set.
        object.SetActive(false);
        auto& button = w.project.Project().InstantiateComponent<framework::SwitchSoundGroupButton>(object);
        button.SetGroups(std::move(groups));
        button.SetActivatedSprites({on->GetHandle()});
        button.SetDeactivatedSprites({off->GetHandle()});
        object.SetActive(true);  // created now: shows the state
        return button;
    }
    SoundTestWorld w;
    platform::GameObject* on = nullptr;
    platform::GameObject* off = nullptr;
};

TEST_F(SoundGroupButtonTest, ShowsTheFirstGroupsStateWhenCreated) {
    // Only music is switched off, and Sfx comes second in the list, so the off sprite showing
    // means the first group decides.
    w.sounds->SetMusicEnabled(false);
    MakeButton({SoundGroup::Music, SoundGroup::Sfx});
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

TEST_F(SoundGroupButtonTest, AClickFlipsEveryGroupInTurnAndShowsTheFirst) {
    // The two groups start in opposite states, so the click shows that each is flipped by itself:
    // music goes from on to off, sounds from off to on. Setting both to one common value would
    // fail.
    w.sounds->SetSoundsEnabled(false);
    auto& button = MakeButton({SoundGroup::Music, SoundGroup::Sfx});
    EXPECT_TRUE(on->ActiveSelf());
    button.SimulateClick();
    EXPECT_FALSE(w.sounds->MusicEnabled());
    EXPECT_TRUE(w.sounds->SoundsEnabled());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // The switch reaches the mixer as well: music that is off has its level parameter at -80.
    EXPECT_EQ(w.mixer->GetFloat("MusicVolume"), -80.0f);

    // A switch flipped elsewhere shows only after the next refresh.
    w.sounds->SetMusicEnabled(true);
    EXPECT_FALSE(on->ActiveSelf());
    button.Refresh();
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(SoundGroupButtonTest, WithoutGroupsItChangesNothing) {
    // With no first group there is no state to show, so both children stay active as they were
    // made, and the click leaves the music switch alone.
    auto& button = MakeButton({});
    button.SimulateClick();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_TRUE(w.sounds->MusicEnabled());
}

}  // namespace
