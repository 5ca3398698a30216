/*
 * Slides a window vertically and takes its camera-anchored children along. Open, Close and
 * PlaceOut all go through MoveTo, which either sets the position at once or lets a tween call
 * SetSlide repeatedly.
 */
#include "video/Window.h"

#include "framework/ui/CameraAnchor.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"

namespace video {

void Window::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

float Window::Slide() const { return GetTransform().LocalPosition().y; }

void Window::SetSlide(float y) {
    auto& transform = GetTransform();
    auto p = transform.LocalPosition();
    p.y = y;
    transform.SetLocalPosition(p);
    if (!gathered_) {
        gathered_ = true;
        std::vector<framework::CameraAnchor*> anchors;
        GetGameObject().GetComponentsInChildren(anchors, true);
        // The first move finds the window as the scene built it, in view: the anchors' offsets are at rest.
        for (auto* anchor : anchors) {
            auto rest = anchor->AnchorOffsetPixels();
            anchored_.push_back({MakeHandle(*anchor), rest});
        }
    }
    // Each offset is computed from the one at rest, not from the last one, so repeated moves add
    // up no error. World units become pixels here, and at y = 0 the parts are back at rest.
    for (const auto& part : anchored_)
        if (auto* anchor = part.anchor.Get())
            anchor->SetAnchorOffsetPixels({part.restOffset.x, part.restOffset.y + y * platform::Camera::kPixelsPerUnit});
}

void Window::MoveTo(float y, float seconds) {
    // Ends a slide still in progress, so that a Close during an Open does not fight over the
    // position.
    if (_tweens) _tweens->KillTarget(this);
    if (seconds <= 0 || !_tweens) {
        SetSlide(y);
        return;
    }
    auto handle = MakeHandle(*this);
    _tweens->To([handle] { return handle ? handle->Slide() : 0.0f; },
                [handle](float value) {
                    if (handle) handle->SetSlide(value);
                },
                y, seconds)
        .SetTarget(this)
        .SetLiveness(handle.Weak());
}

void Window::PlaceOut() { MoveTo(static_cast<float>(_windowYOffset), 0); }

void Window::Open(float delay) {
    // Starting from the out position makes each opening slide the full way, and activating last
    // keeps the window from appearing in its old place.
    PlaceOut();
    MoveTo(0, delay);
    GetGameObject().SetActive(true);
}

void Window::Close(float delay) { MoveTo(static_cast<float>(_windowYOffset), delay); }

}  // namespace video
