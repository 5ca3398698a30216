/*
 * Tells subclasses about a colour only when its value really changes, and fills two shared service
 * pointers on demand. Injection and the render context set only a pointer that is still null, so
 * the first source to supply a service wins; the getters turn to a container when neither has.
 */
#include "platform/Renderable.h"

#include "platform/Container.h"
#include "platform/Fonts.h"
#include "platform/GameObject.h"
#include "platform/RenderContext.h"
#include "platform/Scene.h"
#include "platform/SpriteCollections.h"
#include "platform/World.h"

namespace platform {

void Renderable::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    OnColorChanged();
}

void Renderable::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void Renderable::Inject(Container& container) {
    if (!fonts_) fonts_ = container.TryResolve<Fonts>();
    if (!collections_) collections_ = container.TryResolve<SpriteCollections>();
}

void Renderable::AdoptServices(RenderContext& context) {
    if (!fonts_) fonts_ = context.GetFonts();
    if (!collections_) collections_ = context.GetCollections();
}

void Renderable::LookUpServices() {
    // Objects made at run time without a container still find the project's services.
    Scene* scene = GetGameObject().GetScene();
    // Inject is virtual, so a subclass override runs here too, and again on later calls while a
    // service stays unfound.
    Inject(scene ? scene->GetContainer() : GetWorld().ProjectContainer());
}

Fonts* Renderable::GetFonts() {
    if (!fonts_) LookUpServices();
    return fonts_;
}

SpriteCollections* Renderable::GetCollections() {
    if (!collections_) LookUpServices();
    return collections_;
}

}  // namespace platform
