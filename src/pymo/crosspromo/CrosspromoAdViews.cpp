/*
 * Views for the ad formats, built in layers where each Show and Hide does its own part and calls
 * the layer below. The base switches the object on or off, the ad-type layer reports events to the
 * canvas controller, the image layer places the picture, and the interstitial brings in its close
 * button. The network given to Show is kept, so later hide and click events name the same source.
 */
#include "pymo/crosspromo/CrosspromoAdViews.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Texture.h"
#include "platform/TexturedQuad.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

namespace pymo::crosspromo {

void AbstractCrosspromoAdView::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void AbstractCrosspromoAdView::SetController(CrosspromoAdsViewController* controller) {
    // Held as a handle, so once the controller is gone Controller() gives null and events are
    // skipped.
    _adsViewController = controller ? MakeHandle(*controller) : platform::Handle<CrosspromoAdsViewController>();
}

CrosspromoAdsViewController* AbstractCrosspromoAdView::Controller() const { return _adsViewController.Get(); }

bool AbstractCrosspromoAdView::IsShowed() const { return GetGameObject().ActiveSelf(); }

void AbstractCrosspromoAdView::Show(const CrosspromoShowArguments&) {
    // Each show starts with the back button off; a view that wants it has to enable it after this
    // call, as the interstitial does.
    _backButtonEnabled = false;
    GetGameObject().SetActive(true);
}

void AbstractCrosspromoAdView::Hide() { GetGameObject().SetActive(false); }

void AbstractAdTypeView::Show(const CrosspromoShowArguments& arguments) {
    _mediationNetwork = arguments.Network;
    AbstractCrosspromoAdView::Show(arguments);
    // Sent after activation, so whoever handles the event already finds IsShowed() true. Hide
    // keeps the same order, switching off before it reports.
    if (auto* controller = Controller()) controller->PushShowEvent(GetAdType(), _mediationNetwork);
}

void AbstractAdTypeView::Hide() {
    AbstractCrosspromoAdView::Hide();
    if (auto* controller = Controller()) controller->PushHideEvent(GetAdType(), _mediationNetwork);
}

void AbstractAdTypeView::Click() {
    if (auto* controller = Controller()) controller->PushClickEvent(GetAdType(), _mediationNetwork);
}

void AbstractCrosspromoImageAdView::SetImage(platform::TexturedQuad* image, platform::Vec2 box) {
    _image = image ? MakeHandle(*image) : platform::Handle<platform::TexturedQuad>();
    _imageBox = box;
}

platform::TexturedQuad* AbstractCrosspromoImageAdView::Image() const { return _image.Get(); }

// Keeps the picture's proportions, enlarging small ones too. A 400 x 100 picture in a 10 x 5 box
// gets min(0.025, 0.05) = 0.025 and becomes 10 x 2.5. A picture or box without a positive size
// gives the box back unchanged.
platform::Vec2 AbstractCrosspromoImageAdView::FitInto(platform::Vec2 box, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || box.x <= 0 || box.y <= 0) return box;
    const float scale = std::min(box.x / static_cast<float>(pictureWidth), box.y / static_cast<float>(pictureHeight));
    return {static_cast<float>(pictureWidth) * scale, static_cast<float>(pictureHeight) * scale};
}

void AbstractCrosspromoImageAdView::Show(const CrosspromoShowArguments& arguments) {
    // The picture is set and sized before the layer below activates the object, so the view does
    // not appear with the previous one.
    if (auto* image = _image.Get()) {
        image->SetTexture(arguments.Picture);
        const auto& texture = arguments.Picture;
        const platform::Vec2 size = texture ? FitInto(_imageBox, texture->Width(), texture->Height()) : _imageBox;
        image->SetSize(size);
        // The picture is what a tap on the ad hits.
        if (auto* collider = image->GetGameObject().GetComponent<platform::Collider>()) collider->SetSize(size);
    }
    AbstractAdTypeView::Show(arguments);
}

void AbstractCrosspromoImageAdView::Hide() {
    AbstractAdTypeView::Hide();
    // Released only after the view is switched off, so the quad is not emptied while still on
    // screen.
    if (auto* image = _image.Get()) image->Release();
}

void CrosspromoInterstitialView::SetCloseButton(platform::GameObject* closeButton) {
    _closeButton = closeButton ? closeButton->GetHandle() : platform::Handle<platform::GameObject>();
}

void CrosspromoInterstitialView::Show(const CrosspromoShowArguments& arguments) {
    AbstractCrosspromoImageAdView::Show(arguments);
    auto* close = _closeButton.Get();
    // With no close button there is nothing to wait for, so the back button works at once.
    if (!close) {
        _backButtonEnabled = true;
        return;
    }
    auto& transform = close->GetTransform();
    // A scaling left over from an earlier show would compete with the new one for the same
    // transform.
    if (_tweens) platform::KillTweens(*_tweens, transform);
    transform.SetLocalScale({0, 0, 1});
    if (!_tweens) {
        transform.SetLocalScale({1, 1, 1});
        _backButtonEnabled = true;
        return;
    }
    // The back button becomes active together with the fully grown close button, after
    // kCloseButtonDelay plus kCloseButtonScaleTime, so it cannot be used to leave earlier.
    platform::Scale(*_tweens, transform, platform::Vec3{1, 1, 1}, kCloseButtonScaleTime)
        .SetDelay(kCloseButtonDelay)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([handle = MakeHandle(*this)] {
            if (auto* view = handle.Get()) view->_backButtonEnabled = true;
        });
}

void CrosspromoInterstitialView::Click() {
    // The click is reported before Hide, so the controller receives the click event ahead of the
    // hide event.
    AbstractAdTypeView::Click();
    Hide();
}

}  // namespace pymo::crosspromo
