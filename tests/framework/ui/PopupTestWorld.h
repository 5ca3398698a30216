/*
 * Builds a small working project around the popup manager, its camera, the factory and the dialog,
 * with silent sound output. The world's constructor registers prefabs and bindings, loads a first
 * scene, resolves the manager from the project container and subscribes to its events. A test then
 * calls Show and Close, ends animations with the Finish methods, and reads the events, warnings
 * and stack letters gathered on the way. A ScriptedPopup keeps the callback it is handed until a
 * Finish method runs it, and that moves the manager to its next step.
 */
#pragma once
// A project with the popup layer and popups whose show and hide animations finish only on command, for
// tests of the popup stack, the modal wrapper and the parental gate.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/FileManager.h"
#include "framework/ILocalizationController.h"
#include "framework/LevelChanger.h"
#include "framework/SoundManager.h"
#include "framework/SoundSavedSettings.h"
#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/InputBlockManager.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupFactory.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupScreenWindow.h"
#include "framework/ui/SetDialogResult.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/InterfaceItem.h"
#include "platform/AudioBackend.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/EngineLog.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/ResourceStore.h"
#include "platform/Sprite.h"
#include "platform/World.h"
#include "support/FrameDriver.h"
#include "support/ScratchFolder.h"

namespace popup_testing {

using framework::PopupId;
using framework::PopupType;

// A popup whose animations end when the test says so. Killing an animation (a Show or Hide that interrupts
// it) drops its callback, as a killed tween does.
class ScriptedPopup : public framework::AbstractPopupScreen {
public:
    [[nodiscard]] bool ShowPending() const { return static_cast<bool>(pendingShow_); }
    [[nodiscard]] bool HidePending() const { return static_cast<bool>(pendingHide_); }
    // Returns false when no show is pending; FinishAnimations relies on that to notice that
    // everything is at rest.
    bool FinishShow() { return Run(pendingShow_); }
    bool FinishHide() { return Run(pendingHide_); }
    int shows = 0;
    int hides = 0;

protected:
    void OnShow(Callback callback) override {
        ++shows;
        pendingShow_ = std::move(callback);
        // A missing callback is replaced by one that does nothing, because an empty std::function
        // is how this class says that no animation runs.
        if (!pendingShow_) pendingShow_ = [] {};
    }
    void OnHide(Callback callback) override {
        ++hides;
        pendingHide_ = std::move(callback);
        if (!pendingHide_) pendingHide_ = [] {};
    }
    // Clears both sides, so an interrupted animation can no longer be finished: after a show cut
    // short by a close, FinishShow returns false and "shown" isn't logged.
    void StopAnimations() override {
        AbstractPopupScreen::StopAnimations();
        pendingShow_ = {};
        pendingHide_ = {};
    }

private:
    static bool Run(Callback& pending) {
        // The slot is emptied before the call. A callback may start the next animation on this
        // same popup, and its new callback would be lost if the slot were cleared afterwards.
        auto callback = std::exchange(pending, {});
        if (!callback) return false;
        callback();
        return true;
    }
    Callback pendingShow_;
    Callback pendingHide_;
};

// The closing question answered by the test.
class ScriptedConfirmationPopup : public framework::PopupScreenWindowWithCloseConfirmation {
public:
    // Answers nothing by itself: it counts the question and keeps both callbacks, so the close
    // hangs until a test calls success or failure. A second question replaces the callbacks of the
    // first.
    void AskToClosePopup(Callback onSuccess, Callback onFailed) override {
        ++asked;
        success = std::move(onSuccess);
        failure = std::move(onFailed);
    }
    int asked = 0;
    Callback success;
    Callback failure;
};

// Sound output that plays nothing.
class SilentBackend : public platform::IAudioBackend {
public:
    std::shared_ptr<platform::AudioClip> LoadClip(const std::filesystem::path&) override { return nullptr; }
    platform::AudioChannel OpenChannel() override { return ++next_; }
    void CloseChannel(platform::AudioChannel) override {}
    bool Play(platform::AudioChannel, std::shared_ptr<platform::AudioClip>, float, bool) override { return false; }
    void Stop(platform::AudioChannel) override {}
    void SetVolume(platform::AudioChannel, float) override {}
    [[nodiscard]] bool IsPlaying(platform::AudioChannel) const override { return false; }
    void Pump() override {}
    [[nodiscard]] bool IsSilent() const override { return true; }

private:
    platform::AudioChannel next_ = 0;
};

// Keeps the sound requests it gets.
class RecordingSoundManager : public framework::SoundManager {
public:
    using framework::SoundManager::PlaySfx;
    // Records the key and then lets the base class handle the request as usual. The using
    // declaration above keeps other PlaySfx overloads of the base class callable, which this
    // override would otherwise hide.
    void PlaySfx(std::string_view key, std::string_view tag, Callback callback, bool isLoop, bool dontDestroyOnLoad) override {
        played.emplace_back(key);
        framework::SoundManager::PlaySfx(key, tag, std::move(callback), isLoop, dontDestroyOnLoad);
    }
    std::vector<std::string> played;
};

// Texts by key from a table the test fills; the number words of the gate are there from the start.
class FakeTexts final : public framework::ILocalizationController {
public:
    // Digit 3, for example, gets the key Popup.ParentalControl.3 and the text "three".
    FakeTexts() {
        const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        for (int d = 0; d < 10; ++d) texts["Popup.ParentalControl." + std::to_string(d)] = words[d];
    }
    LocalizationChangeEvent& OnLocalizationChange() override { return changed_; }
    std::string DefaultLanguageCode() const override { return "en"; }
    std::string CurrentRawLanguageCode() const override { return code; }
    std::string CurrentLanguageCode() const override { return code; }
    bool IsArabic() const override { return code == "ar"; }
    std::string GetLanguageCode() const override { return code; }
    // Raises the event even when the code stays the same, and after the new code is in place, so a
    // listener that asks for the current language reads the new one.
    void LocalizationChange(std::string_view c, bool) override {
        code = std::string(c);
        changed_.Raise(code);
    }
    bool HasText(std::string_view key) const override { return texts.count(std::string(key)) > 0; }
    // An unknown key gives an empty string, the same as a key whose text is empty; HasText tells
    // the two apart.
    std::string GetText(std::string_view key) const override {
        auto it = texts.find(std::string(key));
        return it == texts.end() ? std::string() : it->second;
    }
    std::optional<std::string> GetLocalizedTemplate(std::string_view) const override { return std::nullopt; }

