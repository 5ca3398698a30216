/*
 * Builds a small player scene for tests and lets them drive it frame by frame. Constructing
 * PlayerTestWorld writes the catalogue, starts the project and runs the two load steps; a test
 * then adjusts nextVideo or writes files and calls Open, which loads the scene and so builds its
 * objects. FakeVideoPlayer takes its time from the world and records what the player code asks of
 * it, so timing depends only on the frames the test runs. The scene accessors look objects up by
 * path at every call, so they follow the current scene and need it to be loaded.
 */
#pragma once
// The player scene in small: the scene's start, the controls and a fake video player on the virtual clock,
// over the video test project, with a popup stack whose popups show and hide at once, the modal wrapper, a
// tween engine and input for the back key.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/AbstractPopupScreen.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/PopupCamera.h"
#include "framework/ui/PopupFactory.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupTestWorld.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceItem.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"
#include "platform/VideoPlayer.h"
#include "platform/World.h"
#include "video/CatalogueJsonBuilders.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/PauseVideoPlayerFromPopup.h"
#include "video/PlayerButtons.h"
#include "video/VideoPlayerInit.h"
#include "video/VideoPlayerNavigator.h"
#include "video/VideoTestProject.h"

namespace player_testing {

// How the next fake player behaves.
struct FakeVideo {
    // These values are copied into the player as the scene is built. A later change to nextVideo
    // counts from the next Open; SetBuffering changes a player that already exists.
    double canPlayAfter = 0;  // app seconds after opening; below 0: never
    double durationMs = 3000;
    float buffering = 1.0f;  // of a stream
};

// Plays on the app's clock: its time runs while it plays, up to the duration, where it has finished.
class FakeVideoPlayer final : public platform::VideoPlayer {
public:
    explicit FakeVideoPlayer(FakeVideo video) : video_(video) {}

    // False until a source is opened. With openedAt 2.0 and canPlayAfter 1.6 it turns true at 3.6
    // s; the 1e-9 keeps rounding in the summed frame times from delaying that by a whole frame.
    [[nodiscard]] bool CanPlay() const override {
        return openedAt >= 0 && video_.canPlayAfter >= 0 && Now() + 1e-9 >= openedAt + video_.canPlayAfter;
    }
    [[nodiscard]] bool HasFailed() const override { return false; }
    // Ignored while the video can't play yet and after it has finished, when a Seek or Rewind must
    // come first. firstPlayAt is set once, so resuming after a pause doesn't move it.
    void Play() override {
        if (!CanPlay() || finished_) return;
        if (!playing_ && firstPlayAt < 0) firstPlayAt = Now();
        playing_ = true;
    }
    // Counts every call, including one made while nothing plays.
    void Pause() override {
        ++pauses;
        playing_ = false;
    }
    // Goes through Seek, so a rewind appears in seeks as an entry of 0.
    void Rewind() override { Seek(0); }
    // Takes the position as given and leaves the playing state alone. After the end playing_ is
    // already false, so running again takes Seek and then Play. A position past the end is brought
    // back to the duration by the next Update while playing.
    void Seek(double ms) override {
        seeks.push_back(ms);
        timeMs = ms;
        finished_ = false;
    }
    [[nodiscard]] double CurrentTimeMs() const override { return timeMs; }
    // Reads 0 until the video can play, so callers that divide by the duration meet that case here
    // as well.
    [[nodiscard]] double DurationMs() const override { return CanPlay() ? video_.durationMs : 0; }
    [[nodiscard]] bool IsPlaying() const override { return playing_; }
    [[nodiscard]] bool IsFinished() const override { return finished_; }
    // A local file counts as fully loaded whatever value was set; only a stream reports the
    // configured one.
    [[nodiscard]] float BufferingProgress() const override { return IsLocal() ? 1.0f : video_.buffering; }
    void Render(platform::RenderContext&) override {}

    void SetBuffering(float value) { video_.buffering = value; }

