#pragma once
// One face over either kind of sprite, so popups, buttons and localized sprites can fade or swap a sprite
// without knowing which kind they hold. Fades run on the injected tween engine; without one they apply at
// once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/SpriteFades.h"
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

// What both kinds share: the sprite they drive (by default the one on their own object) and its colour
// changes, through the fade functions of the kind (`Fades`: PlainSpriteExtensions or ToolkitSpriteExtensions).
template <class Fades>
class SpriteWrapper : public UniversalSprite {
public:
    void SetTarget(platform::Sprite* sprite) { sprite_ = sprite ? platform::Component::MakeHandle(*sprite) : platform::Handle<platform::Sprite>(); }
    [[nodiscard]] platform::Sprite* Target() const { return sprite_.Get(); }

    [[nodiscard]] platform::Color GetColor() const override;
    void SetColor(platform::Color color) override;
    std::optional<platform::Tween> SetColor(platform::Color color, float time) override;
    std::optional<platform::Tween> SetAlpha(float alpha, float time) override;

protected:
    void Awake() override;

private:
    platform::Handle<platform::Sprite> sprite_;
};

extern template class SpriteWrapper<PlainSpriteExtensions>;
extern template class SpriteWrapper<ToolkitSpriteExtensions>;

// A picture the plain sprite may switch to: a frame of an atlas.
struct SpritePicture {
    std::string atlas;
    std::string name;
};

// Drives an engine sprite, switching among a list of pictures.
class PlainUniversalSprite : public SpriteWrapper<PlainSpriteExtensions> {
public:
    PlainUniversalSprite() = default;
    explicit PlainUniversalSprite(std::vector<SpritePicture> switchableSprites) : switchableSprites_(std::move(switchableSprites)) {}

    void SetSwitchableSprites(std::vector<SpritePicture> pictures) { switchableSprites_ = std::move(pictures); }
    // The first picture of the list with that name.
    void SetSprite(std::string_view spriteName) override;

private:
    std::vector<SpritePicture> switchableSprites_;
};

// Drives a toolkit sprite of any kind, switching among the frames of its own atlas.
class ToolkitUniversalSprite : public SpriteWrapper<ToolkitSpriteExtensions> {
public:
    // The atlas's frame of that name, when it has one.
    void SetSprite(std::string_view spriteName) override;
};

}  // namespace framework