    std::map<std::string, std::string> texts;
    std::string code = "en";

private:
    LocalizationChangeEvent changed_;
};

// Letters for the popups of the test table, so event logs read "show A", "hide A", "close B".
struct PopupName {
    PopupId id;
    const char* letter;
    const char* path;
    PopupType type;
};
// The one list behind the scripted templates, their rows in the factory table and the letters: a
// popup added here gets all three. Its letter matters too, as R and M select special templates in
// RegisterTemplates.
inline const std::vector<PopupName>& TestPopups() {
    static const std::vector<PopupName> popups = {
        {PopupId::PopupNoInternet, "A", "Test/WindowA", PopupType::window},
        {PopupId::PopupDeleteAll, "B", "Test/WindowB", PopupType::window},
        {PopupId::PopupNewSeries, "F", "Test/Fullscreen", PopupType::fullscreen},
        {PopupId::PopupNewGame, "G", "Test/FullscreenG", PopupType::fullscreen},
        {PopupId::PopupRate, "R", "Test/Confirm", PopupType::window},
        {PopupId::PopupDeleteSeries, "M", "Test/Modal", PopupType::window},
    };
    return popups;
}
// In the table without a popup component on the template's root, and in the table without any template.
inline constexpr PopupId kBrokenTemplate = PopupId::PopupBase;
inline constexpr PopupId kMissingTemplate = PopupId::PopupPush;
// Not in the table at all.
inline constexpr PopupId kUnknown = PopupId::PopupExit;

// An id outside the list, such as the gate's, comes back as its enum name, so it still shows up in
// the logs.
inline std::string Letter(PopupId id) {
    for (const auto& p : TestPopups())
        if (p.id == id) return p.letter;
    return platform::EnumToString(id);
}

// The popup layer's template: the manager, its camera, and the veil with the block collider behind the popups.
inline void BuildTestPopupCamera(platform::GameObject& root) {
    auto& manager = root.AddComponentDormant<framework::PopupManager>();
    auto& cameraObject = root.CreateChild("PopupCamera");
    cameraObject.SetLayer(framework::PopupCamera::kPopupLayer);
    auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
    camera.SetCullingMask(framework::PopupCamera::kPopupLayerMask);
    camera.SetDepth(framework::PopupCamera::kCameraDepth);
    auto& popupCamera = cameraObject.AddComponentDormant<framework::PopupCamera>();
    auto& dummy = cameraObject.CreateChild("Dummy");
    dummy.SetLayer(framework::PopupCamera::kPopupLayer);
    // The stack tests expect popups at depth 80 and nearer, so at 100 the veil and its collider
    // lie behind them.
    dummy.GetTransform().SetLocalPosition({0, 0, 100});
    auto& sprite = dummy.AddComponentDormant<platform::Sprite>();
    sprite.SetAlpha(0);
    auto& fade = dummy.AddComponentDormant<framework::ToolkitUniversalSprite>();
    fade.SetTarget(&sprite);
    auto& collider = dummy.AddComponentDormant<platform::Collider>(platform::Vec2{1000, 1000});
    collider.SetEnabled(false);
    popupCamera.SetParts(&camera, &fade, &collider);
    manager.SetPopupCamera(&popupCamera);
}

class PopupTestWorld {
public:
    using Installer = std::function<void(platform::Container&)>;

