// The player: the episode full screen, the loading look over it until it plays, and the controls a tap
// shows: back at the top left, the title in a shade along the top, a tray of replay, pause or play, next
// and like at the bottom, and the progress bar across the whole width below it. Laid out on the art's
// 2048x1152 design, wholly visible at any window shape.

#include <string>

#include "framework/BackButtonInstaller.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"
#include "platform/ProgressBar.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/VideoPlayerMpv.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"
#include "video/PlayerButtons.h"
#include "video/VideoPlayerInit.h"
#include "video/VideoPlayerNavigator.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kPlayerAtlas = "Player";
constexpr int kDesignWidth = 2048;
constexpr int kDesignHeight = 1152;
constexpr Vec2 kDesignUnits{kDesignWidth / 100.0f, kDesignHeight / 100.0f};
// The video surface: 5 units high in its holder, which the holder's scale makes the design's height.
constexpr float kCanvasHeight = 5.0f;
constexpr Vec3 kCanvasScale{8.888889f, kCanvasHeight, 1.0f};
// Where the title ends its flight, in design units from the centre (the top shade), and so where its holder
// stands for the flight to land there at local y 6.6.
constexpr float kTitleTopY = 4.96f;
constexpr float kTitleStartY = 2.3f;
constexpr float kTrayY = -4.04f;
constexpr float kBarY = -5.3f;

const Color kLoadingColor = Color::FromRgba32(0x20, 0x2A, 0x44);
const Color kTitleColor = Color::White();

GameObject& At(GameObject& parent, std::string name, Vec3 position, float scale = 1.0f) {
    auto& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale({scale, scale, 1});
    return object;
}

// A flat rectangle of colour (the one white pixel, stretched). Kept within the design: the software
// renderer stretches a picture that reaches past the screen into a scratch picture of its whole size first.
GameObject& Flat(GameObject& parent, std::string name, Vec3 position, Vec2 units, Color color) {
    auto& object = parent.CreateChild(std::move(name));
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale({units.x * ui::kUnit, units.y * ui::kUnit, 1});
    object.AddComponentDormant<platform::Sprite>(ui::kCommonAtlas, "White").SetColor(color);
    return object;
}

// A control of the Player atlas: its picture, a hit box of the picture's size, a press animation and T.
template <class T>
T& Control(GameObject& parent, std::string name, std::string sprite, Vec3 position, float hitUnits, float scale, video::VideoPlayerNavigator& navigator) {
    auto& object = At(parent, std::move(name), position, scale);
    object.AddComponentDormant<platform::Sprite>(kPlayerAtlas, std::move(sprite));
    object.AddComponentDormant<platform::Collider>(Vec2{hitUnits / scale, hitUnits / scale});
    object.AddComponentDormant<platform::InterfaceItem>();
    object.AddComponentDormant<platform::PressAnimation>();
    auto& control = object.AddComponentDormant<T>();
    control.SetNavigator(&navigator);
    return control;
}

// A bar whose sliced fill grows from the left edge of `widthPixels`.
platform::ProgressBar& Bar(GameObject& object, const char* fill, float widthPixels, float heightPixels) {
    auto& fillObject = At(object, "Fill", {-widthPixels / 200.0f, 0, -0.01f});
    auto& sprite = fillObject.AddComponentDormant<platform::SlicedSprite>(kPlayerAtlas, fill, Vec2{widthPixels, heightPixels});
    auto& bar = object.AddComponentDormant<platform::ProgressBar>();
    bar.SetFill(sprite, platform::ProgressBar::FillMode::SlicedWidth);
    bar.SetFullWidth(widthPixels);
    return bar;
}

}  // namespace

