#pragma once
// Colour changes of sprites and text labels: immediate when the time is 0 or less, otherwise a linear tween
// from the current value (read when the tween starts) over `time` seconds. A tweened change returns its
// tween, which the caller may keep to kill it; an immediate one returns nothing and runs the callback at
// once. Tweens are keyed by their target (TweenEngine::KillTarget(&target) ends them) and end silently when
// the target is destroyed. Starting a second fade on a target does not stop the first.

#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Tween.h"

namespace platform {
class Renderable;
class Sprite;
class TextLabel;
class TweenEngine;
}  // namespace platform

namespace framework {

struct GradientColorKey {
    platform::Color color;
    float time = 0;  // position from 0 to 1
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;  // in key order
};

// The engine's plain sprites: anything drawn with a colour and a material.
struct PlainSpriteExtensions {
    static std::optional<platform::Tween> SetAlpha(platform::TweenEngine& engine, platform::Renderable& sprite, float alpha, float time,
                                                   platform::TweenAction callback = {});
    static std::optional<platform::Tween> SetColor(platform::TweenEngine& engine, platform::Renderable& sprite, platform::Color color,
                                                   float time, platform::TweenAction callback = {});
    // Only for a material with the "Custom/Sprite/Grayscale" shader, whose "_GrayscaleFactor" goes to the
    // factor; any other material is left alone and the engine log gets an error naming the object.
    static std::optional<platform::Tween> SetGrayscale(platform::TweenEngine& engine, platform::Renderable& sprite, float factor,
                                                       float time, platform::TweenAction callback = {});
};

// The sprite toolkit's sprites (every kind) and its text meshes.
struct ToolkitSpriteExtensions {
    static std::optional<platform::Tween> SetAlpha(platform::TweenEngine& engine, platform::Sprite& sprite, float alpha, float time,
                                                   platform::TweenAction callback = {});
    static std::optional<platform::Tween> SetColor(platform::TweenEngine& engine, platform::Sprite& sprite, platform::Color color,
                                                   float time, platform::TweenAction callback = {});
    static std::optional<platform::Tween> SetAlpha(platform::TweenEngine& engine, platform::TextLabel& text, float alpha, float time,
                                                   platform::TweenAction callback = {});
    static std::optional<platform::Tween> SetColor(platform::TweenEngine& engine, platform::TextLabel& text, platform::Color color,
                                                   float time, platform::TweenAction callback = {});
};

struct TextLabelExtensions {
    static std::optional<platform::Tween> SetAlpha(platform::TweenEngine& engine, platform::TextLabel& label, float alpha, float time,
                                                   platform::TweenAction callback = {});
    static std::optional<platform::Tween> SetColor(platform::TweenEngine& engine, platform::TextLabel& label, platform::Color color,
                                                   float time, platform::TweenAction callback = {});
    // Through the gradient's keys in order; the whole sequence lasts `time` seconds. A first key at 0 or
    // below is set at once; every other key is a colour tween with the engine's default ease, the last one
    // taking what is left of `time`. The callback runs at the end.
    static platform::Sequence SetGradientColor(platform::TweenEngine& engine, platform::TextLabel& label, const Gradient& gradient,
                                               float time, platform::TweenAction callback = {});
    // The number of visible characters, tweened as an integer: a typewriter showing `count` characters
    // after `time` seconds.
    static std::optional<platform::Tween> SetMaxVisibleCharacters(platform::TweenEngine& engine, platform::TextLabel& label, int count,
                                                                  float time, platform::TweenAction callback = {});
};

}  // namespace framework