    // Sets up in an order that matters: templates first, because the popup manager is built from
    // one; then the installer; then a scene load, before the project container is used; and last
    // the manager and its subscriptions. Pass false for withFactory to leave the standard factory
    // out, and extra to add bindings after the standard ones.
    explicit PopupTestWorld(Installer extra = {}, bool withFactory = true) : engineLog([this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Warning) warnings.emplace_back(line);
    }) {
        RegisterTemplates();
        world.RegisterScene("Logo", [](platform::Scene&) {});
        world.RegisterScene("MainMenu", [](platform::Scene&) {});
        world.SetProjectInstaller([this, extra = std::move(extra), withFactory](platform::Container& c) {
            c.BindInstance(world);
            c.BindInstance(engineLog);
            c.BindInstance(random);
            c.BindInstance(input);
            c.BindInstance(ui);
            c.BindInstance(resources);
            c.BindInstance(files);
            c.Bind<platform::IPreferenceStore>().To<platform::IPreferenceStore>().FromInstance(preferences);
            c.Bind<platform::IAudioBackend>().To<platform::IAudioBackend>().FromInstance(audio);
            c.Bind<framework::InputBlockManager>().FromMethod(
                [](platform::Container& c) { return std::make_shared<framework::InputBlockManager>(c.Resolve<platform::InterfaceManager>()); });
            c.Bind<framework::LevelChanger>().AsSingle();
            c.BindInterfacesAndSelfTo<framework::SoundSavedSettings>();
            c.Bind<framework::SoundManager>().To<RecordingSoundManager>().FromNewComponentOnNewGameObject("SoundManager");
            c.Bind<framework::PopupManager>().FromComponentInNewPrefab("Test/PopupCamera");
            c.Bind<framework::Dialog>().AsSingle();
            if (withFactory) {
                c.BindInterfacesAndSelfTo<framework::PopupFactory>().FromMethod(
                    [this](platform::Container&) { return std::make_shared<framework::PopupFactory>(Table()); });
            }
            if (extra) extra(c);
        });
        (void)world.LoadScene("Logo");
        world.ProcessPendingSceneLoad();
        manager = &Project().Resolve<framework::PopupManager>();
        camera = manager->GetPopupCamera();
        // The cast holds because the installer binds SoundManager to RecordingSoundManager; an
        // extra installer that bound another type in its place would break it.
        sounds = static_cast<RecordingSoundManager*>(&Project().Resolve<framework::SoundManager>());
        inputBlock = &Project().Resolve<framework::InputBlockManager>();
        musicToken = sounds->OnChangeSoundVolume.Subscribe([this](framework::SoundKeyType type, const std::string& key, float volume, float) {
            if (type == framework::SoundKeyType::tag && key == framework::SoundManager::MusicTag) musicVolume = volume;
        });
        // These entries come from the manager's events, while "shown" and "closed" come from the
        // callbacks given by Show and Close. Sharing one list is what lets tests check the order
        // between them.
        tokens += manager->OnPopupShow.Subscribe([this](PopupId id) { events.push_back("show " + Letter(id)); });
        tokens += manager->OnPopupHide.Subscribe([this](PopupId id) { events.push_back("hide " + Letter(id)); });
        tokens += manager->OnPopupClose.Subscribe([this](PopupId id) { events.push_back("close " + Letter(id)); });
    }
    // The world is shut down while its surroundings still exist. Members are destroyed in reverse
    // order, so without this call input, preferences, audio and the rest would be gone before the
    // world.
    ~PopupTestWorld() { world.Shutdown(); }

