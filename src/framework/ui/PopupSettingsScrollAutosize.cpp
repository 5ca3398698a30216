/*
 * Fits a scroll area to a column of texts and fades the popup's contents as one. While enabled it
 * listens for the column's rebuilds and recomputes the scroll lengths on each. The show and hide
 * routines replace the base's but keep its two timed halves; a single value between 0 and 1 drives
 * element scale and the alpha of texts and sprites together.
 */
#include "framework/ui/PopupSettingsScrollAutosize.h"

#include <cmath>

#include "framework/ui/VerticalListFormater.h"
#include "platform/GameObject.h"
#include "platform/ScrollableArea.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "platform/TweenEngine.h"

namespace framework::UI::Popups {

void PopupSettingsScrollAutosize::AddLabel(platform::TextLabel& label) { _labels.push_back(platform::Component::MakeHandle(label)); }
void PopupSettingsScrollAutosize::AddSpriteForHide(platform::Sprite& sprite) {
    _spritesForHide.push_back(platform::Component::MakeHandle(sprite));
}
void PopupSettingsScrollAutosize::SetScrollableArea(platform::ScrollableArea* area) {
    _scrollableArea = area ? platform::Component::MakeHandle(*area) : platform::Handle<platform::ScrollableArea>();
}
void PopupSettingsScrollAutosize::SetListFormater(Formating::Text::VerticalListFormater* formater) {
    _listFormater = formater ? platform::Component::MakeHandle(*formater) : platform::Handle<Formating::Text::VerticalListFormater>();
}
void PopupSettingsScrollAutosize::SetScrollBorders(platform::GameObject* upper, platform::GameObject* lower) {
    _upperScrollBorder = upper ? upper->GetHandle() : platform::Handle<platform::GameObject>();
    _lowerScrollBorder = lower ? lower->GetHandle() : platform::Handle<platform::GameObject>();
}

void PopupSettingsScrollAutosize::OnEnable() {
    // The subscription lasts from enable to disable, so a disabled popup does not react to
    // rebuilds.
    if (auto* formater = _listFormater.Get()) rebuild_ = formater->OnRebuild.Subscribe([this] { RebuildScroll(); });
}

void PopupSettingsScrollAutosize::OnDisable() { rebuild_.Reset(); }

void PopupSettingsScrollAutosize::RebuildScroll() {
    auto* area = _scrollableArea.Get();
    auto* formater = _listFormater.Get();
    if (!area || !formater) return;
    // The sign of the height does not matter: a column of height -12 gives a content length of 13.
    area->SetContentLength(std::fabs(formater->Height()) + 1.0f);
    auto* upper = _upperScrollBorder.Get();
    auto* lower = _lowerScrollBorder.Get();
    // Both borders are needed. With the upper at y 5 and the lower at y -4 the visible length is
    // 9; if either is missing the area keeps the length it had.
    if (upper && lower) area->SetVisibleAreaLength(upper->GetTransform().Position().y - lower->GetTransform().Position().y);
}

void PopupSettingsScrollAutosize::StopAnimations() {
    PopupScreenFullscreen::StopAnimations();
    state_.Kill();
    state_.Reset();
}

void PopupSettingsScrollAutosize::OnShow(Callback callback) {
    // The base collapses the elements and then calls the virtual routine, which lands in this
    // class's OnShowCoroutine.
    PopupScreenFullscreen::OnShow(std::move(callback));
    for (auto& l : _labels)
        if (auto* label = l.Get()) label->SetAlpha(0);
    for (auto& s : _spritesForHide)
        if (auto* sprite = s.Get()) sprite->SetAlpha(0);
}

void PopupSettingsScrollAutosize::OnShowCoroutine(Callback callback) {
    const float half = showTime / 2;
    FadeBackground(bgAlphaValue, half);
    Wait(half, [this, half, callback = std::move(callback)]() mutable {
        // Takes the place of the base's element scaling, so texts and sprites fade in during the
        // same half.
        SetState(1, half);
        Wait(half, std::move(callback));
    });
}

void PopupSettingsScrollAutosize::OnHideCoroutine(Callback callback) {
    const float half = hideTime / 2;
    // Contents go first and the background second: with the default 0.2 seconds, each takes 0.1.
    SetState(0, half);
    Wait(half, [this, half, callback = std::move(callback)]() mutable {
        FadeBackground(0, half);
        Wait(half, std::move(callback));
    });
}

void PopupSettingsScrollAutosize::ApplyState(float v) {
    // At v 0.5 everything is half size and half transparent. Depth stays at 1, which also undoes
    // the zero depth set when the show began.
    for (auto& e : Elements())
        if (auto* element = e.Get()) element->GetTransform().SetLocalScale({v, v, 1});
    for (auto& l : _labels)
        if (auto* label = l.Get()) label->SetAlpha(v);
    for (auto& s : _spritesForHide)
        if (auto* sprite = s.Get()) sprite->SetAlpha(v);
}

void PopupSettingsScrollAutosize::SetState(float state, float time) {
    // Two running tweens would write to the same objects in turn, so the earlier one ends first.
    state_.Kill();
    auto* tweens = Tweens();
    if (!tweens || time <= 0) {
        ApplyState(state);
        return;
    }
    auto self = platform::Component::MakeHandle(*this);
    // The start is derived from the target, not read from the objects: state 1 runs from 0 to 1,
    // state 0 from 1 to 0. The setter goes through a handle, so a step that comes after the popup
    // is gone changes nothing.
    state_ = tweens->Value(1 - state, state, time, [self](float v) {
                        if (auto* popup = self.Get()) popup->ApplyState(v);
                    })
                 .SetLiveness(weak_from_this());
    // Also put in the base's list, so the base's StopAnimations reaches it; the member is what
    // lets the next SetState end this tween alone.
    KeepTween(state_);
}

}  // namespace framework::UI::Popups