void BuildVideoPlayerScene(platform::Scene& scene) {
    auto& camera = ui::AddCamera(scene.CreateRoot("Camera"), 0, Color::Black());
    camera.SetDesignResolution(kDesignWidth, kDesignHeight);
    camera.SetAutoScale(platform::AutoScale::FitVisible);

    // The video, drawn by mpv at the size it covers on screen.
    auto& holder = scene.CreateRoot("VideoCanvas");
    holder.GetTransform().SetLocalPosition({0, 0, 5});
    const float holderScale = static_cast<float>(kDesignHeight) / ui::kUnit / kCanvasHeight;
    holder.GetTransform().SetLocalScale({holderScale, holderScale, 1});
    auto& canvas = holder.CreateChild("Canvas");
    canvas.GetTransform().SetLocalScale(kCanvasScale);
    auto& player = canvas.AddComponentDormant<platform::VideoPlayerMpv>();
    player.SetSize({1, 1});

    auto& navigatorRoot = scene.CreateRoot(std::string(video::VideoPlayerNavigator::kObjectName));
    auto& navigator = navigatorRoot.AddComponentDormant<video::VideoPlayerNavigator>();

    // A tap anywhere else on the picture shows or hides the controls.
    auto& touch = At(navigatorRoot, "TouchArea", {0, 0, 4});
    touch.AddComponentDormant<platform::Collider>(Vec2{200, 100});
    touch.AddComponentDormant<platform::InterfaceItem>();
    auto& touchArea = touch.AddComponentDormant<video::TouchArea>();
    touchArea.SetNavigator(&navigator);
    touchArea.SetTouchSound(false);

    // The controls.
    auto& controls = At(navigatorRoot, "Controls", {0, 0, 0});
    auto& shade = At(controls, "TopShade", {0, kDesignHeight / 200.0f, 0.3f});
    shade.GetTransform().SetLocalScale({kDesignWidth / 16.0f, 1.25f, 1});
    shade.AddComponentDormant<platform::Sprite>(kPlayerAtlas, "TitleShade");
    Control<video::ButtonBack>(controls, "Back", "Back", {-8.74f, 4.56f, 0}, 1.4f, 1.0f, navigator);

    auto& tray = At(controls, "Tray", {0, kTrayY, 0.1f});
    tray.AddComponentDormant<platform::SlicedSprite>(kPlayerAtlas, "ControlsBar", Vec2{1100, 200});
    Control<video::ButtonReplay>(controls, "Replay", "Replay", {-3.6f, kTrayY, 0}, 1.4f, 0.8f, navigator);
    auto& pause = Control<video::ButtonPause>(controls, "Pause", "Pause", {-1.2f, kTrayY, 0}, 1.5f, 0.8f, navigator);
    auto& play = Control<video::ButtonPlay>(controls, "Play", "Play", {-1.2f, kTrayY, 0}, 1.5f, 0.8f, navigator);
    play.GetGameObject().SetActive(false);
    auto& next = Control<video::ButtonNext>(controls, "Next", "Next", {1.2f, kTrayY, 0}, 1.4f, 0.9f, navigator);
    auto& like = Control<video::ButtonAddToLikeList>(controls, "Like", "Like", {3.6f, kTrayY, 0}, 1.3f, 1.0f, navigator);
    auto& unlike = Control<video::ButtonDeleteFromLikeList>(controls, "Unlike", "Unlike", {3.6f, kTrayY, 0}, 1.3f, 1.0f, navigator);
    unlike.GetGameObject().SetActive(false);

    // The progress bar across the whole width: a tap seeks to where it lands across the screen.
    auto& barObject = At(controls, "ProgressBar", {0, kBarY, 0});
    barObject.AddComponentDormant<platform::SlicedSprite>(kPlayerAtlas, "ProgressTrack", Vec2{kDesignWidth, 48});
    auto& bufferObject = At(barObject, "Buffered", {0, 0, -0.01f});
    auto& buffered = Bar(bufferObject, "ProgressBuffer", kDesignWidth, 48);
    auto& playedObject = At(barObject, "Played", {0, 0, -0.02f});
    auto& played = Bar(playedObject, "ProgressFill", kDesignWidth, 48);
    barObject.AddComponentDormant<platform::Collider>(Vec2{kDesignWidth / ui::kUnit, 1.0f});
    barObject.AddComponentDormant<platform::InterfaceItem>();
    auto& seek = barObject.AddComponentDormant<video::SetVideoPosition>();
    seek.SetParts(&player, &buffered);
    seek.SetNavigator(&navigator);
    seek.SetTouchSound(false);

    auto& loadScreen = Flat(navigatorRoot, "LoadScreen", {0, 0, -3}, kDesignUnits, Color::Black());
    loadScreen.SetActive(false);

    video::VideoPlayerNavigator::Parts parts;
    parts.mediaPlayer = &player;
    parts.btnsNavigator = &controls;
    parts.btnPlay = &play.GetGameObject();
    parts.btnPause = &pause.GetGameObject();
    parts.btnNext = &next.GetGameObject();
    parts.btnLike = &like.GetGameObject();
    parts.btnDisLike = &unlike.GetGameObject();
    parts.progressBar = &played;
    parts.progressBarBuffer = &buffered;
    parts.loadScreen = &loadScreen;
    navigator.SetParts(parts);

    // The loading look, over the picture until the episode plays.
    auto& loading = scene.CreateRoot("Loading");
    loading.GetTransform().SetLocalPosition({0, 0, 0.25f});
    auto& background = Flat(loading, "Background", {0, 0, 0}, kDesignUnits, kLoadingColor);
    auto& icon = At(loading, "Icon", {0, 0.56f, -0.1f});
    auto& spinner = At(icon, "Spinner", {0, 0, 0});
    spinner.AddComponentDormant<platform::Sprite>(kPlayerAtlas, "Buffering");
    auto& caption = At(loading, "Caption", {0, -1.0f, -0.1f});
    ui::AddLabel(caption, "", 40, {900, 70}, Color::White(), false);
    caption.AddComponentDormant<framework::PopupLocalizedText>("Player.Loading");
    auto& titleSpace = At(loading, "TitleSpace", {0, kTitleTopY - video::VideoPlayerInit::kTitleFlightY, -0.2f});
    auto& titleObject = At(titleSpace, "Title", {0, kTitleStartY - (kTitleTopY - video::VideoPlayerInit::kTitleFlightY), 0});
    auto& title = ui::AddLabel(titleObject, "", 56, {1800, 140}, kTitleColor);

    auto& init = scene.CreateRoot("VideoPlayerInit").AddComponentDormant<video::VideoPlayerInit>();
    video::VideoPlayerInit::Parts initParts;
    initParts.mediaPlayer = &player;
    initParts.videoPlayerNavigator = &navigator;
    initParts.loadingIcon = &icon;
    initParts.background = &background;
    initParts.loadingIconRot = &spinner;
    initParts.videoCanvas = &canvas;
    initParts.tmpSeriesName = &title;
    initParts.loadingText = &caption;
    initParts.navigatorButtons = &controls;
    init.SetParts(initParts);

    // The back key closes a popup first; without one, the controls leave by themselves.
    scene.AddInstaller([](platform::Container& c) { framework::BackButtonInstaller(nullptr, nullptr).InstallBindings(c); });
}

void RegisterVideoPlayerScene(platform::World& world) { world.RegisterScene("VideoPlayer", BuildVideoPlayerScene); }

}  // namespace scenes