    // A row just pairs an id with a path. RegisterTemplates has no prefab for the gate, the two
    // "Real" paths or kMissingTemplate, so a test that wants one of the first three registers it
    // in world.
    static std::vector<framework::PopupData> Table() {
        std::vector<framework::PopupData> table;
        for (const auto& p : TestPopups()) table.push_back({p.id, p.path});
        table.push_back({PopupId::PopupParentControlAge, "Test/Gate"});
        table.push_back({PopupId::PopupPushN, "Test/RealWindow"});
        table.push_back({PopupId::PopupNotReadyGame, "Test/RealFullscreen"});
        table.push_back({kBrokenTemplate, "Test/NoPopup"});
        table.push_back({kMissingTemplate, "Test/NotRegistered"});
        return table;
    }

    platform::Container& Project() { return world.ProjectContainer(); }
    framework::Dialog& GetDialog() { return Project().Resolve<framework::Dialog>(); }

    // Requests that log their callbacks.
    void Show(PopupId id) {
        manager->ShowPopup(id, [this, id] { events.push_back("shown " + Letter(id)); });
    }
    // The entry has no letter, because ClosePopup takes the top popup and isn't told an id.
    void Close() {
        manager->ClosePopup([this] { events.push_back("closed"); });
    }

    // Taps the point of the popup camera's world (100 pixels to a unit, origin at the window's centre).
    void TapWorld(float x, float y) {
        // Pixel y grows downwards, so y is subtracted: the point (-2, -2) becomes 640 - 200 = 440
        // and 360 + 200 = 560.
        inject.TapPixel(640 + x * 100, 360 - y * 100);
        frames.Frames(2);
    }

    // Every popup made so far that still exists, the waiting one included.
    [[nodiscard]] std::vector<ScriptedPopup*> Popups() const {
        // Collects ScriptedPopup alone. ScriptedConfirmationPopup derives from another class, so
        // the Finish methods don't reach R.
        std::vector<ScriptedPopup*> out;
        manager->GetGameObject().GetComponentsInChildren(out, true);
        // A destroyed object can still turn up in the search, and its animations mustn't be
        // finished.
        std::erase_if(out, [](ScriptedPopup* p) { return p->GetGameObject().IsDestroyed(); });
        return out;
    }
    // Finishes every running animation, and the ones those start, until none runs.
    void FinishAnimations() {
        // The list is fetched anew on each pass, because a finished animation can bring in new
        // popups or destroy old ones. The cap of 50 passes keeps popups that restart each other
        // from hanging the test.
        for (int guard = 0; guard < 50; ++guard) {
            bool any = false;
            // At most one animation per popup and pass, a hide before a show, since || skips
            // FinishShow once FinishHide has run.
            for (auto* popup : Popups()) any |= popup->FinishHide() || popup->FinishShow();
            if (!any) return;
        }
    }
    // Ends the hide of this one popup and leaves the others running, which lets a test look at the
    // state between two steps. False means that no hide was pending for the id.
    bool FinishHideOf(PopupId id) {
        for (auto* popup : Popups())
            if (popup->PopupData().PopupId == id && popup->FinishHide()) return true;
        return false;
    }
    bool FinishShowOf(PopupId id) {
        for (auto* popup : Popups())
            if (popup->PopupData().PopupId == id && popup->FinishShow()) return true;
        return false;
    }