    std::vector<std::string> opened;
    // App time of the latest opening, in seconds; below 0 means never opened. The canPlayAfter
    // wait runs from here.
    double openedAt = -1;
    // App time of the first Play that took effect; below 0 means it has never played.
    double firstPlayAt = -1;
    double timeMs = 0;
    int pauses = 0;
    std::vector<double> seeks;

protected:
    void OpenSource() override {
        opened.push_back(Source());
        openedAt = Now();
    }
    // Advances by the frame's length, in milliseconds, and stops exactly at the end: from 2990
    // with a 20 ms frame the sum is 3010, which becomes 3000 with playing off and finished on.
    void Update() override {
        if (!playing_) return;
        timeMs += GetWorld().GetTime().DeltaTime() * 1000.0;
        if (timeMs >= video_.durationMs) {
            timeMs = video_.durationMs;
            playing_ = false;
            finished_ = true;
        }
    }

private:
    // Seconds since the app started, not since the scene did, so tests subtract openedAt to get a
    // delay.
    [[nodiscard]] double Now() const { return GetWorld().GetTime().TimeSinceStart(); }
    FakeVideo video_;
    bool playing_ = false;
    bool finished_ = false;
};

// A popup that is shown and hidden the moment it is asked to.
class InstantPopup final : public framework::AbstractPopupScreen {
protected:
    // Calls back before returning, so the popup code gets its answer within the same call and no
    // frames are needed. The callback may be empty.
    void OnShow(Callback callback) override {
        if (callback) callback();
    }
    void OnHide(Callback callback) override {
        if (callback) callback();
    }
};

// Owns the project and everything the scene uses. The constructor hands out callbacks that capture
// this, so the object must stay at the address where it was built.
class PlayerTestWorld {
public:
    // A popup of the app that may open over the player, carrying the component that keeps the video paused.
    static constexpr framework::PopupId kOtherPopup = framework::PopupId::PopupDeleteAll;

    // Which of the two root objects BuildScene creates first, so that a test can check that the
    // player starts properly either way.
    enum class StartOrder { InitFirst, NavigatorFirst };

    // Season 1: e1 (new), e2, a cross-promotion entry, e3. Season 2: two cross-promotion entries, e4, e5
    // (new). At 1280x720 every episode expects 480 bytes; each pulses its next button at 2.5 s.
    static nlohmann::json Catalogue() {
        using video_testing::Episode;
        // Takes the entry by value, so it marks and returns its own copy.
        auto isNew = [](nlohmann::json e) {
            e["IsNew"] = true;
            return e;
        };
        // The promotion entries are built as ordinary episodes. The constructor marks them after
        // loading by their id, so a new one has to begin with "promo".
        return nlohmann::json::array({video_testing::Pack(
            "en", {video_testing::SeasonOf("s1", {isNew(Episode("en_s1_e1.mp4")), Episode("en_s1_e2.mp4"), Episode("promo_a"), Episode("en_s1_e3.mp4")}),
                   video_testing::SeasonOf("s2", {Episode("promo_b"), Episode("promo_c"), Episode("en_s2_e4.mp4"), isNew(Episode("en_s2_e5.mp4"))})})});
    }

    struct Options {
        StartOrder order = StartOrder::InitFirst;
        nlohmann::json catalogue = Catalogue();
        // Builds the scene's objects in place of the small scene with a fake player (benchmarks).
        std::function<void(platform::Scene&)> scene;
        // When empty, the server address that the test project already has stays in place.
        std::optional<std::string> contentServer;
    };

    explicit PlayerTestWorld(StartOrder order = StartOrder::InitFirst, nlohmann::json catalogue = Catalogue())
        : PlayerTestWorld(Options{order, std::move(catalogue), {}, {}}) {}

    // The order matters: the data files must exist before the load steps read them, and the
    // templates, scenes and extra bindings are in place before the project starts.
    explicit PlayerTestWorld(Options options) : order_(options.order) {
        p.WriteData("config.json", options.catalogue.dump());
        p.WriteData("CrossPromoConfig.json", "{}");
        if (options.contentServer) p.servers.contentServer = *options.contentServer;
        auto& world = p.project.world;
        // This size decides which quality the episodes use; the 480-byte length and the
        // Series_480p folder in the tests depend on it.
        world.GetScreen().SetSize(1280, 720);
        tweens.AttachTo(world);
        RegisterTemplates(world);
        world.RegisterScene("MainMenu", [](platform::Scene&) {});
        // The builder is copied into the callback because options is gone once the constructor
        // returns, while the scene is only built at a later Open.
        world.RegisterScene("VideoPlayer", [this, build = options.scene](platform::Scene& scene) {
            if (build)
                build(scene);
            else
                BuildScene(scene);
        });
        p.extraBindings = [this](platform::Container& c) { BindServices(c); };
        p.Start();
        // Subscribed after Start, so the collected lines begin with those of the load steps.
        engineToken_ = p.project.engineLog.OnMessage.Subscribe(
            [this](platform::LogLevel, const std::string& line) { engineLines_.push_back(line); });
        (void)p.RunStep<video::LoadPromoConfig>();
        (void)p.RunStep<video::LoadConfig>();
        // Needs the catalogue that LoadConfig has just filled. The unique ids are generated after
        // this loop, when the promotions are already marked.
        for (const auto& pack : p.Config().Languages)
            for (const auto& season : pack.Seasons)
                for (const auto& series : season->Series)
                    if (series->ID.starts_with("promo")) series->IsCrossPromo = true;
        p.Manager().GenerateUniqueSeriesIds();
    }

