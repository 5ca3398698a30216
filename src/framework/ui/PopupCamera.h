#pragma once
// The popup layer's camera: draws the popups above every scene camera, dims the screen behind window
// popups and carries the full-screen block that keeps touches away from the scene while popups are open.
// It sits on an object of its own below the manager's, since switching the camera off deactivates it.

#include "platform/Layers.h"
#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class Camera;
class Collider;
}  // namespace platform

namespace framework {

class InputBlockManager;
class UniversalSprite;

class PopupCamera : public platform::Component {
public:
    // The object layer of popups: only the popup camera sees it, so scene cameras must leave it out.
    static constexpr int kPopupLayer = platform::Layers::kPopup;
    static constexpr std::uint32_t kPopupLayerMask = 1u << kPopupLayer;
    // Above every scene camera, for drawing and for touches.
    static constexpr int kCameraDepth = 100;

    void Inject(platform::Container& container) override;

    // Template data.
    void SetParts(platform::Camera* camera, UniversalSprite* dummySprite, platform::Collider* dummyCollider);
    float dummyAlpha = 0.7f;
    float dummyShowTime = 0.2f;
    float dummyHideTime = 0.1f;

    [[nodiscard]] platform::Camera* Camera() const { return camera_.Get(); }
    [[nodiscard]] UniversalSprite* DummySprite() const { return dummySprite_.Get(); }

    // Reading: whether interface input is on; writing blocks or unblocks it with this camera as owner.
    [[nodiscard]] bool InputEnabled() const;
    void SetInputEnabled(bool enabled);
    [[nodiscard]] bool BlockColliderEnabled() const;
    void SetBlockColliderEnabled(bool enabled);
    // Whether the camera's own object is active.
    [[nodiscard]] bool CameraEnabled() const;
    void SetCameraEnabled(bool enabled);

    // Fades the dimming in or out; a running fade is stopped where it stands first. The block collider is
    // the manager's: it follows the stack, not the dimming.
    virtual void ShowDummy();
    virtual void HideDummy();
    // Where the dimming is going (true from ShowDummy until HideDummy).
    [[nodiscard]] bool IsDummyShown() const { return dummyShown_; }
    [[nodiscard]] float DummyAlpha() const;

private:
    void FadeDummy(float alpha, float seconds);

    platform::Handle<platform::Camera> camera_;
    platform::Handle<UniversalSprite> dummySprite_;
    platform::Handle<platform::Collider> dummyCollider_;
    InputBlockManager* inputBlock_ = nullptr;
    platform::Tween dummyTween_;
    bool dummyShown_ = false;
};

}  // namespace framework
