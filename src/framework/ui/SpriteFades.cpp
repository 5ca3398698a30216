/*
 * Changes the alpha, colour, grayscale factor or visible character count of sprites and labels, at
 * once or over time. Most methods pass through FadeAlpha or FadeColor; Bind ties the tween to its
 * target, and Finish gives it a linear ease and the callback. A time not above zero writes the end
 * value, runs the callback before returning and yields no tween, so callers must expect an empty
 * result. The gradient differs: it returns a sequence whatever the time.
 */
#include "framework/ui/SpriteFades.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Renderable.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "platform/World.h"

namespace framework {
namespace {

using platform::Color;
using platform::Renderable;
using platform::Tween;
using platform::TweenAction;
using platform::TweenEngine;

// Keys the tween by the target and ties it to the target's life, so a destroyed sprite is never written.
Tween Bind(Tween tween, Renderable& target, const void* key) {
    tween.SetTarget(key);
    // The weak pointer is expired when no shared pointer owns the target. It isn't passed on then,
    // as it would mark the target as already gone, and the target has to outlive the tween by
    // other means.
    if (auto alive = target.weak_from_this(); !alive.expired()) tween.SetLiveness(std::weak_ptr<void>(alive));
    return tween;
}

Tween Finish(Tween tween, const TweenAction& callback) {
    tween.SetEase(platform::Ease::Linear);
    if (callback) tween.OnComplete(callback);
    return tween;
}

std::optional<Tween> FadeAlpha(TweenEngine& engine, Renderable& target, const void* key, float alpha, float time,
                               const TweenAction& callback) {
    // Written as a negation so that NaN takes the immediate path too; a test for time <= 0 would
    // let it through to the tween.
    if (!(time > 0)) {
        target.SetAlpha(alpha);
        // Runs inside this call, after the value is set, so the callback sees the final alpha but
        // the caller hasn't got its result yet.
        if (callback) callback();
        return std::nullopt;
    }
    // The lambdas run after this function has returned and hold only a raw pointer; the liveness
    // set in Bind is what guards it.
    Renderable* t = &target;
    auto tween = platform::AlphaTo(engine, [t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, alpha, time);
    return Finish(Bind(tween, target, key), callback);
}

std::optional<Tween> FadeColor(TweenEngine& engine, Renderable& target, const void* key, Color color, float time,
                               const TweenAction& callback) {
    if (!(time > 0)) {
        target.SetColor(color);
        if (callback) callback();
        return std::nullopt;
    }
    Renderable* t = &target;
    auto tween = platform::ColorTo(engine, [t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, color, time);
    return Finish(Bind(tween, target, key), callback);
}

}  // namespace

// Plain sprites.

std::optional<Tween> PlainSpriteExtensions::SetAlpha(TweenEngine& engine, Renderable& sprite, float alpha, float time,
                                                     TweenAction callback) {
    // The sprite's address is the key for its alpha, colour and grayscale tweens alike, so the key
    // alone doesn't tell them apart.
    return FadeAlpha(engine, sprite, &sprite, alpha, time, callback);
}

std::optional<Tween> PlainSpriteExtensions::SetColor(TweenEngine& engine, Renderable& sprite, Color color, float time,
                                                     TweenAction callback) {
    return FadeColor(engine, sprite, &sprite, color, time, callback);
}

std::optional<Tween> PlainSpriteExtensions::SetGrayscale(TweenEngine& engine, Renderable& sprite, float factor, float time,
                                                         TweenAction callback) {
    using platform::SpriteMaterial;
    // The material must already use the grayscale shader. Otherwise the callback isn't run either,
    // even for a zero time, so a caller mustn't wait for it.
    if (sprite.Material().shader != SpriteMaterial::kGrayscaleShader) {
        // Reported, never thrown: the caller goes on with a sprite that simply stays in colour.
        sprite.GetWorld().LogError("Exception: на объекте \"" + sprite.GetGameObject().Name() + "\" не найден материал Grayscale");
        return std::nullopt;
    }
    if (!(time > 0)) {
        sprite.Material().SetFloat(SpriteMaterial::kGrayscaleFactor, factor);
        if (callback) callback();
        return std::nullopt;
    }
    Renderable* t = &sprite;
    // Asks for the material again on each read and write instead of keeping it, so the tween works
    // on the one the sprite has at that moment.
    auto tween = engine.To([t] { return t->Material().GetFloat(SpriteMaterial::kGrayscaleFactor); },
                           [t](float v) { t->Material().SetFloat(SpriteMaterial::kGrayscaleFactor, v); }, factor, time);
    return Finish(Bind(tween, sprite, &sprite), callback);
}

// Toolkit sprites and text meshes.

std::optional<Tween> ToolkitSpriteExtensions::SetAlpha(TweenEngine& engine, platform::Sprite& sprite, float alpha, float time,
                                                       TweenAction callback) {
    // The key is the address as a Sprite, not as its Renderable base. The two need not be equal,
    // so a lookup by target should start from the same pointer type.
    return FadeAlpha(engine, sprite, &sprite, alpha, time, callback);
}

std::optional<Tween> ToolkitSpriteExtensions::SetColor(TweenEngine& engine, platform::Sprite& sprite, Color color, float time,
                                                       TweenAction callback) {
    return FadeColor(engine, sprite, &sprite, color, time, callback);
}

std::optional<Tween> ToolkitSpriteExtensions::SetAlpha(TweenEngine& engine, platform::TextLabel& text, float alpha, float time,
                                                       TweenAction callback) {
    return FadeAlpha(engine, text, &text, alpha, time, callback);
}

std::optional<Tween> ToolkitSpriteExtensions::SetColor(TweenEngine& engine, platform::TextLabel& text, Color color, float time,
                                                       TweenAction callback) {
    return FadeColor(engine, text, &text, color, time, callback);
}

// Text labels.

std::optional<Tween> TextLabelExtensions::SetAlpha(TweenEngine& engine, platform::TextLabel& label, float alpha, float time,
                                                   TweenAction callback) {
    return FadeAlpha(engine, label, &label, alpha, time, callback);
}

std::optional<Tween> TextLabelExtensions::SetColor(TweenEngine& engine, platform::TextLabel& label, Color color, float time,
                                                   TweenAction callback) {
    return FadeColor(engine, label, &label, color, time, callback);
}

platform::Sequence TextLabelExtensions::SetGradientColor(TweenEngine& engine, platform::TextLabel& label, const Gradient& gradient,
                                                         float time, TweenAction callback) {
    auto sequence = engine.NewSequence();
    sequence.SetTarget(&label);
    if (auto alive = label.weak_from_this(); !alive.expired()) sequence.SetLiveness(std::weak_ptr<void>(alive));
    platform::TextLabel* t = &label;
    const auto& keys = gradient.colorKeys;
    double built = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& key = keys[i];
        // Written directly and not as a step, so this colour shows even before the sequence starts
        // to play.
        if (i == 0 && key.time <= 0) {
            label.SetColor(key.color);
            continue;
        }
        double duration;
        // Tested first, so a lone key above 0 gets the whole time. The last key takes what is
        // left, whatever its own time: keys at 0 and 0.5 over 4 make one step of 4, not 2.
        if (i + 1 == keys.size())
            duration = time - built;
        else if (i == 0)
            duration = static_cast<double>(key.time) * time;
        else
            duration = (static_cast<double>(key.time) - keys[i - 1].time) * time;
        // Keys at 0, 0.75, 0.5 and 1 over 4 give steps of 3, 0 and 1.
        if (duration < 0) duration = 0;  // keys out of order, or a time below what was built
        // No ease of its own: the engine's default.
        auto tween = platform::ColorTo(engine, [t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, key.color, duration);
        sequence.Append(Bind(tween, label, &label));
        // Adds the clamped duration, so the remainder for the last key matches what was really
        // appended.
        built += duration;
    }
    // Comes after the colour steps as part of the sequence, and isn't called here even for a zero
    // time. With no keys it is the only entry.
    if (callback) sequence.AppendCallback(std::move(callback));
    return sequence;
}

std::optional<Tween> TextLabelExtensions::SetMaxVisibleCharacters(TweenEngine& engine, platform::TextLabel& label, int count, float time,
                                                                  TweenAction callback) {
    if (!(time > 0)) {
        label.SetMaxVisibleCharacters(count);
        if (callback) callback();
        return std::nullopt;
    }
    platform::TextLabel* t = &label;
    // Moves in whole characters from the label's current limit to the count, so revealing a text
    // from its start needs the limit set to 0 beforehand.
    auto tween = engine.ToInt([t] { return t->MaxVisibleCharacters(); }, [t](int v) { t->SetMaxVisibleCharacters(v); }, count, time);
    return Finish(Bind(tween, label, &label), callback);
}

}  // namespace framework