    // Opens the player for the episode as the menu does.
    void Open(const std::string& id, video::SeasonId playlist = video::SeasonId::Season0) {
        // The scene reads its episode from the menu's settings while it starts, so they are set
        // before the load is asked for. The id need not exist in the catalogue; that is how tests
        // reach the fallback.
        Menu().WathcedSeriesId = id;
        Menu().SelectedSeasonIndex = playlist;
        p.project.Project().Resolve<framework::LevelChanger>().StartLoadLevel(framework::LevelId::VideoPlayer, false);
        // The scene loads at the end of this frame and starts in the next.
        frames.Frames(2);
    }

    // The current scene's parts.
    [[nodiscard]] video::VideoPlayerNavigator& Navigator() const {
        // Dereferenced without a test, so this and the accessors below are for use only while the
        // player scene is loaded. A scene built through Options must use the same object names,
        // and Player() also needs the fake player on VideoCanvas.
        return *p.project.world.Find("VP_Navigator")->GetComponent<video::VideoPlayerNavigator>();
    }
    [[nodiscard]] video::VideoPlayerInit& Init() const { return *p.project.world.Find("Init")->GetComponent<video::VideoPlayerInit>(); }
    [[nodiscard]] FakeVideoPlayer& Player() const { return *p.project.world.Find("VideoCanvas")->GetComponent<FakeVideoPlayer>(); }
    // The path must exist. For an object that may be absent, use the world's Find and test the
    // pointer.
    [[nodiscard]] platform::GameObject& Object(const std::string& path) const { return *p.project.world.Find(path); }
    // Also false when the object itself is on but a parent is off; use ActiveSelf to ask about the
    // object's own flag.
    [[nodiscard]] bool Shown(const std::string& path) const { return Object(path).ActiveInHierarchy(); }
    [[nodiscard]] std::string Scene() const { return p.project.world.ActiveSceneName(); }

    framework::Dialog& GetDialog() { return p.project.Project().Resolve<framework::Dialog>(); }
    framework::PopupManager& Popups() { return p.project.Project().Resolve<framework::PopupManager>(); }
    // Resolved from the project and not from a scene, so it can be used before the player is open,
    // as Open does.
    video::MainMenuConfig& Menu() { return p.project.Project().Resolve<video::MainMenuConfig>(); }
    platform::IPreferenceStore& Preferences() { return p.project.preferences; }
    std::shared_ptr<video::Series> Episode(const std::string& id) { return p.Manager().FindSeries(id); }

    // Writes the episode's cached file with `bytes` bytes (at 1280x720 its expected size is 480).
    void WriteEpisodeFile(const std::string& id, std::size_t bytes) {
        // Both dereferences need an id from the catalogue for which a path can be made.
        auto path = *p.Manager().GenerateHddPath(*Episode(id));
        // An output stream doesn't create folders, so without this nothing would be written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The unnamed stream closes at the end of the statement, so the file has its full length
        // on return. Only the length matters to the player's check, not the content.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
    }

    // Engine log lines.
    std::vector<std::string> EngineLines() const { return engineLines_; }

    // Declared first because the input and the frame driver below are built on its world; members
    // are destroyed in reverse, so the world outlives them.
    video_testing::VideoTestProject p;
    platform::TweenEngine tweens;
    platform::Input input{p.project.world};
    platform::InputInjector inject{input};
    testing_support::FrameDriver frames{p.project.world};
    FakeVideo nextVideo;
    // For a real player in the scene.
    platform::VideoPlayerOptions videoPlayers{.headless = true, .followAppClock = false};

private:
    static void RegisterTemplates(platform::World& world) {
        world.RegisterPrefab("Test/PopupCamera", popup_testing::BuildTestPopupCamera);
        // These names are repeated as plain strings in BindServices, so a rename has to be made in
        // both places.
        world.RegisterPrefab("Test/Popup", [](platform::GameObject& root) { root.AddComponentDormant<InstantPopup>(); });
        world.RegisterPrefab("Test/PausingPopup", [](platform::GameObject& root) {
            root.AddComponentDormant<InstantPopup>();
            root.AddComponentDormant<video::PauseVideoPlayerFromPopup>();
        });
    }

