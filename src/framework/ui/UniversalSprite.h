#pragma once
// One face over either kind of sprite, so popups, buttons and localized sprites can fade or swap a sprite
// without knowing which kind they hold. Fades run on the injected tween engine; without one they apply at
// once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class Sprite;
class TweenEngine;
}  // namespace platform

namespace framework {

class UniversalSprite : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    void SetTweenEngine(platform::TweenEngine* engine) { tweens_ = engine; }

    [[nodiscard]] virtual platform::Color GetColor() const = 0;
    // At once.
    virtual void SetColor(platform::Color color) = 0;
    virtual std::optional<platform::Tween> SetColor(platform::Color color, float time) = 0;
    virtual std::optional<platform::Tween> SetAlpha(float alpha, float time) = 0;
    // A name the sprite cannot show leaves it as it was.
    virtual void SetSprite(std::string_view spriteName) = 0;

protected:
    [[nodiscard]] platform::TweenEngine* Tweens() const { return tweens_; }

private:
    platform::TweenEngine* tweens_ = nullptr;
};

// A picture the plain sprite may switch to: a frame of an atlas.
struct SpritePicture {
    std::string atlas;
    std::string name;
};

// Drives an engine sprite, switching among a list of pictures.
class PlainUniversalSprite : public UniversalSprite {
public:
    PlainUniversalSprite() = default;
    explicit PlainUniversalSprite(std::vector<SpritePicture> switchableSprites) : switchableSprites_(std::move(switchableSprites)) {}

    // The sprite it drives; by default the one on its own object.
    void SetTarget(platform::Sprite* sprite);
    [[nodiscard]] platform::Sprite* Target() const { return sprite_.Get(); }
    void SetSwitchableSprites(std::vector<SpritePicture> pictures) { switchableSprites_ = std::move(pictures); }

    [[nodiscard]] platform::Color GetColor() const override;
    void SetColor(platform::Color color) override;
    std::optional<platform::Tween> SetColor(platform::Color color, float time) override;
    std::optional<platform::Tween> SetAlpha(float alpha, float time) override;
    // The first picture of the list with that name.
    void SetSprite(std::string_view spriteName) override;

protected:
    void Awake() override;

private:
    platform::Handle<platform::Sprite> sprite_;
    std::vector<SpritePicture> switchableSprites_;
};

// Drives a toolkit sprite of any kind, switching among the frames of its own atlas.
class ToolkitUniversalSprite : public UniversalSprite {
public:
    void SetTarget(platform::Sprite* sprite);
    [[nodiscard]] platform::Sprite* Target() const { return sprite_.Get(); }

    [[nodiscard]] platform::Color GetColor() const override;
    void SetColor(platform::Color color) override;
    std::optional<platform::Tween> SetColor(platform::Color color, float time) override;
    std::optional<platform::Tween> SetAlpha(float alpha, float time) override;
    // The atlas's frame of that name, when it has one.
    void SetSprite(std::string_view spriteName) override;

protected:
    void Awake() override;

private:
    platform::Handle<platform::Sprite> sprite_;
};

}  // namespace framework
