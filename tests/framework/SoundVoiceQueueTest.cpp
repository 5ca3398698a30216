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
    framework::VoiceManager::Action Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // Lets the playing voice reach its end.
    void EndVoice(const std::string& stem, double length) {
        w.RunFor(length);
        w.EndClip(stem);
    }
    [[nodiscard]] std::string Current() const {
        return w.voices->CurrentVoice() ? w.voices->CurrentVoice()->Key() : std::string("-");
    }
    SoundTestWorld w;
    std::vector<std::string> events;
};

TEST_F(VoiceQueueTest, AnEmptyKeyDoesNothing) {
    w.voices->PlayTutorialVoice("", "", Note("cb"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
    EXPECT_TRUE(events.empty());
}

TEST_F(VoiceQueueTest, RepeatsOfThePlayingVoiceAreHeardOneAfterAnother) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("1"));
    for (const char* n : {"2", "3", "4"}) w.voices->PlayTutorialVoice("v_hello", "", Note(n));
    EXPECT_EQ(w.voices->QueuedCount(), 3u);
    EXPECT_EQ(w.backend.PlayingCount("v_hello"), 1);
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
    w.voices->PlayTutorialVoice("v_bye", "", Note("bye"));
    EXPECT_EQ(w.voices->QueuedCount(), 0u);
    EndVoice("v_hello", 2);
    EXPECT_THAT(events, ElementsAre("hello"));
    EXPECT_EQ(w.backend.PlayingCount("v_bye"), 0);
}

TEST_F(VoiceQueueTest, ALowerPriorityIsRefusedAtOnceAndTheCurrentVoicePlaysOn) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("tutorial"));
    w.voices->PlayRightWrongVoice("v_bye", "", Note("right"));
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
        w.voices->StopCurrentVoiceAndQueue(withCallbacks);
        if (withCallbacks)
            EXPECT_THAT(events, ElementsAre("queued", "current"));
        else
            EXPECT_THAT(events, ElementsAre("current"));
        EXPECT_FALSE(w.voices->IsVoicePlaying());
        EXPECT_EQ(w.voices->QueuedCount(), 0u);
        EXPECT_EQ(w.backend.PlayingCount("v_hello"), 0);
        w.RunFor(3);
    }
}

TEST_F(VoiceQueueTest, AVoiceWithoutAClipStaysCurrentUntilStopped) {
    w.localization.LocalizationChange("de", false);  // v_bye has no German clip
    w.voices->PlayTutorialVoice("v_bye", "", Note("bye"));
    w.RunFor(3);
    EXPECT_EQ(Current(), "v_bye");
    EXPECT_TRUE(events.empty());
    w.voices->StopCurrentVoice();
    EXPECT_THAT(events, ElementsAre("bye"));
    EXPECT_FALSE(w.voices->IsVoicePlaying());
}

TEST_F(VoiceQueueTest, AfterDisposeSceneStartsNoLongerReachTheQueue) {
    w.voices->PlayTutorialVoice("v_hello", "", Note("hello"));
    w.voices->Dispose();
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
    w.sounds->SetMusicEnabled(false);
    MakeButton({SoundGroup::Music, SoundGroup::Sfx});
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

TEST_F(SoundGroupButtonTest, AClickFlipsEveryGroupInTurnAndShowsTheFirst) {
    w.sounds->SetSoundsEnabled(false);
    auto& button = MakeButton({SoundGroup::Music, SoundGroup::Sfx});
    EXPECT_TRUE(on->ActiveSelf());
    button.SimulateClick();
    EXPECT_FALSE(w.sounds->MusicEnabled());
    EXPECT_TRUE(w.sounds->SoundsEnabled());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_EQ(w.mixer->GetFloat("MusicVolume"), -80.0f);

    // A switch flipped elsewhere shows only after the next refresh.
    w.sounds->SetMusicEnabled(true);
    EXPECT_FALSE(on->ActiveSelf());
    button.Refresh();
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(SoundGroupButtonTest, WithoutGroupsItChangesNothing) {
    auto& button = MakeButton({});
    button.SimulateClick();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_TRUE(w.sounds->MusicEnabled());
}

}  // namespace
