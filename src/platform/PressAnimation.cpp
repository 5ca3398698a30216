/*
 * Turns an item's press events into a timed change of the object's local scale. The events call
 * GoTo(), which sets the start and the goal, and Update() moves between them each frame until the
 * goal is reached.
 */
#include "platform/PressAnimation.h"

#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/World.h"

namespace platform {

void PressAnimation::SetItem(InterfaceItem* item) {
    item_ = item ? Component::MakeHandle(*item) : Handle<InterfaceItem>();
    // Marks even a null item as chosen, so Awake() does not search for another.
    itemSet_ = true;
    if (IsActiveAndEnabled()) Connect();
}

void PressAnimation::Awake() {
    // The rest scale is taken once, here, and every later goal is worked out from it, so repeated
    // presses cannot drift.
    restScale_ = GetTransform().LocalScale();
    if (itemSet_) return;
    for (const GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (auto* item = o->GetComponent<InterfaceItem>()) {
            item_ = Component::MakeHandle(*item);
            break;
        }
}

void PressAnimation::Connect() {
    // Clearing first keeps a second call from subscribing twice, and drops the former item's
    // events.
    subscriptions_.Clear();
    InterfaceItem* item = item_.Get();
    if (!item) return;
    subscriptions_ += item->OnDown.Subscribe([this] { GoTo(true); });
    subscriptions_ += item->OnUp.Subscribe([this] { GoTo(false); });
    subscriptions_ += item->OnRelease.Subscribe([this] { GoTo(false); });
}

void PressAnimation::OnEnable() { Connect(); }

void PressAnimation::OnDisable() {
    subscriptions_.Clear();
    // Also when the way back to rest has only begun: a button hidden by its own tap shows at full size again.
    if (pressedLook_ || animating_) GetTransform().SetLocalScale(restScale_);
    animating_ = false;
    pressedLook_ = false;
}

void PressAnimation::GoTo(bool pressed) {
    // Up and release both ask for rest; a repeated request must not restart the timing.
    if (pressed == pressedLook_) return;
    pressedLook_ = pressed;
    // Starts from the current scale, so a release halfway (0.95 between 1 and 0.9) turns back
    // without a jump, and takes the full duration.
    from_ = GetTransform().LocalScale();
    to_ = pressed ? Vec3{restScale_.x * pressedFactor_.x, restScale_.y * pressedFactor_.y, restScale_.z * pressedFactor_.z} : restScale_;
    elapsed_ = 0;
    animating_ = true;
    // With no duration t is 1 at once, so the goal is set within this call.
    if (duration_ <= 0) Update();
}

void PressAnimation::Update() {
    if (!animating_) return;
    elapsed_ += static_cast<float>(GetWorld().GetTime().DeltaTime());
    const float t = duration_ > 0 ? Clamp01(elapsed_ / duration_) : 1.0f;
    GetTransform().SetLocalScale({Lerp(from_.x, to_.x, t), Lerp(from_.y, to_.y, t), Lerp(from_.z, to_.z, t)});
    if (t >= 1) animating_ = false;
}

}  // namespace platform
