/*
 * Spreads a width through linked interface elements. The head works it out from the camera in Init
 * and hands it on; sprite elements reduce it and pass on their own width, while text, transform
 * and collider elements end a branch. Widths travel in pixels and are divided by kPixelsPerUnit
 * where world units are needed. A sprite element without its sprite also cuts off the elements
 * behind it.
 */
#include "framework/ui/ResizeElements.h"

#include "framework/DeviceInfo.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/SlicedSprite.h"
#include "platform/TextLabel.h"
#include "platform/World.h"

namespace framework {
namespace {

constexpr float kPixelsPerUnit = platform::Camera::kPixelsPerUnit;
// What a notched phone loses on the right of the view.
constexpr float kNotchUnits = 2.4f;

template <class T>
platform::Handle<T> HandleOf(T* component) {
    return component ? platform::Component::MakeHandle(*component) : platform::Handle<T>();
}

void ResizeNext(const ResizeChain& next, float width) {
    // Each Resize may call further ones directly, so a chain must not lead back to an earlier
    // element.
    for (const auto& element : next)
        if (auto* e = element.Get()) e->Resize(width);
}

void SetSpriteWidth(platform::SlicedSprite& sprite, float pixels) {
    sprite.SetDimensions({pixels, sprite.Dimensions().y});
}

}  // namespace

void SlicedSpriteResizingByCamera::Inject(platform::Container& container) { deviceInfo_ = container.TryResolve<DeviceInfo>(); }
void SlicedSpriteResizingByCamera::SetCamera(platform::Camera* camera) { camera_ = HandleOf(camera); }
void SlicedSpriteResizingByCamera::SetSprite(platform::SlicedSprite* sprite) { sprite_ = HandleOf(sprite); }

void SlicedSpriteResizingByCamera::Init() {
    auto* camera = camera_.Get();
    auto* sprite = sprite_.Get();
    if (!camera || !sprite) return;
    // In world units: a view 20 wide, local x 1, offset 1 and scale 1 leave 18, or 15.6 on a
    // notched phone, which becomes 1560 pixels.
    float width = camera->ScreenExtents(GetWorld().GetScreen()).width - GetTransform().LocalPosition().x * scaleKoef_ - offsetFromRight_;
    if (deviceInfo_ && deviceInfo_->GetIsIphoneX()) width -= kNotchUnits;
    SetSpriteWidth(*sprite, scaleKoef_ * kPixelsPerUnit * width);
    // Hands on the width read back from the sprite, so the next elements follow what it really
    // holds.
    ResizeNext(nextObjects_, sprite->Dimensions().x);
}

void SlicedSpriteResizing::SetSprite(platform::SlicedSprite* sprite) { sprite_ = HandleOf(sprite); }

void SlicedSpriteResizing::Resize(float parentWidth) {
    auto* sprite = sprite_.Get();
    if (!sprite) return;
    // A parent of 1000 pixels, local x 1 and offset 0.5 give 1000 - 150 = 850 pixels.
    SetSpriteWidth(*sprite, parentWidth - kPixelsPerUnit * (GetTransform().LocalPosition().x + offsetFromRight_));
    ResizeNext(nextObjects_, sprite->Dimensions().x);
}

void TextLabelResize::SetText(platform::TextLabel* label) { text_ = HandleOf(label); }

void TextLabelResize::Resize(float parentWidth) {
    auto* text = text_.Get();
    if (!text) return;
    // The same numbers give 10 - 1 - 0.5 = 8.5 units here.
    text->SetRectSize({parentWidth / kPixelsPerUnit - GetTransform().LocalPosition().x - offsetFromRight_, text->RectSize().y});
}

void TransformReposition::Resize(float parentWidth) {
    auto local = GetTransform().LocalPosition();
    local.x = parentWidth / kPixelsPerUnit - offsetFromRight_;
    GetTransform().SetLocalPosition(local);
}

void TransformRepositionCenter::Resize(float parentWidth) {
    auto local = GetTransform().LocalPosition();
    local.x = parentWidth / (2 * kPixelsPerUnit);
    GetTransform().SetLocalPosition(local);
}

void ColliderResizing::SetCollider(platform::Collider* collider) { collider_ = HandleOf(collider); }

void ColliderResizing::Resize(float parentWidth) {
    auto* box = collider_.Get();
    if (!box) return;
    box->SetSize({parentWidth / kPixelsPerUnit - offsetFromBorder_, box->Size().y});
    // A parent of 1000 pixels and a border offset of 1 give a box 9 wide centred at 5, from 0.5 to
    // 9.5: both sides share the offset.
    box->SetOffset({parentWidth / (2 * kPixelsPerUnit), box->Offset().y});
}

}  // namespace framework
