/*
 * Builds a project with the sound services bound over an in-memory audio device, so a test decides
 * when a clip ends and reads back what is sounding. The constructor writes the resource files,
 * makes the shared services and sets the installer; Start then loads a scene and looks the
 * services up, so it has to come before the helpers that use them. A play request lands in the
 * backend's channel list. Ending a clip marks its channel stopped and queues it, and Pump later
 * raises ClipFinished for each queued channel. Clips are matched by file stem, so a voice counts
 * under one name whatever its language folder.
 */
#pragma once
// A project with the sound services over a fake audio backend whose clips end only when told to, and a
// resource folder holding the sound list and clip files.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FileManager.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/SoundItemPoolObject.h"
#include "framework/SoundManager.h"
#include "framework/SoundSavedSettings.h"
#include "framework/VoiceManager.h"
#include "platform/AudioBackend.h"
#include "platform/AudioMixer.h"
#include "platform/ResourceStore.h"
#include "platform/TweenEngine.h"
#include "support/FakeLocalization.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace sound_testing {

// Carries just a path and a length; no audio data is decoded, which is why the clip files can hold
// any text.
class FakeClip final : public platform::AudioClip {
public:
    FakeClip(std::string source, double length) : AudioClip(std::move(source)), length_(length) {}
    [[nodiscard]] double Length() const override { return length_; }

private:
    double length_;
};

// Clips play until EndClip; their length comes from `lengths` by file stem (1 s otherwise).
class FakeAudioBackend final : public platform::IAudioBackend {
public:
    // A slot is never removed from the list, so a channel handle stays valid as an index after
    // closing. The clip stays attached when EndClip ends it and is dropped by Stop.
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        float volume = 0;
        std::shared_ptr<platform::AudioClip> clip;
    };

    // A missing file gives null and is not added to loads, so loads lists successful loads alone,
    // repeats included. The length is fixed here: changing lengths later does not alter a clip
    // already made.
    std::shared_ptr<platform::AudioClip> LoadClip(const std::filesystem::path& file) override {
        if (!std::filesystem::exists(file)) return nullptr;
        loads.push_back(file.stem().string());
        auto it = lengths.find(file.stem().string());
        return std::make_shared<FakeClip>(file.string(), it == lengths.end() ? 1.0 : it->second);
    }
    platform::AudioChannel OpenChannel() override {
        channels.push_back({});
        channels.back().open = true;
        // The handle is the slot's index: the first channel is 0, and closed slots are not handed
        // out again.
        return static_cast<platform::AudioChannel>(channels.size() - 1);
    }
    void CloseChannel(platform::AudioChannel channel) override { channels.at(channel).open = false; }
    bool Play(platform::AudioChannel channel, std::shared_ptr<platform::AudioClip> clip, float volume, bool loop) override {
        auto& c = channels.at(channel);
        // Replaces the whole slot, with values in the order the fields are declared. The first
        // true also marks the channel open.
        c = {true, true, loop, volume, std::move(clip)};
        return true;
    }
    // Stopping is not the same as reaching the end: nothing is queued here, so Pump raises no
    // ClipFinished on account of a stop.
    void Stop(platform::AudioChannel channel) override {
        channels.at(channel).playing = false;
        channels.at(channel).clip.reset();
    }
    void SetVolume(platform::AudioChannel channel, float volume) override { channels.at(channel).volume = volume; }
    bool IsPlaying(platform::AudioChannel channel) const override { return channels.at(channel).playing; }
    void Pump() override {
        // The list is taken out before raising, so a handler that ends another clip adds to the
        // next Pump's list and not to the one being walked.
        auto ended = std::move(finished);
        finished.clear();
        for (auto channel : ended) ClipFinished.Raise(channel);
    }
    bool IsSilent() const override { return false; }

    // Ends every playing clip of this stem, as if it reached its end.
    int EndClip(const std::string& stem) {
        int ended = 0;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            auto& c = channels[i];
            if (c.playing && c.clip && std::filesystem::path(c.clip->Source()).stem() == stem) {
                c.playing = false;
                finished.push_back(static_cast<platform::AudioChannel>(i));
                ++ended;
            }
        }
        return ended;
    }
    [[nodiscard]] int PlayingCount(const std::string& stem) const {
        int count = 0;
        for (const auto& c : channels)
            if (c.playing && c.clip && std::filesystem::path(c.clip->Source()).stem() == stem) ++count;
        return count;
    }
    // The heard volume of the first channel playing this stem; -1 when none plays it.
    [[nodiscard]] float VolumeOf(const std::string& stem) const {
        // This is the last value given to Play or SetVolume for the channel; the mixer's level is
        // not part of it.
        for (const auto& c : channels)
            if (c.playing && c.clip && std::filesystem::path(c.clip->Source()).stem() == stem) return c.volume;
        return -1;
    }

    std::map<std::string, double> lengths;
    std::vector<std::string> loads;
    std::vector<Channel> channels;
    std::vector<platform::AudioChannel> finished;
};

