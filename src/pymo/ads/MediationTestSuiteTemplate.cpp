/*
 * Assembles the test screen's object tree from a few small helpers and registers the build
 * function as a prefab. Build puts the controller on the root, hangs the camera, veil, buttons,
 * zone groups and labels below it, and at the end hands the controller the pieces it works with in
 * one Parts value. Buttons reach the controller as closures passed to AddWidget. Positions are in
 * world units, and each object gets the layer that the screen's camera selects.
 */
#include "pymo/ads/MediationTestSuiteTemplate.h"

#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "pymo/ads/MediationTestSuite.h"

namespace pymo::mediation {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// A layer of its own, so that only the screen's camera draws and hit-tests it.
constexpr int kLayer = 29;
constexpr int kCameraDepth = 200;
constexpr Color kVeil{0.07f, 0.08f, 0.11f, 0.94f};
constexpr Color kWidget{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Color kText = Color::White();

// Sets the layer on each new object explicitly, because the camera's mask would leave out an
// object standing on another layer. The position is relative to the parent.
GameObject& Child(GameObject& parent, std::string name, Vec3 position = {}) {
    auto& child = parent.CreateChild(std::move(name));
    child.SetLayer(kLayer);
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// A tinted rectangle of `size` world units.
void Rectangle(GameObject& object, Vec2 size, Color color) {
    // The picture is a child of its own so that its scale does not stretch a caption or collider
    // on `object`. Dividing by 0.01 turns a size of 1.8 by 0.5 into a scale of 180 by 50.
    auto& picture = Child(object, "Image");
    picture.GetTransform().SetLocalScale({size.x / MediationTestSuiteController::kUnitsPerPixel, size.y / MediationTestSuiteController::kUnitsPerPixel, 1});
    picture.AddComponentDormant<platform::Sprite>("Common", "White").SetColor(color);
}

platform::TextLabel& Label(GameObject& parent, std::string name, Vec3 position, Vec2 rect, float size, platform::TextAlignment alignment,
                           Color color = kText) {
    auto& object = Child(parent, std::move(name), position);
    auto& label = object.AddComponentDormant<platform::TextLabel>("", std::string(platform::Fonts::kRegular), size);
    label.SetRectSize(rect);
    label.SetAlignment(alignment);
    label.SetColor(color);
    return label;
}

void Widget(MediationTestSuiteController& screen, GameObject& parent, std::string name, std::string caption, Vec3 position, Vec2 size,
            std::function<void(MediationTestSuiteController&)> action) {
    auto& object = Child(parent, std::move(name), position);
    Rectangle(object, size, kWidget);
    // The camera stands at z -10 and the veil at 50, so a z of -0.1 brings the caption just in
    // front of its rectangle.
    Label(object, "Caption", {0, 0, -0.1f}, size, 22, platform::TextAlignment::Center, Color::Black()).SetText(std::move(caption));
    auto& item = object.AddComponentDormant<platform::InterfaceItem>();
    object.AddComponentDormant<platform::Collider>(size);
    // The closure keeps a plain reference to the controller, so the click must not run after the
    // controller is gone.
    screen.AddWidget(item, [&screen, action = std::move(action)] { action(screen); });
}

void Build(GameObject& root) {
    root.SetLayer(kLayer);
    auto& screen = root.AddComponentDormant<MediationTestSuiteController>();

    auto& cameraObject = Child(root, "Camera", {0, 0, -10});
    auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
    // At 100 pixels to a unit the design screen is 12.8 by 7.2 units, so the positions below run
    // from -6.4 to 6.4 across and from -3.6 to 3.6 upwards.
    camera.SetDesignResolution(1280, 720);
    // The whole layout stays on screen at any aspect.
    camera.SetAutoScale(platform::AutoScale::FitVisible);
    camera.SetDepth(kCameraDepth);
    camera.SetCullingMask(1u << kLayer);

    // Behind everything of the screen, and swallowing every touch meant for the app beneath. In pieces no
    // bigger than the design screen, so none is re-baked every frame, reaching past it at any aspect.
    auto& veil = Child(root, "Veil", {0, 0, 50});
    // The five pieces form a cross 38.4 units wide and 21.6 high. The corners stay bare because
    // fitting the layout widens the view along one axis at a time.
    const Vec3 pieces[] = {{0, 0, 0}, {-12.8f, 0, 0}, {12.8f, 0, 0}, {0, 7.2f, 0}, {0, -7.2f, 0}};
    for (const auto& at : pieces) Rectangle(Child(veil, "Piece", at), {12.8f, 7.2f}, kVeil);
    // A single collider on the parent covers the whole cross and its corners, so the pieces need
    // none.
    veil.AddComponentDormant<platform::Collider>(Vec2{60, 60});

    auto& header = Child(root, "Header", {0, 3.3f, 0});
    MediationTestSuiteController::Parts parts;
    parts.versionLabel = &Label(header, "Version", {-4.6f, 0, 0}, {3.4f, 0.5f}, 22, platform::TextAlignment::Left);
    parts.localizationLabel = &Label(header, "Language", {-1.6f, 0, 0}, {2.0f, 0.5f}, 22, platform::TextAlignment::Left);
    Widget(screen, header, "Close", "Close", {5.8f, 0, 0}, {1.0f, 0.5f}, [](MediationTestSuiteController& s) { s.Hide(); });

    // The format picker: its value is 0 for banners, 1 for interstitials, 2 for rewarded ads.
    auto& picker = Child(root, "AdTypePicker", {0, 2.6f, 0});
    const char* formats[] = {"Banners", "Interstitials", "Rewarded"};
    // The centres fall at -5.3, -3.4 and -1.5; with a width of 1.8 that leaves gaps of 0.1. Each
    // closure copies `value`, so a button keeps its own number after the loop has moved on.
    for (int value = 0; value < 3; ++value)
        Widget(screen, picker, formats[value], formats[value], {-5.3f + static_cast<float>(value) * 1.9f, 0, 0}, {1.8f, 0.5f},
               [value](MediationTestSuiteController& s) { s.SwitchAdType(value); });
    Widget(screen, picker, "StartWaterfall", "Start waterfall", {1.4f, 0, 0}, {2.0f, 0.5f}, [](MediationTestSuiteController& s) { s.StartWaterfall(); });
    Widget(screen, picker, "StartBannersRotation", "Start rotation", {3.5f, 0, 0}, {2.0f, 0.5f},
           [](MediationTestSuiteController& s) { s.StartBannersRotation(); });

    // Seven rows of zones fit between the picker and the timers at three quarters of the design size.
    auto& zones = Child(root, "Zones", {-2.4f, 1.9f, 0});
    // Rows one unit apart end up 0.75 apart, so the centres of seven rows span 4.5 units. The
    // scale sits on the common parent and so applies to all three groups alike.
    zones.GetTransform().SetLocalScale({0.75f, 0.75f, 1});
    // The three groups share one origin, so their buttons would overlap if more than one group
    // were visible.
    parts.bannerParent = &Child(zones, "Banners");
    parts.interstitialParent = &Child(zones, "Interstitials");
    parts.rewardParent = &Child(zones, "Rewarded");

    parts.cacheTimeLabel = &Label(root, "Timers", {-3.0f, -3.15f, 0}, {6.4f, 0.8f}, 20, platform::TextAlignment::BottomLeft);

    auto& logObject = Child(root, "Log", {4.3f, 1.95f, 0});
    auto& logLabel = Label(logObject, "Lines", {0, 0, 0}, {3.9f, 0.1f}, 13, platform::TextAlignment::TopLeft, Color{0.8f, 0.95f, 0.8f, 1});
    logLabel.SetWordWrap(false);
    auto& logPanel = logObject.AddComponentDormant<MediationTestSuiteLogPanel>();
    logPanel.SetLabel(&logLabel);
    parts.logPanel = &logPanel;

    // Parts is passed by value, so this comes after the last field is filled; a label assigned
    // later would not reach the controller.
    screen.SetParts(parts);
    // Hidden until Show.
    root.SetActive(false);
}

}  // namespace

void RegisterMediationTestSuiteTemplate(platform::World& world) { world.RegisterPrefab(std::string(kMediationTestSuiteTemplate), Build); }

}  // namespace pymo::mediation
