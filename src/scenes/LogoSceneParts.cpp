/*
 * Builds the logo scene's shared pieces as trees of game objects: small helpers make children,
 * pictures, fitted texts and captioned buttons, and larger builders put the backdrop, the cover
 * and the logo together from them. The logo's motion is held in one clip whose tracks find their
 * targets by child name, so the names given while building and the paths in the clip must agree.
 * The logo comes back switched off, with its animator resting on a hidden pose until a trigger
 * plays the clip. The loading ring and the text twin are separate roots, so switching the logo off
 * leaves them running.
 */
#include "scenes/LogoSceneParts.h"

#include <vector>

#include "framework/ui/LocalizationLabel.h"
#include "framework/ui/logo/UnFadeLoadScreen.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/PressAnimation.h"
#include "platform/Scene.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteAnimator.h"
#include "platform/TextLabel.h"

namespace scenes::logo {

using platform::AnimatedProperty;
using platform::AnimationKey;
using platform::AnimationTrack;
using platform::Color;
using platform::Ease;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {
constexpr const char* kLogoAtlas = "Logo";
constexpr const char* kBackgroundAtlas = "Background";
constexpr const char* kPopupsAtlas = "Popups";
// Shared by the sun's starting place, its bobbing track and the sparkles' placement, so that all
// three move together when it changes.
constexpr float kSunY = 0.55f;
constexpr float kTitleY = -1.95f;
// Where the title waits above the view before it drops in.
constexpr float kTitleHiddenY = 5.0f;
// Offsets from the sun's centre, not from the logo's: kSunY is added when they are placed, so the
// first one stands at y 1.9 + 0.55 = 2.45.
const Vec2 kSparkles[4] = {{-2.1f, 1.9f}, {2.2f, 1.6f}, {-2.4f, -0.6f}, {2.3f, -0.9f}};
}  // namespace

// The position is relative to the parent, and the parent owns the new object; the returned
// reference is borrowed.
GameObject& Child(GameObject& parent, std::string name, Vec3 position) {
    auto& child = parent.CreateChild(std::move(name));
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// Overwrites the object's whole local scale with an even one. Callers that stretch a picture
// unevenly, such as the sky, must therefore set their own scale after this call.
platform::Sprite& Picture(GameObject& object, const char* atlas, const char* sprite, float scale) {
    object.GetTransform().SetLocalScale({scale, scale, 1});
    return object.AddComponentDormant<platform::Sprite>(atlas, sprite);
}

// The label starts empty, and the localization component on the same object is given the key.
// Fitting is optional: a style whose rect is left at zero gets neither wrapping nor shrinking and
// keeps its exact size.
platform::TextLabel& LocalizedText(GameObject& parent, std::string name, Vec3 position, std::string key, const TextStyle& style) {
    auto& object = Child(parent, std::move(name), position);
    auto& label =
        object.AddComponentDormant<platform::TextLabel>("", std::string(style.bold ? platform::Fonts::kBold : platform::Fonts::kRegular), style.size);
    label.SetColor(style.color);
    label.SetAlignment(style.alignment);
    // One positive side is enough to turn fitting on, so a style that wants it should give both
    // sides.
    if (style.rect.x > 0 || style.rect.y > 0) {
        label.SetRectSize(style.rect);
        label.SetWordWrap(true);
        // Long translations shrink rather than spill out of their place.
        label.SetAutoSize(true);
        label.SetFontSizeMin(16);
        // The style's size is the ceiling: text can shrink from it down to 16 but does not grow to
        // fill a roomy box.
        label.SetFontSizeMax(style.size);
    }
    auto& localized = object.AddComponentDormant<framework::LocalizationLabel>(std::move(key));
    localized.SetArabicAlignment(true);
    return label;
}

// Takes the size in design pixels and turns it into units at 100 to one. A 420x116 button gets a
// 4.2x1.16 hit box and a caption box of 3.7x0.86, which leaves a margin inside the rim.
GameObject& CaptionButton(GameObject& parent, std::string name, Vec3 position, const char* sprite, Vec2 pixels, std::string captionKey) {
    auto& button = Child(parent, std::move(name), position);
    button.AddComponentDormant<platform::SlicedSprite>("Common", sprite, pixels);
    button.AddComponentDormant<platform::Collider>(Vec2{pixels.x / 100, pixels.y / 100});
    button.AddComponentDormant<platform::InterfaceItem>();
    button.AddComponentDormant<platform::PressAnimation>();
    // The small negative z puts the caption just in front of the button's own picture.
    LocalizedText(button, "Caption", {0, 0.04f, -0.05f}, std::move(captionKey),
                  {34, Color::White(), {pixels.x / 100 - 0.5f, pixels.y / 100 - 0.3f}, true});
    return button;
}

// Works in depths local to the root at kBackdropZ, where a smaller z is nearer the camera: sky 1,
// rainbow 0.6, balloon 0.3, clouds 0.2, back hills 0, tree -0.05, front hills -0.1, bush -0.15.
void BuildBackdrop(platform::Scene& scene) {
    auto& root = scene.CreateRoot("Backdrop");
    root.GetTransform().SetLocalPosition({0, 0, kBackdropZ});
    // The sky reaches past the sides of any window; screens taller than 16:9 see past its ends, where its
    // top row goes on above it and the grass's own colour below the hills.
    auto& sky = Picture(Child(root, "Sky", {0, 0.2f, 1}), kBackgroundAtlas, "SkyGradient");
    sky.GetGameObject().GetTransform().SetLocalScale({250, 3.0f, 1});
    // The upper edge of the sky: its picture is 2.56 units tall, stretched 3 times to 7.68 around
    // y 0.2, so it ends at 0.2 + 3.84 = 4.04. Changing the sky's place or stretch means changing
    // this too, or a gap or overlap appears.
    const float skyTop = 0.2f + 2.56f * 3.0f / 2;
    auto& above = Picture(Child(root, "SkyAbove", {0, skyTop + 8, 1}), kBackgroundAtlas, "SkyGradient");
    above.GetGameObject().GetTransform().SetLocalScale({250, 800, 1});
    above.SetPivot(Vec2{0.5f, 1.0f});
    // Keeps just the top one of the picture's 256 rows. A row is 0.01 units tall, so 800 times
    // makes it 8 units; hung by its top edge at skyTop + 8, it ends exactly where the sky begins.
    above.SetClip(platform::Rect{0, 1.0f - 1.0f / 256, 1, 1.0f / 256});
    constexpr float kHillsFoot = -3.75f;
    auto& ground = Picture(Child(root, "Ground", {0, kHillsFoot - 8, -0.1f}), kBackgroundAtlas, "HillsFront");
    ground.GetGameObject().GetTransform().SetLocalScale({8, 800, 1});
    ground.SetPivot(Vec2{0.5f, 0.0f});
    // The same trick at the other end: the lowest of 170 rows, stretched to 8 units and standing
    // on its bottom edge at -11.75, reaches up to the hills' foot at -3.75.
    ground.SetClip(platform::Rect{0, 0, 1, 1.0f / 170});

    Picture(Child(root, "Rainbow", {-4.3f, -2.7f, 0.6f}), kBackgroundAtlas, "Rainbow", 0.85f);
    Picture(Child(root, "Cloud1", {-4.7f, 2.45f, 0.2f}), kBackgroundAtlas, "Cloud1", 0.85f);
    Picture(Child(root, "Cloud2", {4.9f, 1.7f, 0.2f}), kBackgroundAtlas, "Cloud2", 0.9f);
    Picture(Child(root, "Cloud3", {2.6f, 3.05f, 0.2f}), kBackgroundAtlas, "Cloud3", 0.9f);
    Picture(Child(root, "Balloon", {5.6f, -0.3f, 0.3f}), kBackgroundAtlas, "Balloon", 0.8f);
    // Five copies 10 units apart make each row of hills. The front row is shifted by half a step
    // (back at -22, -12, -2 and so on, front at -17, -7, 3), so the joins of one row do not line
    // up with those of the other.
    for (int i = -2; i <= 2; ++i) {
        Picture(Child(root, "HillsBack" + std::to_string(i), {i * 10.0f - 2.0f, kHillsFoot + 0.05f, 0}), kBackgroundAtlas, "HillsBack");
        Picture(Child(root, "HillsFront" + std::to_string(i), {i * 10.0f + 3.0f, kHillsFoot, -0.1f}), kBackgroundAtlas, "HillsFront");
    }
    Picture(Child(root, "Tree", {-5.7f, kHillsFoot + 0.55f, -0.05f}), kBackgroundAtlas, "Tree", 0.8f);
    Picture(Child(root, "Bush", {5.5f, kHillsFoot + 0.1f, -0.15f}), kBackgroundAtlas, "Bush", 0.9f);
}

// The root stays at the origin and each child carries the cover's depth itself: the sheet at -4,
// the clouds at -4.1 and the face at -4.2, all nearer than the windows and the logo.
GameObject& BuildCover(platform::Scene& scene) {
    auto& cover = scene.CreateRoot("LoadScreen");
    // Sized to cover any window shape while small enough to be drawn from one picture made once.
    auto& sheet = Picture(Child(cover, "Sheet", {0, 0, kCoverZ}), "Common", "White");
    sheet.GetGameObject().GetTransform().SetLocalScale({2600, 1400, 1});
    sheet.SetColor(Color::FromRgba32(0xC9, 0xEC, 0xFF));
    auto& cloud1 = Picture(Child(cover, "Cloud1", {-3.4f, 1.6f, kCoverZ - 0.1f}), kBackgroundAtlas, "Cloud1", 1.1f);
    auto& cloud2 = Picture(Child(cover, "Cloud2", {3.6f, -0.9f, kCoverZ - 0.1f}), kBackgroundAtlas, "Cloud2", 1.0f);
    auto& face = Picture(Child(cover, "Face", {0, 0.2f, kCoverZ - 0.2f}), kLogoAtlas, "LogoFace", 0.7f);
    // The step lives on the screen's own object, which goes when the fade is over.
    cover.AddComponentDormant<framework::UnFadeLoadScreen>().SetSprites({&sheet, &cloud1, &cloud2, &face});
    return cover;
}

namespace {

// Lays its label out once, a little after the scene starts, then goes.
class TextLaidOutAhead : public platform::Component {
public:
    // Asking for the rendered width is what forces the layout; the number itself is dropped.
    // Afterwards the object is switched off rather than destroyed.
    void Awake() override {
        Steps().After(kAt, [this] {
            if (auto* label = GetGameObject().GetComponent<platform::TextLabel>()) (void)label->RenderedWidth();
            GetGameObject().SetActive(false);
        });
    }

private:
    static constexpr double kAt = 0.2;
};

// The path is relative to the object that holds the animator, with a slash between parent and
// child, as in "Sun/Rays". A track loops by itself, whatever the length of the clip.
AnimationTrack Keys(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys, bool loop = false) {
    return {std::move(path), property, std::move(keys), loop};
}

// Everything pops in, bobs and twinkles, then shrinks away in the last half second.
platform::AnimationClip ShowClip(float seconds) {
    // The leaving starts here and the sun and title are gone at seconds - 0.1: for 5 seconds that
    // is 4.4 to 4.9. The last sparkle settles at 1.86, so the key times stay in rising order only
    // when the clip is longer than 2.46 seconds.
    const float out = seconds - 0.6f;
    platform::AnimationClip clip{"show", {}};
    auto& t = clip.tracks;
    // The second key of value 1, at `out`, holds the size; without it the sun would start to
    // shrink straight after its pop.
    t.push_back(Keys("Sun", AnimatedProperty::Scale,
                     {{0, 0}, {0.55f, 1.12f, Ease::OutBack}, {0.75f, 1, Ease::InOutSine}, {out, 1}, {seconds - 0.1f, 0, Ease::InBack}}));
    // Looping tracks end on the value they begin with, or a full turn away from it, so the repeat
    // shows no jump.
    t.push_back(Keys("Sun", AnimatedProperty::PositionY, {{0, kSunY}, {1.2f, kSunY + 0.15f, Ease::InOutSine}, {2.4f, kSunY, Ease::InOutSine}}, true));
    t.push_back(Keys("Sun/Rays", AnimatedProperty::RotationZ, {{0, 0}, {10, -360}}, true));
    t.push_back(Keys("Sun/Face", AnimatedProperty::RotationZ,
                     {{0, 0}, {0.8f, 6, Ease::InOutSine}, {2.4f, -6, Ease::InOutSine}, {3.2f, 0, Ease::InOutSine}}, true));
    for (int i = 0; i < 4; ++i) {
        const std::string path = "Sparkle" + std::to_string(i);
        // Staggers the pops: the four sparkles start at 0.7, 0.92, 1.14 and 1.36 seconds.
        const float at = 0.7f + 0.22f * static_cast<float>(i);
        t.push_back(Keys(path, AnimatedProperty::Scale,
                         {{0, 0}, {at, 0}, {at + 0.3f, 1.25f, Ease::OutBack}, {at + 0.5f, 1}, {out, 1}, {out + 0.3f, 0, Ease::InBack}}));
        // Each sparkle has its own twinkle period (1.1, 1.3, 1.5 and 1.7 seconds), so they drift
        // apart instead of blinking together.
        t.push_back(Keys(path, AnimatedProperty::Alpha,
                         {{0, 1}, {0.55f + 0.1f * static_cast<float>(i), 0.35f, Ease::InOutSine}, {1.1f + 0.2f * static_cast<float>(i), 1, Ease::InOutSine}},
                         true));
        // Even sparkles turn one way and odd ones the other, a full turn in 4 seconds.
        t.push_back(Keys(path, AnimatedProperty::RotationZ, {{0, 0}, {4, i % 2 ? 360.0f : -360.0f}}, true));
    }
    // Two equal keys keep the title above until 0.6, when the sun has popped in; then it falls and
    // bounces to rest at 1.5.
    t.push_back(Keys("Title", AnimatedProperty::PositionY, {{0, kTitleHiddenY}, {0.6f, kTitleHiddenY}, {1.5f, kTitleY, Ease::OutBounce}}));
    t.push_back(Keys("Title", AnimatedProperty::Scale, {{0, 1}, {out, 1}, {out + 0.15f, 1.1f, Ease::OutQuad}, {seconds - 0.1f, 0, Ease::InBack}}));
    return clip;
}

}  // namespace

// The returned pointers are borrowed from objects the scene holds, so they must not outlive the
// scene.
LogoParts BuildLogo(platform::Scene& scene, double seconds) {
    LogoParts parts;
    auto& ringObject = scene.CreateRoot("LoadingRing");
    ringObject.GetTransform().SetLocalPosition({0, -3.0f, kLogoZ + 0.5f});
    ringObject.GetTransform().SetLocalScale({0.75f, 0.75f, 1});
    ringObject.AddComponentDormant<platform::Sprite>(kLogoAtlas, "LogoCircle_0");
    parts.circle = &ringObject.AddComponentDormant<platform::SpriteAnimator>();
    std::vector<std::string> frames;
    for (int i = 0; i < 8; ++i) frames.push_back("LogoCircle_" + std::to_string(i));
    parts.circle->AddClip({"Circle", frames, 10, true});

    auto& logo = scene.CreateRoot("Logo");
    logo.GetTransform().SetLocalPosition({0, 0, kLogoZ});
    auto& sun = Child(logo, "Sun", {0, kSunY, 0});
    // Starts at nothing, as the "hidden" clip also has it, so the sun cannot flash at full size
    // before its pop.
    sun.GetTransform().SetLocalScale({0, 0, 1});
    Picture(Child(sun, "Rays", {0, 0, 0.1f}), kLogoAtlas, "LogoRays", 0.8f);
    Picture(Child(sun, "Face", {0, 0, 0}), kLogoAtlas, "LogoFace", 0.8f);
    for (int i = 0; i < 4; ++i) {
        // Children of the logo and not of the sun, so they neither bob nor scale with it. The
        // names must match the "Sparkle" paths in the clip.
        auto& sparkle = Child(logo, "Sparkle" + std::to_string(i), {kSparkles[i].x, kSparkles[i].y + kSunY, -0.2f});
        // The zero scale matters: the "hidden" clip has no track for the sparkles, so this is what
        // keeps them unseen until the show clip plays.
        Picture(sparkle, kLogoAtlas, "LogoSparkle", 0);
    }
    auto& title = Child(logo, "Title", {0, kTitleHiddenY, -0.3f});
    title.AddComponentDormant<platform::SlicedSprite>(kPopupsAtlas, "PopupRibbon", Vec2{660, 124});
    // Shared by the title and its twin on purpose: the twin prepares the right font sizes only
    // while its key, size and box equal the title's.
    const TextStyle nameStyle{54, Color::White(), {5.4f, 0.8f}, true};
    LocalizedText(title, "Name", {0, 0.06f, -0.05f}, "Common.AppName", nameStyle);
    // The title's name fits its box by trying font sizes, each opened the first time it is tried (3-4 ms
    // in the frame the logo shows): a twin never drawn tries them in a light frame of the cover's fade.
    auto& twin = LocalizedText(scene.CreateRoot("TitleNameAhead"), "Name", {0, 100, 0}, "Common.AppName", nameStyle);
    twin.SetColor(Color{1, 1, 1, 0});
    twin.GetGameObject().AddComponentDormant<TextLaidOutAhead>();

    parts.animator = &logo.AddComponentDormant<platform::Animator>();
    // Single-key tracks that hold a pose: the sun at no size and the title above.
    parts.animator->AddClip({"hidden", {Keys("Sun", AnimatedProperty::Scale, {{0, 0}}), Keys("Title", AnimatedProperty::PositionY, {{0, kTitleHiddenY}})}});
    parts.animator->AddClip(ShowClip(static_cast<float>(seconds)));
    parts.animator->AddTrigger("showLogo", "show");
    parts.animator->SetDefaultClip("hidden");
    // Switched off last, once everything is attached. It has to be switched on before the
    // "showLogo" trigger can show anything.
    logo.SetActive(false);
    return parts;
}

}  // namespace scenes::logo