using FakeLocalization = testing_support::FakeLocalization;

// Each record tries a different shape: volume absent or zero, scenes given by name, by number, as
// an empty list or not at all, a clip path with no file, and a second ui_click. The voice paths
// name the ru folder, but the world writes voices for en and de only, so a loader using the path
// as written would find nothing.
inline constexpr const char* kSoundList = R"([
  {"SoundId": "ui_click", "Volume": 0.5, "ClipResourcesPath": "Sounds/ui_click", "_scenes": ["Logo", "MainMenu"]},
  {"SoundId": "bg_music1", "Volume": 1, "ClipResourcesPath": "Sounds/bg_music1", "_scenes": ["Logo"]},
  {"SoundId": "s_favouriteAdd", "ClipResourcesPath": "Sounds/s_favouriteAdd", "_scenes": ["MainMenu"]},
  {"SoundId": "s_silentItem", "Volume": 0, "ClipResourcesPath": "Sounds/s_silentItem", "_scenes": []},
  {"SoundId": "v_hello", "Volume": 1, "ClipResourcesPath": "Sounds/Voice/ru/v_hello", "_scenes": [2]},
  {"SoundId": "v_bye", "Volume": 1, "ClipResourcesPath": "Sounds/Voice/ru/v_bye"},
  {"SoundId": "s_missing", "ClipResourcesPath": "Sounds/s_missing", "_scenes": ["MainMenu"]},
  {"SoundId": "ui_click", "Volume": 0.9, "ClipResourcesPath": "Sounds/s_favouriteAdd"}
])";

class SoundTestWorld {
public:
    // Without withMixer the mixer is still created and just not bound, so the services have to
    // manage without finding one in the container.
    explicit SoundTestWorld(std::string soundList = kSoundList, bool withMixer = true) {
        const auto root = resourcesFolder.Path();
        Write(root / "Sounds/SoundsConfig.json", soundList);
        // v_bye has no de file and s_missing has no file at all; tests of absent clips depend on
        // both gaps.
        for (const char* clip : {"Sounds/ui_click.ogg", "Sounds/bg_music1.ogg", "Sounds/s_favouriteAdd.ogg", "Sounds/s_silentItem.ogg",
                                 "Sounds/Voice/en/v_hello.ogg", "Sounds/Voice/en/v_bye.ogg", "Sounds/Voice/de/v_hello.ogg"})
            Write(root / clip, "clip");
        // The file manager is built over the store, so the store has to exist first.
        resources = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{root});
        fileManager = std::make_unique<framework::FileManager>(dataFolder.Path(), *resources);
        mixer = platform::AudioMixer::CreateMasterMixer(backend, &project.engineLog);
        tweens.AttachTo(project.world);
        // Stems left out here, such as s_favouriteAdd, get the 1 s default. Tests that wait for a
        // voice to finish use the same 2 s and 1 s.
        backend.lengths = {{"ui_click", 0.5}, {"bg_music1", 4.0}, {"v_hello", 2.0}, {"v_bye", 1.0}};
        // The handler keeps this, so the world must stay at one address. The token is declared
        // after the log and the project and is therefore destroyed before both.
        logToken = project.engineLog.OnMessage.Subscribe([this](platform::LogLevel, const std::string& line) { log.push_back(line); });

