#pragma once
// The parts of the logo scene, laid out on the 1280x720 design (100 design pixels to a unit) and kept
// wholly visible at any window shape: the backdrop, the covering screen, the logo with its animation and
// the first-launch windows.

#include <string>

#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/TextLayout.h"

namespace platform {
class Animator;
class GameObject;
class Scene;
class Sprite;
class SpriteAnimator;
class TextLabel;
}  // namespace platform

namespace framework {
class AbstractLogoWindow;
}

namespace scenes::logo {

// Depths: nearer the camera than what they cover.
inline constexpr float kBackdropZ = 8;
inline constexpr float kLogoZ = 3;
inline constexpr float kWindowsZ = 0;
inline constexpr float kCoverZ = -4;

struct TextStyle {
    float size = 32;
    platform::Color color = platform::Color::FromRgba32(40, 66, 112);
    platform::Vec2 rect{};  // units; the text shrinks to fit it
    bool bold = false;
    platform::TextAlignment alignment = platform::TextAlignment::Center;
};

platform::GameObject& Child(platform::GameObject& parent, std::string name, platform::Vec3 position = {});
platform::Sprite& Picture(platform::GameObject& object, const char* atlas, const char* sprite, float scale = 1.0f);
// A label that shows the key's text in the current language.
platform::TextLabel& LocalizedText(platform::GameObject& parent, std::string name, platform::Vec3 position, std::string key,
                                   const TextStyle& style);
// A pressable sliced button with a localized caption; the caller adds what it does.
platform::GameObject& CaptionButton(platform::GameObject& parent, std::string name, platform::Vec3 position, const char* sprite,
                                    platform::Vec2 pixels, std::string captionKey);

void BuildBackdrop(platform::Scene& scene);
// The sheet that covers the scene from its first frame until its step fades it out.
platform::GameObject& BuildCover(platform::Scene& scene);

struct LogoParts {
    platform::Animator* animator = nullptr;
    platform::SpriteAnimator* circle = nullptr;
};
// The logo and its clip for the trigger "showLogo", `seconds` long; the loading ring under it.
LogoParts BuildLogo(platform::Scene& scene, double seconds);

// The windows, each under `windows`, hidden until the logo controller shows them.
framework::AbstractLogoWindow& BuildTermsWindow(platform::GameObject& windows);
framework::AbstractLogoWindow& BuildConsentWindow(platform::GameObject& windows);
framework::AbstractLogoWindow& BuildTypedAgeWindow(platform::GameObject& windows);
framework::AbstractLogoWindow& BuildKeypadAgeWindow(platform::GameObject& windows);

}  // namespace scenes::logo
