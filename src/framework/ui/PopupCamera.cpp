/*
 * Gives popups one place to control their camera, the dummy sprite and collider that go with it,
 * and the input block. The parts are held as handles and looked up at each call, so a part that is
 * not there makes setters do nothing and getters give false or zero. ShowDummy and HideDummy share
 * one tween through FadeDummy.
 */
#include "framework/ui/PopupCamera.h"

#include "framework/ui/InputBlockManager.h"
#include "framework/ui/UniversalSprite.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"

namespace framework {

void PopupCamera::Inject(platform::Container& container) {
    inputBlock_ = container.TryResolve<InputBlockManager>();
}

void PopupCamera::SetParts(platform::Camera* camera, UniversalSprite* dummySprite, platform::Collider* dummyCollider) {
    camera_ = camera ? platform::Component::MakeHandle(*camera) : platform::Handle<platform::Camera>();
    dummySprite_ = dummySprite ? platform::Component::MakeHandle(*dummySprite) : platform::Handle<UniversalSprite>();
    dummyCollider_ = dummyCollider ? platform::Component::MakeHandle(*dummyCollider) : platform::Handle<platform::Collider>();
}

// With no block manager nothing can hold input back, so it counts as enabled.
bool PopupCamera::InputEnabled() const { return inputBlock_ ? inputBlock_->IsInputEnabled() : true; }

void PopupCamera::SetInputEnabled(bool enabled) {
    if (inputBlock_) inputBlock_->SetInputState(this, enabled);
}

bool PopupCamera::BlockColliderEnabled() const {
    auto* collider = dummyCollider_.Get();
    return collider && collider->Enabled();
}

void PopupCamera::SetBlockColliderEnabled(bool enabled) {
    if (auto* collider = dummyCollider_.Get()) collider->SetEnabled(enabled);
}

bool PopupCamera::CameraEnabled() const {
    auto* camera = camera_.Get();
    return camera && camera->GetGameObject().ActiveSelf();
}

void PopupCamera::SetCameraEnabled(bool enabled) {
    // Switches the camera's whole object, not the camera component alone; CameraEnabled reads the
    // same flag.
    if (auto* camera = camera_.Get()) camera->GetGameObject().SetActive(enabled);
}

float PopupCamera::DummyAlpha() const {
    auto* sprite = dummySprite_.Get();
    return sprite ? sprite->GetColor().a : 0.0f;
}

void PopupCamera::ShowDummy() {
    // Changes at once, while DummyAlpha follows the sprite as it fades.
    dummyShown_ = true;
    FadeDummy(dummyAlpha, dummyShowTime);
}

void PopupCamera::HideDummy() {
    dummyShown_ = false;
    FadeDummy(0.0f, dummyHideTime);
}

void PopupCamera::FadeDummy(float alpha, float seconds) {
    // A fade still running is stopped first; otherwise a hide soon after a show would leave two
    // tweens writing the same alpha.
    dummyTween_.Kill();
    dummyTween_.Reset();
    auto* sprite = dummySprite_.Get();
    if (!sprite) return;
    // If no tween comes back, the member stays reset and the next fade has nothing to stop.
    if (auto tween = sprite->SetAlpha(alpha, seconds)) dummyTween_ = *tween;
}

}  // namespace framework