        // withMixer is captured by value because the constructor's parameter is gone once the
        // constructor returns.
        project.SetInstaller([this, withMixer](platform::Container& c) {
            c.BindInstance(*resources);
            c.BindInstance(*fileManager);
            c.BindInstance(tweens);
            c.Bind<platform::IAudioBackend>().To<platform::IAudioBackend>().FromInstance(backend);
            if (withMixer) c.BindInstance(*mixer);
            c.Bind<framework::ILocalizationController>().To<FakeLocalization>().FromInstance(localization);
            c.Bind<framework::LevelChanger>().AsSingle();
            // The order the app's installer binds them in.
            c.BindInterfacesAndSelfTo<framework::SoundSavedSettings>();
            c.Bind<framework::SoundManager, framework::IUiSounds>().To<framework::SoundManager>().FromNewComponentOnNewGameObject();
            c.BindInterfacesAndSelfTo<framework::VoiceManager>();
        });
        for (const char* name : {"Logo", "MainMenu", "VideoPlayer"}) project.world.RegisterScene(name, [](platform::Scene&) {});
    }

    // Starts the project in a scene and runs its first frame.
    void Start(const std::string& scene = "Logo") {
        project.Load(scene);
        project.frames.Frames(1);
        sounds = &project.Project().Resolve<framework::SoundManager>();
        settings = &project.Project().Resolve<framework::SoundSavedSettings>();
        voices = &project.Project().Resolve<framework::VoiceManager>();
        levels = &project.Project().Resolve<framework::LevelChanger>();
    }
    // A scene change through the scene switcher, run to its arrival.
    void ChangeScene(framework::LevelId level) {
        levels->StartLoadLevel(level, false);
        project.frames.Frames(1);
    }
    // Ends clips as the device would and lets the end watch see it.
    void EndClip(const std::string& stem) {
        // The count of ended clips is ignored here, so a stem that is not playing goes unnoticed;
        // tests see it through their own checks.
        backend.EndClip(stem);
        project.frames.Frames(2);
    }
    void Frames(int count) { project.frames.Frames(count); }
    void RunFor(double seconds) { project.frames.RunFor(seconds); }

    [[nodiscard]] framework::SoundItemPoolObject* PlayerOf(std::string_view key) const {
        // The first match in list order wins when several players share a key.
        for (auto* player : sounds->PlayersInUseList())
            if (player->SoundKey() == key) return player;
        return nullptr;
    }
    [[nodiscard]] int CountInLog(std::string_view line) const {
        // Counts whole lines that are equal to the text; a line merely containing it does not
        // count.
        return static_cast<int>(std::count(log.begin(), log.end(), std::string(line)));
    }

    static void Write(const std::filesystem::path& file, std::string_view text) {
        // An output stream does not create folders, so they are made first. Binary mode keeps line
        // ends as given, and an existing file is overwritten.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testing_support::ScratchFolder resourcesFolder{"sound-res"};
    testing_support::ScratchFolder dataFolder{"sound-data"};
    // Declared before the mixer, which is created over it, so the backend is destroyed after the
    // mixer.
    FakeAudioBackend backend;
    FakeLocalization localization;
    std::unique_ptr<platform::AudioMixer> mixer;
    std::unique_ptr<platform::ResourceStore> resources;
    std::unique_ptr<framework::FileManager> fileManager;
    // Declared after what the world's objects point at, so the world goes first.
    platform::TweenEngine tweens;
    testing_support::TestProject project;
    std::vector<std::string> log;
    platform::Subscription logToken;

    // Borrowed from the project's container and not owned here.
    framework::SoundManager* sounds = nullptr;
    framework::SoundSavedSettings* settings = nullptr;
    framework::VoiceManager* voices = nullptr;
    framework::LevelChanger* levels = nullptr;
};

}  // namespace sound_testing
