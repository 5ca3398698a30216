/*
 * Builds the object tree of the cross-promotion canvas: a camera, a banner, an interstitial, a
 * rewarded video view and a gift view that reveals an app icon. Each builder creates one view,
 * wires or hands over its buttons and pictures, and leaves it inactive. BuildCrosspromoCanvas then
 * passes the views to the controller, puts the finished tree on the canvas's layer and switches
 * the root off. The views and the controller keep pointers into this tree, so parts must not be
 * removed separately from it.
 */
#include "scenes/CrosspromoCanvasTemplate.h"

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Color.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/Layers.h"
#include "platform/PressAnimation.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/TexturedQuad.h"
#include "platform/VideoPlayerMpv.h"
#include "platform/World.h"
#include "pymo/crosspromo/CrosspromoActionButton.h"
#include "pymo/crosspromo/CrosspromoAdViews.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"
#include "pymo/crosspromo/CrosspromoBigIconView.h"
#include "pymo/crosspromo/CrosspromoRewardedView.h"
#include "scenes/UiBuilders.h"

namespace scenes {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using namespace pymo::crosspromo;
using ui::Child;

constexpr const char* kCommon = "Common";
constexpr const char* kIcons = "Icons";
constexpr const char* kPopups = "Popups";

// The canvas's own camera, above the scenes and below the popups (the parental gate shows over it).
constexpr int kCameraDepth = 50;
// World units of the reference (2048 x 1152 design pixels).
constexpr float kWidth = 20.48f;
constexpr float kHeight = 11.52f;

// The fourth number is alpha: 224 of 255 lets about 12% of the scene through, and 238 about 7%.
const Color kBackdrop = Color::FromRgba32(8, 12, 30, 224);
const Color kGiftBackdrop = Color::FromRgba32(24, 40, 96, 238);
const Color kGold = Color::FromRgba32(255, 206, 64);
const Color kLabel = Color::White();

// A plain rectangle of the one-pixel white sprite.
void Rectangle(GameObject& object, Vec2 units, Color color) {
    // One white pixel covers 0.01 unit at 100 pixels per unit, hence the factor of 100: a width of
    // 61.44 units needs a scale of 6144.
    object.GetTransform().SetLocalScale({units.x * 100, units.y * 100, 1});
    object.AddComponentDormant<platform::Sprite>(kCommon, "White").SetColor(color);
}

// A full-screen veil that also swallows the touches that miss the view's own buttons.
void Backdrop(GameObject& view, Color color) {
    // At z 5 the veil lies behind the view's own parts, which sit between 1 and -1, and in front
    // of the banners at 6. The camera looks from -10, so a smaller z is nearer.
    auto& veil = Child(view, "Backdrop", {0, 0, 5});
    // Three times the reference size, 61.44 x 34.56 units, so that screens of other proportions
    // are covered to their edges.
    Rectangle(veil, {kWidth * 3, kHeight * 3}, color);
    // The collider is given in local units and grows with the object's scale: 0.01 x 6144 is the
    // full 61.44 units. A full-size value here would be multiplied again.
    veil.AddComponentDormant<platform::Collider>(Vec2{0.01f, 0.01f});
}

// The hit area is in the object's local units, so the button object should keep scale 1; artwork
// that needs scaling goes on a child.
CrosspromoActionButton& Button(GameObject& object, Vec2 hitUnits, bool pressAnimation = true) {
    object.AddComponentDormant<platform::InterfaceItem>();
    object.AddComponentDormant<platform::Collider>(hitUnits);
    if (pressAnimation) object.AddComponentDormant<platform::PressAnimation>();
    return object.AddComponentDormant<CrosspromoActionButton>();
}

// Sets the scale of the object it is given, which affects that object's collider and children too.
platform::Sprite& Picture(GameObject& object, const char* atlas, const char* sprite, float scale, Color color = Color::White()) {
    object.GetTransform().SetLocalScale({scale, scale, 1});
    auto& picture = object.AddComponentDormant<platform::Sprite>(atlas, sprite);
    picture.SetColor(color);
    return picture;
}

CrosspromoActionButton& CloseButton(GameObject& view, const char* name, Vec3 position) {
    auto& close = Child(view, name, position);
    auto& button = Button(close, {1.5f, 1.5f});
    // The face is a child so that its 1.4 scale does not stretch the 1.5 unit hit area to 2.1.
    Picture(Child(close, "Face"), kCommon, "ButtonClose", 1.4f);
    return button;
}

// Reaches only the children that exist at the time of the call.
void SetLayerRecursive(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (auto& child : object.Children()) SetLayerRecursive(*child, layer);
}

// Returns the view and, through bannersRoot, its parent, which the controller needs separately.
// Both the parent and the banner start inactive, so both have to be switched on before the picture
// shows.
CrosspromoBannerView& BuildBanner(GameObject& root, GameObject*& bannersRoot) {
    // Behind the full-screen views and their backdrop, which cover it while they show.
    bannersRoot = &Child(root, "Banners", {0, -kHeight / 2, 6});
    auto& banner = Child(*bannersRoot, "Banner");
    auto& view = banner.AddComponentDormant<CrosspromoBannerView>();
    const Vec2 box{12.8f, 2.0f};
    auto& picture = Child(banner, "Picture");
    auto& quad = picture.AddComponentDormant<platform::TexturedQuad>(box);
    // Capturing the view by reference works because the button and the view belong to the same
    // tree.
    Button(picture, box, false).SetAction([&view] { view.Click(); });
    view.SetImage(&quad, box);
    banner.SetActive(false);
    // Shown by the canvas's start step once it is placed.
    bannersRoot->SetActive(false);
    return view;
}

CrosspromoInterstitialView& BuildInterstitial(GameObject& root) {
    auto& object = Child(root, "Interstitial");
    auto& view = object.AddComponentDormant<CrosspromoInterstitialView>();
    Backdrop(object, kBackdrop);
    const Vec2 box{kWidth * 0.9f, kHeight * 0.9f};
    auto& picture = Child(object, "Picture", {0, 0, 1});
    auto& quad = picture.AddComponentDormant<platform::TexturedQuad>(box);
    Button(picture, box, false).SetAction([&view] { view.Click(); });
    view.SetImage(&quad, box);
    // The button overlaps the picture's corner: its hit area starts at x 8.59 while the picture
    // reaches 9.216. At z -1 it is nearer the camera than the picture at 1.
    auto& close = CloseButton(object, "Close", {kWidth / 2 - 0.9f, kHeight / 2 - 0.9f, -1});
    close.SetAction([&view] { view.Hide(); });
    view.SetCloseButton(&close.GetGameObject());
    object.SetActive(false);
    return view;
}

// The caller supplies the player through addVideoPlayer, so the layout depends only on the
// VideoPlayer interface. The close button gets no action here; the view receives it in SetParts
// along with the timer.
CrosspromoRewardedView& BuildRewarded(GameObject& root, const AddVideoPlayer& addVideoPlayer) {
    auto& object = Child(root, "Rewarded");
    auto& view = object.AddComponentDormant<CrosspromoRewardedView>();
    Backdrop(object, Color::FromRgba32(0, 0, 0, 250));
    auto& video = Child(object, "Video", {0, 0, 1});
    auto& player = addVideoPlayer(video);
    // 18.432 units wide at 16:9 gives a height of 10.368, the same 90% box as the interstitial's
    // picture.
    player.SetSize({kWidth * 0.9f, kWidth * 0.9f * 9 / 16});
    // Starts off because a rewarded ad may have no video.
    video.SetActive(false);

    auto& closeObject = Child(object, "CloseVideo", {kWidth / 2 - 0.9f, kHeight / 2 - 0.9f, -1});
    auto& close = Button(closeObject, {1.5f, 1.5f});
    Picture(Child(closeObject, "Face"), kCommon, "ButtonRoundGrey", 1.1f);
    auto& timerObject = Child(closeObject, "Timer", {0, 0.03f, -0.1f});
    auto& timer = timerObject.AddComponentDormant<platform::TextLabel>("30", std::string(platform::Fonts::kBold), 64);
    timer.SetColor(kLabel);
    timer.SetRectSize({1.3f, 1.0f});
    timer.SetSortingOrder(2);
    view.SetParts({&video, &player, &close, &timer});
    object.SetActive(false);
    return view;
}

// The gift and the app's card share the middle of the screen. The animation receives the objects
// that make up the sequence, while the view receives the buttons and the parts it fills with
// content.
CrosspromoBigIconView& BuildBigIcon(GameObject& root) {
    auto& object = Child(root, "BigIcon");
    auto& view = object.AddComponentDormant<CrosspromoBigIconView>();
    auto& animation = object.AddComponentDormant<CrosspromoBigIconShowAnimation>();
    Backdrop(object, kGiftBackdrop);

    // The gift, and the part of the screen that takes the child's taps.
    auto& tapArea = Child(object, "Gift", {0, 0.9f, 1});
    auto& tap = Button(tapArea, {6.5f, 6.5f}, false);
    // The box is separate from the tap area, so neither its 3.2 scale nor its animator alters the
    // 6.5 unit area that takes taps.
    auto& giftObject = Child(tapArea, "Box", {0, 0, -0.2f});
    Picture(giftObject, kPopups, "ArtGift", 3.2f);
    auto& gift = giftObject.AddComponentDormant<CrosspromoGiftAnimator>();

    auto& fxObject = Child(object, "Fx", {0, 0.9f, -0.5f});
    auto& fx = fxObject.AddComponentDormant<CrosspromoSparkles>();
    std::vector<GameObject*> sparks;
    for (int i = 0; i < 12; ++i) {
        auto& spark = Child(fxObject, "Spark" + std::to_string(i));
        // Size alternates and every third spark is white, so the mix repeats after six: large
        // white, small gold, large gold, small white, large gold, small gold.
        Picture(spark, kIcons, "IconStar", i % 2 == 0 ? 0.8f : 0.5f, i % 3 == 0 ? Color::White() : kGold);
        spark.SetActive(false);
        sparks.push_back(&spark);
    }
    fx.SetSparks(sparks, 5.0f);

    // The promoted app: its icon on a card, its line of text below.
    auto& iconParent = Child(object, "IconParent", {0, 1.2f, 0});
    auto& card = Child(iconParent, "Card", {0, 0, 0.2f});
    // Sliced sizes are in pixels: 470 is 4.7 units, which leaves a 0.45 unit border around the 3.8
    // unit icon.
    card.AddComponentDormant<platform::SlicedSprite>(kPopups, "PopupPanel", Vec2{470, 470});
    const Vec2 iconBox{3.8f, 3.8f};
    auto& iconObject = Child(iconParent, "Icon", {0, 0, 0});
    auto& icon = iconObject.AddComponentDormant<platform::TexturedQuad>(iconBox);
    // Relative to IconParent at y 1.2 this centres the text at -2.05. Its 1.6 unit height spans
    // -1.25 to -2.85, between the card's lower edge at -1.15 and the download button's top at
    // -3.4. Moving or enlarging one of them means checking the others.
    auto& labelObject = Child(iconParent, "Description", {0, -3.25f, 0});
    auto& label = labelObject.AddComponentDormant<platform::TextLabel>("", std::string(platform::Fonts::kBold), 64);
    label.SetColor(kLabel);
    label.SetRectSize({15.0f, 1.6f});
    label.SetWordWrap(true);
    // Long descriptions wrap and shrink from 64 down to 36 to fit the rectangle.
    label.SetAutoSize(true);
    label.SetFontSizeMin(36);
    label.SetFontSizeMax(64);
    label.SetSortingOrder(2);

    std::vector<GameObject*> stars;
    // The middle star sits higher and is larger than the outer two, forming an arch over the card.
    const Vec3 starPlaces[] = {{-3.1f, 2.3f, -0.3f}, {0, 3.15f, -0.3f}, {3.1f, 2.3f, -0.3f}};
    for (int i = 0; i < 3; ++i) {
        auto& star = Child(iconParent, "Star" + std::to_string(i), starPlaces[i]);
        // The scale goes on the face, so the star object handed to the animation keeps scale 1.
        Picture(Child(star, "Face"), kIcons, "IconStar", i == 1 ? 1.7f : 1.3f, kGold);
        stars.push_back(&star);
    }

    auto& downloadObject = Child(object, "Download", {0, -4.15f, -1});
    auto& download = Button(downloadObject, {5.2f, 1.5f});
    // 520 x 150 pixels match the 5.2 x 1.5 unit hit area; change both together.
    Child(downloadObject, "Face").AddComponentDormant<platform::SlicedSprite>(kCommon, "ButtonGreen", Vec2{520, 150});
    Picture(Child(downloadObject, "Icon", {0, 0.04f, -0.1f}), kIcons, "IconDownload", 1.3f);

    auto& close = CloseButton(object, "Close", {kWidth / 2 - 0.9f, kHeight / 2 - 0.9f, -1});

    animation.SetParts({&gift, &fx, &iconParent, stars, &downloadObject, &close.GetGameObject()});
    view.SetParts({&animation, &tap, &download, &close, &icon, iconBox, &label});
    object.SetActive(false);
    return view;
}

}  // namespace

