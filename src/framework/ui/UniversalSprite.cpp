#include "framework/ui/UniversalSprite.h"

#include "framework/ui/SpriteFades.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenEngine.h"

namespace framework {
namespace {

platform::Handle<platform::Sprite> HandleOf(platform::Sprite* sprite) {
    return sprite ? platform::Component::MakeHandle(*sprite) : platform::Handle<platform::Sprite>();
}

}  // namespace

void UniversalSprite::Inject(platform::Container& container) { tweens_ = container.TryResolve<platform::TweenEngine>(); }

// Plain sprite.

void PlainUniversalSprite::Awake() {
    if (!sprite_) sprite_ = HandleOf(GetGameObject().GetComponent<platform::Sprite>());
}

void PlainUniversalSprite::SetTarget(platform::Sprite* sprite) { sprite_ = HandleOf(sprite); }

platform::Color PlainUniversalSprite::GetColor() const {
    auto* sprite = sprite_.Get();
    return sprite ? sprite->GetColor() : platform::Color::White();
}

void PlainUniversalSprite::SetColor(platform::Color color) {
    if (auto* sprite = sprite_.Get()) sprite->SetColor(color);
}

std::optional<platform::Tween> PlainUniversalSprite::SetColor(platform::Color color, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    // Without a tween engine the change is immediate.
    if (!Tweens()) {
        sprite->SetColor(color);
        return std::nullopt;
    }
    return PlainSpriteExtensions::SetColor(*Tweens(), *sprite, color, time);
}

std::optional<platform::Tween> PlainUniversalSprite::SetAlpha(float alpha, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    // Without a tween engine the change is immediate.
    if (!Tweens()) {
        sprite->SetAlpha(alpha);
        return std::nullopt;
    }
    return PlainSpriteExtensions::SetAlpha(*Tweens(), *sprite, alpha, time);
}

void PlainUniversalSprite::SetSprite(std::string_view spriteName) {
    auto* sprite = sprite_.Get();
    if (!sprite) return;
    for (const auto& picture : switchableSprites_) {
        if (picture.name == spriteName) {
            sprite->SetSprite(picture.atlas, picture.name);
            return;
        }
    }
}

// Toolkit sprite.

void ToolkitUniversalSprite::Awake() {
    if (!sprite_) sprite_ = HandleOf(GetGameObject().GetComponent<platform::Sprite>());
}

void ToolkitUniversalSprite::SetTarget(platform::Sprite* sprite) { sprite_ = HandleOf(sprite); }

platform::Color ToolkitUniversalSprite::GetColor() const {
    auto* sprite = sprite_.Get();
    return sprite ? sprite->GetColor() : platform::Color::White();
}

void ToolkitUniversalSprite::SetColor(platform::Color color) {
    if (auto* sprite = sprite_.Get()) sprite->SetColor(color);
}

std::optional<platform::Tween> ToolkitUniversalSprite::SetColor(platform::Color color, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    // Without a tween engine the change is immediate.
    if (!Tweens()) {
        sprite->SetColor(color);
        return std::nullopt;
    }
    return ToolkitSpriteExtensions::SetColor(*Tweens(), *sprite, color, time);
}

std::optional<platform::Tween> ToolkitUniversalSprite::SetAlpha(float alpha, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    // Without a tween engine the change is immediate.
    if (!Tweens()) {
        sprite->SetAlpha(alpha);
        return std::nullopt;
    }
    return ToolkitSpriteExtensions::SetAlpha(*Tweens(), *sprite, alpha, time);
}

void ToolkitUniversalSprite::SetSprite(std::string_view spriteName) {
    auto* sprite = sprite_.Get();
    if (!sprite) return;
    const int id = sprite->GetSpriteIdByName(spriteName);
    if (id >= 0) sprite->SetSpriteId(id);
}

}  // namespace framework