    // What the player needs besides the video classes, bound in the project as the app binds them.
    void BindServices(platform::Container& c) {
        c.BindInstance(tweens);
        c.BindInstance(input);
        c.BindInstance(p.project.world.GetScreen());
        c.BindInstance(videoPlayers);
        c.Bind<framework::PopupManager>().FromComponentInNewPrefab("Test/PopupCamera");
        c.Bind<framework::Dialog>().AsSingle();
        // Lists the popups that this world can create. If the player is to open another one, its
        // id needs an entry here; kOtherPopup is the one whose template pauses the video.
        c.BindInterfacesAndSelfTo<framework::PopupFactory>().FromMethod([](platform::Container&) {
            return std::make_shared<framework::PopupFactory>(std::vector<framework::PopupData>{
                {framework::PopupId::PopupNoInternet, "Test/Popup"},
                {framework::PopupId::PopupRate, "Test/Popup"},
                {kOtherPopup, "Test/PausingPopup"}});
        });
    }

    // Object names are part of the contract here: the accessors and the tests find the parts by
    // these paths.
    void BuildScene(platform::Scene& scene) {
        auto& canvas = scene.CreateRoot("VideoCanvas");
        auto& player = canvas.AddComponentDormant<FakeVideoPlayer>(nextVideo);
        // With NavigatorFirst the navigator's root is created ahead of Init; otherwise the pointer
        // stays null and the root follows Init. Only the roots change places: the navigator
        // component is added before the init component in both cases.
        auto* navigatorRoot = order_ == StartOrder::NavigatorFirst ? &scene.CreateRoot("VP_Navigator") : nullptr;
        auto& initRoot = scene.CreateRoot("Init");
        if (!navigatorRoot) navigatorRoot = &scene.CreateRoot("VP_Navigator");
        auto& navigator = navigatorRoot->AddComponentDormant<video::VideoPlayerNavigator>();
        auto& init = initRoot.AddComponentDormant<video::VideoPlayerInit>();

        auto& controls = scene.CreateRoot("Controls");
        auto child = [](platform::GameObject& parent, const char* name) -> platform::GameObject& { return parent.CreateChild(name); };
        video::VideoPlayerNavigator::Parts parts;
        parts.mediaPlayer = &player;
        parts.btnsNavigator = &controls;
        parts.btnPlay = &child(controls, "Play");
        parts.btnPause = &child(controls, "Pause");
        parts.btnNext = &child(controls, "Next");
        parts.btnLike = &child(controls, "Like");
        parts.btnDisLike = &child(controls, "Unlike");
        parts.progressBar = &child(controls, "Progress").AddComponentDormant<platform::ProgressBar>();
        parts.progressBarBuffer = &child(controls, "Buffer").AddComponentDormant<platform::ProgressBar>();
        // Both buttons have the same base and differ in the component that reacts to a press; each
        // gets the same navigator.
        for (auto [name, next] : {std::pair{"NextButton", true}, std::pair{"BackButton", false}}) {
            auto& button = child(controls, name);
            button.AddComponentDormant<platform::InterfaceItem>();
            if (next)
                button.AddComponentDormant<video::ButtonNext>().SetNavigator(&navigator);
            else
                button.AddComponentDormant<video::ButtonBack>().SetNavigator(&navigator);
        }
        auto& seek = child(controls, "Seek").AddComponentDormant<video::SetVideoPosition>();
        // Shares the player and the buffer bar with the navigator, so both work on the same
        // objects.
        seek.SetParts(&player, parts.progressBarBuffer);
        seek.SetNavigator(&navigator);
        parts.loadScreen = &scene.CreateRoot("LoadScreen");
        parts.loadScreen->SetActive(false);
        // Handed over only after the last part, the load screen, is filled in.
        navigator.SetParts(parts);

        auto& loading = scene.CreateRoot("Loading");
        video::VideoPlayerInit::Parts initParts;
        initParts.mediaPlayer = &player;
        initParts.videoPlayerNavigator = &navigator;
        initParts.loadingIcon = &child(loading, "Icon");
        // A child of the icon, so hiding the icon hides the spinner too.
        initParts.loadingIconRot = &child(*initParts.loadingIcon, "Spinner");
        initParts.background = &child(loading, "Background");
        initParts.loadingText = &child(loading, "Caption");
        initParts.videoCanvas = &canvas;
        // Starts empty; the name that tests read here is filled in by the scene's start.
        initParts.tmpSeriesName = &child(loading, "Title").AddComponentDormant<platform::TextLabel>("", "Fonts/DejaVuSans-Bold", 40.0f);
        // The same object as the navigator's btnsNavigator, so hiding or showing it through either
        // one affects both.
        initParts.navigatorButtons = &controls;
        init.SetParts(initParts);
    }

    StartOrder order_;
    // Declared before the subscription, which is therefore destroyed first, ahead of the list its
    // handler writes to.
    std::vector<std::string> engineLines_;
    platform::Subscription engineToken_;
};

}  // namespace player_testing
