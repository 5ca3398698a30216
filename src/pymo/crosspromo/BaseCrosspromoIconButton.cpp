/*
 * Takes an icon button from its availability check to an endless shake. CheckForShow asks
 * IsReadyToShow, which also loads and sizes the picture, and only then does Show activate the
 * object and start the pop-in. The last callback of the pop-in starts ShakeAnim, which starts
 * itself again from its own last callback. Inject and SetParts have to come before the check,
 * because a missing controller, load manager or icon quad makes it answer false.
 */
#include "pymo/crosspromo/BaseCrosspromoIconButton.h"

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/TexturedQuad.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "pymo/LoadPaths.h"
#include "pymo/crosspromo/CrosspromoController.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"
#include "pymo/crosspromo/IconController.h"

namespace pymo::crosspromo {

void BaseCrosspromoIconButton::Inject(platform::Container& container) {
    AbstractButton::Inject(container);
    // Absent without the services SDK: the button then never shows.
    _crosspromoController = container.TryResolve<CrosspromoController>();
    _crosspromoLoadManager = container.TryResolve<CrosspromoLoadManager>();
    _tweens = container.TryResolve<platform::TweenEngine>();
}

void BaseCrosspromoIconButton::SetParts(const Parts& parts) {
    _iconType = parts.iconType;
    _scale = parts.scale;
    _iconSprite = parts.iconSprite ? MakeHandle(*parts.iconSprite) : platform::Handle<platform::TexturedQuad>();
    _bgSprite = parts.bgSprite ? MakeHandle(*parts.bgSprite) : platform::Handle<platform::Sprite>();
}

// With 100 pixels a unit and a scale of 2, a 400-pixel picture is 4 units wide and gets 2 * 100 /
// 400 = 0.5. A width of zero or less gives 1, which avoids the division.
float BaseCrosspromoIconButton::ScaleFor(float scale, float pixelWidth) {
    return pixelWidth > 0 ? scale * platform::Camera::kPixelsPerUnit / pixelWidth : 1.0f;
}

void BaseCrosspromoIconButton::CheckForShow() {
    if (IsReadyToShow()) Show();
}

bool BaseCrosspromoIconButton::IsReadyToShow() {
    if (!_iconSprite.Get() || _scale <= 0 || !_crosspromoController || !_crosspromoController->Initialized()) return false;
    // Availability first: the picture is read only for a placement that may show.
    if (!_crosspromoController->Icon().IsAvailable(_iconType)) return false;
    // A true answer has a side effect: the icon quad already carries the new picture at its final
    // size, so Show has no loading left to do.
    return LoadSprite();
}

bool BaseCrosspromoIconButton::LoadSprite() {
    auto* icon = _iconSprite.Get();
    if (!icon || !_crosspromoController || !_crosspromoLoadManager) return false;
    const std::string path = LoadPaths::GetCrosspromoIconCachePath(_crosspromoController->Icon().CurrentAppBundleId(), _iconType);
    auto picture = _crosspromoLoadManager->LoadSprite(path);
    if (!picture) return false;
    // The quad is the picture at 100 pixels a unit, scaled to `_scale` units wide.
    const float width = static_cast<float>(picture->Width());
    // Width and height are read before the picture is moved into the quad, since the pointer may
    // be empty afterwards.
    icon->SetSize({width / platform::Camera::kPixelsPerUnit, static_cast<float>(picture->Height()) / platform::Camera::kPixelsPerUnit});
    icon->SetTexture(std::move(picture));
    icon->SetColor(platform::Color::White());
    // The icon gets nine tenths of the background's width: with `_scale` 2 it is 1.8 units wide
    // against 2, so the background stays visible around it.
    const float iconScale = ScaleFor(_scale * 0.9f, width);
    icon->GetTransform().SetLocalScale({iconScale, iconScale, 1});
    if (auto* background = _bgSprite.Get()) {
        // The sprite's size is in world units, so it is turned into pixels, the unit ScaleFor
        // expects. A background 4 units wide at `_scale` 2 ends up with a local scale of 0.5.
        const float bgWidth = background->Size().x * platform::Camera::kPixelsPerUnit;
        const float bgScale = ScaleFor(_scale, bgWidth);
        background->GetTransform().SetLocalScale({bgScale, bgScale, 1});
    }
    return true;
}

platform::Sequence BaseCrosspromoIconButton::Show() {
    GetGameObject().SetActive(true);
    if (_crosspromoController) _crosspromoController->Icon().Show(_iconType);
    auto& transform = GetTransform();
    // Zero scale hides the icon during the half-second wait at the head of the sequence; without
    // it the icon would stand at its old size and then jump.
    transform.SetLocalScale({0, 0, 1});
    // Without a tween engine the button appears at full size at once, never shakes, and the caller
    // gets an empty sequence.
    if (!_tweens) {
        transform.SetLocalScale({1, 1, 1});
        return {};
    }
    // An earlier pop-in is stopped first, or two sequences would drive the same scale.
    _showSequence.Kill();
    auto self = MakeHandle(*this);
    // The pop-in takes 0.5 + 0.4 + 4 * 0.35 = 2.3 s before the first ShakeAnim call. The callback
    // holds a handle instead of `this`, so it does nothing once the button is gone.
    _showSequence = _tweens->NewSequence()
                        .AppendInterval(0.5)
                        .Append(platform::Scale(*_tweens, transform, 1.0f, 0.4).SetEase(platform::Ease::OutBack))
                        .Append(platform::Scale(*_tweens, transform, 1.05f, 0.35))
                        .Append(platform::Scale(*_tweens, transform, 1.0f, 0.35))
                        .Append(platform::Scale(*_tweens, transform, 1.05f, 0.35))
                        .Append(platform::Scale(*_tweens, transform, 1.0f, 0.35))
                        .AppendCallback([self] {
                            if (auto* button = self.Get()) button->ShakeAnim();
                        })
                        .SetLiveness(weak_from_this());
    return _showSequence;
}

void BaseCrosspromoIconButton::ShakeAnim() {
    if (!_tweens) return;
    auto& transform = GetTransform();
    const float x = transform.LocalPosition().x;
    auto self = MakeHandle(*this);
    _shakeSequence.Kill();
    // One round is a 10 s wait and five moves of 0.1 s. The last move goes back to `x`, so the
    // next round reads the same rest position and the button does not drift.
    _shakeSequence = _tweens->NewSequence()
                         .AppendInterval(10)
                         .Append(platform::MoveLocalX(*_tweens, transform, x + ShakeOffset, 0.1).SetEase(platform::Ease::Linear))
                         .Append(platform::MoveLocalX(*_tweens, transform, x - ShakeOffset, 0.1).SetEase(platform::Ease::Linear))
                         .Append(platform::MoveLocalX(*_tweens, transform, x + ShakeOffset, 0.1).SetEase(platform::Ease::Linear))
                         .Append(platform::MoveLocalX(*_tweens, transform, x - ShakeOffset, 0.1).SetEase(platform::Ease::Linear))
                         .Append(platform::MoveLocalX(*_tweens, transform, x, 0.1).SetEase(platform::Ease::Linear))
                         .AppendCallback([self] {
                             if (auto* button = self.Get()) button->ShakeAnim();
                         })
                         .SetLiveness(weak_from_this());
}

void BaseCrosspromoIconButton::ButtonAction() {
    if (_crosspromoController && _crosspromoController->Initialized()) _crosspromoController->Icon().Click(_iconType);
}

// The shake renews itself without end, so both sequences are stopped here, before the transform
// they move goes away.
void BaseCrosspromoIconButton::OnDestroy() {
    _showSequence.Kill();
    _shakeSequence.Kill();
}

void SmallIconButton::SetReplacedObject(platform::GameObject* replaced) {
    _replacedObject = replaced ? replaced->GetHandle() : platform::Handle<platform::GameObject>();
}

platform::Sequence SmallIconButton::Show() {
    // Hidden only once the icon really shows, so the replaced object stays visible when the check
    // fails. Nothing in this class turns it back on.
    if (auto* replaced = _replacedObject.Get()) replaced->SetActive(false);
    return BaseCrosspromoIconButton::Show();
}

}  // namespace pymo::crosspromo
