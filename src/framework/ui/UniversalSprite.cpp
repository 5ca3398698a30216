/*
 * Forwards colour changes and picture swaps to a held sprite. The shared template asks its handle
 * for the sprite on each colour call, so without one the setters do nothing and the colour reads
 * as white. Timed changes go to the fade functions of the template argument, while each concrete
 * class turns a picture name into a picture in its own way.
 */
#include "framework/ui/UniversalSprite.h"

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TweenEngine.h"

namespace framework {
void UniversalSprite::Inject(platform::Container& container) { tweens_ = container.TryResolve<platform::TweenEngine>(); }

template <class Fades>
void SpriteWrapper<Fades>::Awake() {
    // A target set before awake is kept; only otherwise is the sprite of the own object looked up.
    if (!sprite_) SetTarget(GetGameObject().template GetComponent<platform::Sprite>());
}

template <class Fades>
platform::Color SpriteWrapper<Fades>::GetColor() const {
    auto* sprite = sprite_.Get();
    return sprite ? sprite->GetColor() : platform::Color::White();
}

template <class Fades>
void SpriteWrapper<Fades>::SetColor(platform::Color color) {
    if (auto* sprite = sprite_.Get()) sprite->SetColor(color);
}

template <class Fades>
std::optional<platform::Tween> SpriteWrapper<Fades>::SetColor(platform::Color color, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    // Without a tween engine the change is immediate.
    if (!Tweens()) {
        sprite->SetColor(color);
        return std::nullopt;
    }
    // The result is also empty for a time of 0 or less, where the fade applies at once, so an
    // empty result does not mean that nothing changed.
    return Fades::SetColor(*Tweens(), *sprite, color, time);
}

template <class Fades>
std::optional<platform::Tween> SpriteWrapper<Fades>::SetAlpha(float alpha, float time) {
    auto* sprite = sprite_.Get();
    if (!sprite) return std::nullopt;
    if (!Tweens()) {
        sprite->SetAlpha(alpha);
        return std::nullopt;
    }
    return Fades::SetAlpha(*Tweens(), *sprite, alpha, time);
}

// The member bodies are defined in this source and the header declares both instances extern, so
// another fade type needs its own line here.
template class SpriteWrapper<PlainSpriteExtensions>;
template class SpriteWrapper<ToolkitSpriteExtensions>;

void PlainUniversalSprite::SetSprite(std::string_view spriteName) {
    auto* sprite = Target();
    if (!sprite) return;
    for (const auto& picture : switchableSprites_) {
        // Names may repeat across atlases; the first match in list order wins, and no match leaves
        // the sprite alone.
        if (picture.name == spriteName) {
            sprite->SetSprite(picture.atlas, picture.name);
            return;
        }
    }
}

void ToolkitUniversalSprite::SetSprite(std::string_view spriteName) {
    auto* sprite = Target();
    if (!sprite) return;
    const int id = sprite->GetSpriteIdByName(spriteName);
    // A negative id means the name was not found, so the current frame stays.
    if (id >= 0) sprite->SetSpriteId(id);
}

}  // namespace framework
