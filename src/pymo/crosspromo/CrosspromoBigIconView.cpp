/*
 * Runs the gift screen from a closed gift to the promoted icon. ShowBigIcon fills the picture and
 * text, rewinds the animation and schedules timed taps; these and the player's presses meet in
 * OpenGiftClick, which wobbles the gift until the count is full, then starts the opening. When the
 * opening calls back, the same button stops counting and runs the click callback instead. Scene
 * objects are held by handles and checked at use, since they may be gone. Reset has to come before
 * OpenGift, because the opening only grows things from the zero scale that Reset leaves.
 */
#include "pymo/crosspromo/CrosspromoBigIconView.h"

#include <cmath>
#include <numbers>

#include "framework/ILocalizationController.h"
#include "framework/StringExtensions.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Texture.h"
#include "platform/TexturedQuad.h"
#include "platform/TweenEngine.h"
#include "platform/TweenShortcuts.h"
#include "pymo/crosspromo/CrosspromoActionButton.h"
#include "pymo/crosspromo/CrosspromoAdsViewController.h"

namespace pymo::crosspromo {

namespace {

using platform::Ease;
using platform::Vec3;

template <class T>
platform::Handle<T> HandleOf(T* component) {
    return component ? platform::Component::MakeHandle(*component) : platform::Handle<T>();
}

// Being no template, this overload wins for a GameObject pointer, whose handle comes from the
// object itself rather than from Component::MakeHandle.
platform::Handle<platform::GameObject> HandleOf(platform::GameObject* object) {
    return object ? object->GetHandle() : platform::Handle<platform::GameObject>();
}

void SetScale(platform::GameObject* object, float scale) {
    if (object) object->GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace

// ----- the gift -----

void CrosspromoGiftAnimator::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

// Whatever still runs on the gift is killed and its tilt zeroed first, so a wobble cut off halfway
// can't leave it leaning. A trigger matching none of the three is only recorded, after that same
// clean-up.
void CrosspromoGiftAnimator::SetTrigger(std::string_view trigger) {
    _lastTrigger = std::string(trigger);
    auto& transform = GetTransform();
    if (_tweens) platform::KillTweens(*_tweens, transform);
    transform.SetLocalEulerAngles({0, 0, 0});
    if (trigger == kReset || !_tweens) {
        transform.SetLocalScale({1, 1, 1});
        return;
    }
    if (trigger == kReact) {
        transform.SetLocalScale({1, 1, 1});
        // Each Join runs beside the Append before it, giving three squash-and-tilt steps of 0.1,
        // 0.1 and 0.12 s. The 0.32 s total fits in the 0.5 s between timed taps. SetTarget is what
        // lets KillTweens find the whole sequence by its transform.
        _tweens->NewSequence()
            .Append(platform::Scale(*_tweens, transform, Vec3{1.15f, 0.85f, 1}, 0.1))
            .Join(platform::RotateZ(*_tweens, transform, 6, 0.1))
            .Append(platform::Scale(*_tweens, transform, Vec3{0.92f, 1.1f, 1}, 0.1))
            .Join(platform::RotateZ(*_tweens, transform, -6, 0.1))
            .Append(platform::Scale(*_tweens, transform, Vec3{1, 1, 1}, 0.12))
            .Join(platform::RotateZ(*_tweens, transform, 0, 0.12))
            .SetTarget(&transform);
        return;
    }
    if (trigger == kOpen) {
        _tweens->NewSequence()
            .Append(platform::Scale(*_tweens, transform, 1.25f, 0.35).SetEase(Ease::OutQuad))
            .Append(platform::Scale(*_tweens, transform, 0.0f, 0.35).SetEase(Ease::InBack))
            .SetTarget(&transform);
    }
}

void CrosspromoSparkles::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

// Null sparks are dropped here, so they take no share of the circle in Play.
void CrosspromoSparkles::SetSparks(std::vector<platform::GameObject*> sparks, float reach) {
    _sparks.clear();
    for (auto* spark : sparks)
        if (spark) _sparks.push_back(spark->GetHandle());
    _reach = reach;
}

// Restarts the burst from the centre on every call. An empty list never enters the loop, so the
// division by count is not reached.
void CrosspromoSparkles::Play() {
    ++_plays;
    const auto count = static_cast<float>(_sparks.size());
    for (std::size_t i = 0; i < _sparks.size(); ++i) {
        auto* spark = _sparks[i].Get();
        if (!spark) continue;
        auto& transform = spark->GetTransform();
        // Spreads the sparks evenly round the circle, turned by 0.3 rad; of 8 sparks, number 2
        // flies at pi/2 + 0.3, about 1.87 rad. Odd ones go 0.7 as far, so a reach of 3 gives 2.1
        // for them.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count + 0.3f;
        const float reach = _reach * (i % 2 == 0 ? 1.0f : 0.7f);
        // Without this, the callback of an earlier burst could switch the spark off in the middle
        // of the new one.
        if (_tweens) platform::KillTweens(*_tweens, transform);
        spark->SetActive(true);
        transform.SetLocalPosition({0, 0, transform.LocalPosition().z});
        transform.SetLocalScale({0, 0, 1});
        if (!_tweens) continue;
        auto handle = spark->GetHandle();
        // The shrink starts at 0.55 s and takes 0.35 s, so it ends together with the 0.9 s flight,
        // and the appended callback then switches the spark off.
        _tweens->NewSequence()
            .Append(platform::MoveLocal(*_tweens, transform, Vec3{std::cos(angle) * reach, std::sin(angle) * reach, transform.LocalPosition().z},
                                        0.9)
                        .SetEase(Ease::OutQuad))
            .Join(platform::Scale(*_tweens, transform, 1.0f, 0.2))
            .Insert(0.55, platform::Scale(*_tweens, transform, 0.0f, 0.35))
            .AppendCallback([handle] {
                if (auto* object = handle.Get()) object->SetActive(false);
            })
            .SetTarget(&transform);
    }
}

// ----- the opening -----

void CrosspromoBigIconShowAnimation::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void CrosspromoBigIconShowAnimation::SetParts(const Parts& parts) {
    _giftAnimator = HandleOf(parts.giftAnimator);
    _openFx = HandleOf(parts.openFx);
    _iconParent = HandleOf(parts.iconParent);
    _stars.clear();
    // A null star keeps its place as an empty handle, so the start times of the stars after it
    // don't shift.
    for (auto* star : parts.stars) _stars.push_back(HandleOf(star));
    _buttonDownload = HandleOf(parts.buttonDownload);
    _buttonClose = HandleOf(parts.buttonClose);
}

// The sequences are killed through their own handles, which works without a tween engine; the
// engine is needed only to end tweens by transform.
void CrosspromoBigIconShowAnimation::KillAll() {
    _opening.Kill();
    _buttonSequence.Kill();
    if (!_tweens) return;
    for (auto* object : {_iconParent.Get(), _buttonDownload.Get(), _buttonClose.Get()})
        if (object) platform::KillTweens(*_tweens, object->GetTransform());
    for (auto& star : _stars)
        if (auto* object = star.Get()) platform::KillTweens(*_tweens, object->GetTransform());
}

// Killing comes first: a tween still running would overwrite the zero scales. It also drops a
// pending opening, whose callback would otherwise mark the next gift as opened.
void CrosspromoBigIconShowAnimation::Reset() {
    KillAll();
    if (auto* gift = _giftAnimator.Get()) gift->SetTrigger(CrosspromoGiftAnimator::kReset);
    SetScale(_buttonClose.Get(), 0);
    SetScale(_buttonDownload.Get(), 0);
    for (auto& star : _stars) SetScale(star.Get(), 0);
    SetScale(_iconParent.Get(), 0);
}

void CrosspromoBigIconShowAnimation::GiftReact() {
    if (auto* gift = _giftAnimator.Get()) gift->SetTrigger(CrosspromoGiftAnimator::kReact);
}

void CrosspromoBigIconShowAnimation::OpenGift(std::function<void()> done) {
    if (auto* gift = _giftAnimator.Get()) gift->SetTrigger(CrosspromoGiftAnimator::kOpen);
    // With no engine the end state is set at once and `done` runs before this call returns, so
    // callers must be ready for that.
    if (!_tweens) {
        SetScale(_iconParent.Get(), 1);
        for (auto& star : _stars) SetScale(star.Get(), 1);
        SetScale(_buttonDownload.Get(), 1);
        SetScale(_buttonClose.Get(), 1);
        if (done) done();
        return;
    }
    _opening.Kill();
    auto& tweens = *_tweens;
    _opening = tweens.NewSequence();
    auto self = MakeHandle(*this);
    // The sparks wait until 1.1 s, after the gift's own 0.7 s burst has ended.
    _opening.InsertCallback(1.1, [self] {
        if (auto* animation = self.Get())
            if (auto* fx = animation->_openFx.Get()) fx->Play();
    });
    if (auto* icon = _iconParent.Get())
        _opening.Insert(0.2, platform::Scale(tweens, icon->GetTransform(), 1.0f, 0.7).SetEase(Ease::OutBack));
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        auto* star = _stars[i].Get();
        if (!star) continue;
        // Stars start 0.1 s apart: the third (i = 2) starts at 0.9 s, overshoots to 1.5 by 1.2 s
        // and settles at 1 by 1.35 s.
        const double at = 0.7 + 0.1 * static_cast<double>(i);
        _opening.Insert(at, platform::Scale(tweens, star->GetTransform(), 1.5f, 0.3).SetEase(Ease::OutBack));
        _opening.Insert(at + 0.3, platform::Scale(tweens, star->GetTransform(), 1.0f, 0.15));
    }
    if (auto* download = _buttonDownload.Get())
        _opening.Insert(0.9, platform::Scale(tweens, download->GetTransform(), 1.0f, 0.7).SetEase(Ease::OutBack));
    if (auto* close = _buttonClose.Get()) _opening.Insert(1.0, platform::Scale(tweens, close->GetTransform(), 1.0f, 0.5));
    // This fires at 1.0 s, while the download button is still growing until 1.6 s. The pulse
    // begins with a 2 s wait, so its first scaling at 3.0 s doesn't collide with that growth.
    _opening.InsertCallback(1.0, [self, done = std::move(done)] {
        if (auto* animation = self.Get()) animation->StartPulse();
        if (done) done();
    });
    _opening.SetLiveness(weak_from_this());
}

// The old loop is killed first, so two endless sequences never drive the same scale. One round
// lasts 2.8 s: a 2 s rest, then 0.4 s up and 0.4 s down.
void CrosspromoBigIconShowAnimation::StartPulse() {
    _buttonSequence.Kill();
    auto* download = _buttonDownload.Get();
    if (!download || !_tweens) return;
    auto& transform = download->GetTransform();
    _buttonSequence = _tweens->NewSequence()
                          .AppendInterval(2)
                          .Append(platform::Scale(*_tweens, transform, 1.1f, 0.4))
                          .Append(platform::Scale(*_tweens, transform, 1.0f, 0.4))
                          .SetLoops(platform::kEndlessLoops)
                          .SetLiveness(weak_from_this());
}

// ----- the view -----

void CrosspromoBigIconView::Inject(platform::Container& container) {
    AbstractCrosspromoAdView::Inject(container);
    _localizationController = container.TryResolve<framework::ILocalizationController>();
}

void CrosspromoBigIconView::SetParts(const Parts& parts) {
    _animation = HandleOf(parts.animation);
    _button = HandleOf(parts.button);
    _image = HandleOf(parts.image);
    _imageBox = parts.imageBox;
    _label = HandleOf(parts.label);
    // The button actions hold a handle instead of `this`, so a press after the view is gone does
    // nothing.
    auto self = MakeHandle(*this);
    if (parts.button) parts.button->SetAction([self] {
            if (auto* view = self.Get()) view->Click();
        });
    if (parts.downloadButton) parts.downloadButton->SetAction([self] {
            if (auto* view = self.Get()) view->TransitionClick();
        });
    if (parts.closeButton) parts.closeButton->SetAction([self] {
            if (auto* view = self.Get()) view->CloseClick();
        });
}

void CrosspromoBigIconView::ShowBigIcon(std::shared_ptr<platform::Texture> picture, const std::string& description,
                                        std::function<void()> clickCallback, std::function<void()> closeCallback) {
    if (auto* image = _image.Get()) {
        const bool hasPicture = picture && !picture->Empty();
        // The size is worked out before the next line moves the picture away. A null or empty
        // picture takes the whole box.
        image->SetSize(hasPicture ? AbstractCrosspromoImageAdView::FitInto(_imageBox, picture->Width(), picture->Height()) : _imageBox);
        image->SetTexture(std::move(picture));
    }
    if (auto* label = _label.Get()) {
        const bool rightToLeft = _localizationController && _localizationController->IsArabic();
        label->SetRightToLeft(rightToLeft);
        label->SetText(rightToLeft ? framework::StringExtensions::FixArabicString(description) : description);
    }
    // The last showing may have been hidden during its opening, which leaves the button disabled.
    if (auto* button = Button()) button->SetInteractable(true);
    _clickCallback = std::move(clickCallback);
    _closeCallback = std::move(closeCallback);
    _opened = false;
    _clickCounter = 0;
    if (auto* animation = _animation.Get()) animation->Reset();
    AbstractCrosspromoAdView::Show({});
    // The steps end if the view is hidden before they are due.
    for (double at : kAutoTapTimes) Steps().After(at, [this] { OpenGiftClick(); }, "AutoTap");
}

// Presses and timed taps share one count. With presses at 1 s and 2 s, the timed tap at 3 s is the
// third and opens the gift; those at 3.5 s and 4 s return here. With no presses it opens at 4 s.
void CrosspromoBigIconView::OpenGiftClick() {
    if (_clickCounter >= kTapsToOpen) return;
    ++_clickCounter;
    auto* animation = _animation.Get();
    if (_clickCounter < kTapsToOpen) {
        if (animation) animation->GiftReact();
        return;
    }
    if (auto* button = Button()) button->SetInteractable(false);
    // Set at the third tap already, not when the opening ends.
    _backButtonEnabled = true;
    // Runs later from the animation, or immediately when there is no animation or no tween engine.
    auto opened = [self = MakeHandle(*this)] {
        auto* view = self.Get();
        if (!view) return;
        view->_opened = true;
        if (auto* button = view->Button()) button->SetInteractable(true);
    };
    if (animation)
        animation->OpenGift(opened);
    else
        opened();
}

// Until _opened is set a press counts as a tap; afterwards it runs the click callback, which is
// kept and can run again.
void CrosspromoBigIconView::Click() {
    if (!_opened) {
        OpenGiftClick();
        return;
    }
    if (_clickCallback) _clickCallback();
}

void CrosspromoBigIconView::TransitionClick() {
    if (_clickCallback) _clickCallback();
}

// Hiding comes first, so a close action that shows the big icon again isn't undone by this Hide.
void CrosspromoBigIconView::CloseClick() {
    Hide();
    RunCloseCallback();
}

void CrosspromoBigIconView::RunCloseCallback() {
    // Taken first: the close action may show the big icon again.
    if (auto close = std::exchange(_closeCallback, {})) close();
}

// Doesn't run the close callback; CloseClick does that separately. Stopping the steps by name
// keeps leftover timed taps from counting on a hidden gift.
void CrosspromoBigIconView::Hide() {
    Steps().Stop("AutoTap");
    AbstractCrosspromoAdView::Hide();
    if (auto* image = _image.Get()) image->Release();
}

}  // namespace pymo::crosspromo
