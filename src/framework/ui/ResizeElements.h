#pragma once
// The elements of the resize chain (see BaseResizeElement). Offsets are in world units; sprite widths and
// the width handed down the chain are in pixels.

#include <vector>

#include "framework/ui/BaseResizeElement.h"
#include "platform/Handle.h"

namespace platform {
class Camera;
class Collider;
class SlicedSprite;
class TextLabel;
}  // namespace platform

namespace framework {

class DeviceInfo;

using ResizeChain = std::vector<platform::Handle<BaseResizeElement>>;

// The head: stretches its sliced sprite to the camera's visible width when it starts.
class SlicedSpriteResizingByCamera : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Inject(platform::Container& container) override;

    void SetCamera(platform::Camera* camera);
    void SetSprite(platform::SlicedSprite* sprite);
    void SetNextObjects(ResizeChain next) { nextObjects_ = std::move(next); }
    void SetOffsetFromRight(float units) { offsetFromRight_ = units; }
    void SetScaleKoef(float koef) { scaleKoef_ = koef; }
    void SetDeviceInfo(DeviceInfo* info) { deviceInfo_ = info; }

protected:
    void Init() override;

private:
    platform::Handle<platform::Camera> camera_;
    platform::Handle<platform::SlicedSprite> sprite_;
    ResizeChain nextObjects_;
    float offsetFromRight_ = 0;
    DeviceInfo* deviceInfo_ = nullptr;
    float scaleKoef_ = 1;
};

// Width = parent width − 100 × (own local x + offset); then the next elements.
class SlicedSpriteResizing : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Resize(float parentWidth) override;

    void SetSprite(platform::SlicedSprite* sprite);
    void SetNextObjects(ResizeChain next) { nextObjects_ = std::move(next); }
    void SetOffsetFromRight(float units) { offsetFromRight_ = units; }

private:
    float offsetFromRight_ = 0;
    platform::Handle<platform::SlicedSprite> sprite_;
    ResizeChain nextObjects_;
};

// The label's rectangle width = parent width / 100 − own local x − offset.
class TextLabelResize : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Resize(float parentWidth) override;

    void SetText(platform::TextLabel* label);
    void SetOffsetFromRight(float units) { offsetFromRight_ = units; }

private:
    float offsetFromRight_ = 0;
    platform::Handle<platform::TextLabel> text_;
};

// Own local x = parent width / 100 − offset.
class TransformReposition : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Resize(float parentWidth) override;
    void SetOffsetFromRight(float units) { offsetFromRight_ = units; }

private:
    float offsetFromRight_ = 0;
};

// Own local x = parent width / 200: the middle of the parent.
class TransformRepositionCenter : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Resize(float parentWidth) override;
};

// The box spans the parent less the border offset, centred on the parent's middle.
class ColliderResizing : public BaseResizeElement {
public:
    using BaseResizeElement::Resize;
    void Resize(float parentWidth) override;

    void SetCollider(platform::Collider* collider);
    void SetOffsetFromBorder(float units) { offsetFromBorder_ = units; }

private:
    platform::Handle<platform::Collider> collider_;
    float offsetFromBorder_ = 0;
};

}  // namespace framework