    // The stack as letters, bottom first.
    [[nodiscard]] std::vector<std::string> StackLetters() const {
        std::vector<std::string> out;
        for (auto* popup : manager->Stack()) out.push_back(Letter(popup->PopupData().PopupId));
        return out;
    }
    // Letters of the popups that are active (shown or animating), bottom first.
    [[nodiscard]] std::vector<std::string> ActiveLetters() const {
        std::vector<std::string> out;
        for (auto* popup : manager->Stack())
            if (popup->GetGameObject().ActiveSelf()) out.push_back(Letter(popup->PopupData().PopupId));
        return out;
    }

    // Declaration order is a dependency order here: resources and files need the folder's path,
    // and input, ui, inject and frames are built from members above them.
    testing_support::ScratchFolder scratch{"popups"};
    platform::EngineLog engineLog;
    std::vector<std::string> warnings;
    platform::World world;
    platform::Random random{20240611};
    platform::Input input{world};
    platform::InterfaceManager ui{world, input};
    platform::InputInjector inject{input};
    platform::ResourceStore resources{{scratch.Path()}};
    framework::FileManager files{scratch.Path(), resources};
    platform::MemoryPreferenceStore preferences;
    SilentBackend audio;
    testing_support::FrameDriver frames{world};

    framework::PopupManager* manager = nullptr;
    framework::PopupCamera* camera = nullptr;
    RecordingSoundManager* sounds = nullptr;
    framework::InputBlockManager* inputBlock = nullptr;
    float musicVolume = 1.0f;
    std::vector<std::string> events;

private:
    void RegisterTemplates() {
        world.RegisterPrefab("Test/PopupCamera", BuildTestPopupCamera);
        for (const auto& p : TestPopups()) {
            const PopupType type = p.type;
            const std::string letter = p.letter;
            // The builder runs when the prefab is instantiated, after this loop has moved on, so
            // it captures copies of the loop's locals.
            world.RegisterPrefab(p.path, [type, letter](platform::GameObject& root) {
                framework::AbstractPopupScreen* screen = nullptr;
                if (letter == "R")
                    screen = &root.AddComponentDormant<ScriptedConfirmationPopup>();
                else
                    screen = &root.AddComponentDormant<ScriptedPopup>();
                screen->_settings._popupType = type;
                screen->_closeButtonShowTime = 0;
                if (letter == "M") {
                    // The modal question: an Ok and a Cancel answer button.
                    for (auto [name, result, x] : {std::tuple{"Ok", framework::ModalResult::Ok, -2.0f},
                                                   std::tuple{"Cancel", framework::ModalResult::Cancel, 2.0f}}) {
                        auto& button = root.CreateChild(name);
                        // The two buttons stand 4 apart with colliders 2 wide, so they don't
                        // overlap and a tap reaches one answer.
                        button.GetTransform().SetLocalPosition({x, -2, -1});
                        button.AddComponentDormant<platform::InterfaceItem>();
                        button.AddComponentDormant<platform::Collider>(platform::Vec2{2, 1});
                        button.AddComponentDormant<framework::SetDialogResult>()._dialogResult = result;
                    }
                }
            });
        }
        world.RegisterPrefab("Test/NoPopup", [](platform::GameObject& root) { root.CreateChild("JustAPicture"); });
    }

    platform::Subscription musicToken;
    platform::SubscriptionSet tokens;
};

}  // namespace popup_testing