void BuildCrosspromoCanvas(GameObject& root, const AddVideoPlayer& addVideoPlayer) {
    auto& controller = root.AddComponentDormant<CrosspromoAdsViewController>();
    auto& cameraObject = Child(root, "Camera", {0, 0, -10});
    auto& camera = cameraObject.AddComponentDormant<platform::Camera>();
    camera.SetDesignResolution(2048, 1152);
    camera.SetAutoScale(platform::AutoScale::FitVisible);
    camera.SetDepth(kCameraDepth);
    // Draws only the canvas's layer, so this bit and the layer set on the tree below must stay the
    // same.
    camera.SetCullingMask(1u << platform::Layers::kCrosspromo);
    camera.SetKeepsInputWhenBlocked(true);

    GameObject* bannersRoot = nullptr;
    auto& banner = BuildBanner(root, bannersRoot);
    auto& interstitial = BuildInterstitial(root);
    auto& rewarded = BuildRewarded(root, addVideoPlayer);
    auto& bigIcon = BuildBigIcon(root);

    // Only the three full-screen views go into scaledObjects; the banner is left out. The struct
    // is moved into the controller, so it must be complete before SetParts.
    CrosspromoAdsViewController::Parts parts;
    parts.camera = &camera;
    parts.bannersRoot = bannersRoot;
    parts.bannerView = &banner;
    parts.interstitialView = &interstitial;
    parts.rewardedView = &rewarded;
    parts.bigIconView = &bigIcon;
    // Portrait screens scale the full-screen views down to their width.
    for (auto* view : {&interstitial.GetGameObject(), &rewarded.GetGameObject(), &bigIcon.GetGameObject()})
        parts.scaledObjects.push_back({view->GetHandle(), 2048, 1});
    controller.SetParts(std::move(parts));

    // Has to follow all the builders: an object added later would keep its own layer, and this
    // camera would not draw it.
    SetLayerRecursive(root, platform::Layers::kCrosspromo);
    // Shown by the canvas itself once it has something to show.
    root.SetActive(false);
}

void RegisterCrosspromoCanvasTemplate(platform::World& world) {
    world.RegisterPrefab(kCrosspromoCanvasTemplate, [](GameObject& root) {
        // The libmpv player is named only in this callback, so BuildCrosspromoCanvas can be called
        // with another VideoPlayer.
        BuildCrosspromoCanvas(root, [](GameObject& object) -> platform::VideoPlayer& { return object.AddComponentDormant<platform::VideoPlayerMpv>(); });
    });
}

}  // namespace scenes
