#include "video/AutoScrolling.h"

#include <memory>

#include "platform/Container.h"
#include "platform/Easing.h"
#include "platform/ScrollableArea.h"
#include "platform/TweenEngine.h"

namespace video::UI {

namespace {
constexpr const char* kStartStep = "StartAutoScroll";

// The owner's liveness: its callbacks end with it; the area's own handle guards every step.
platform::Tween ScrollValueTo(platform::TweenEngine& tweens, platform::ScrollableArea& area, float to, double secondsOrSpeed,
                              std::weak_ptr<void> owner) {
    auto handle = platform::Component::MakeHandle(area);
    return tweens
        .To([handle] { return handle ? handle->Value() : 0.0f; },
            [handle](float value) {
                if (handle) handle->SetValue(value);
            },
            to, secondsOrSpeed)
        .SetEase(platform::Ease::Linear)
        .SetTarget(&area)
        .SetLiveness(std::move(owner));
}
}  // namespace

void AutoScrolling::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void AutoScrolling::OnEnable() {
    _areaEvents.Clear();
    if (!_scrollableArea) return;
    _areaEvents += _scrollableArea->OnBackgroundPress.Subscribe([this] { StopAutoScroll(); });
    _areaEvents += _scrollableArea->OnBackgroundRelease.Subscribe([this] { ScrollComplete(); });
}

void AutoScrolling::OnDisable() { _areaEvents.Clear(); }

void AutoScrolling::Start() {
    if (_autoStart) ScheduleStart();
}

void AutoScrolling::ScheduleStart() {
    Steps().Stop(kStartStep);
    Steps().After(_startScrollingDelay, [this] { StartAutoScroll(); }, kStartStep);
}

void AutoScrolling::StartAutoScroll() {
    if (_scrollCompleted || !_scrollableArea || !_tweens || _scrollTweener.IsAlive()) return;
    const float span = _scrollableArea->ContentLength() - _scrollableArea->VisibleAreaLength();
    // Content that fits stays at its start: there is no span to move through (and none to divide by).
    if (span <= 0 || _scrollSpeed <= 0) return;
    _scrollTweener = ScrollValueTo(*_tweens, *_scrollableArea, 1.0f, _scrollSpeed / span, MakeHandle(*this).Weak())
                         .SetSpeedBased()
                         .OnKill([this] {
                             _scrollTweener.Reset();
                             _scrollCompleted = true;
                         });
}

void AutoScrolling::StopAutoScroll() {
    Steps().Stop(kStartStep);
    if (_scrollTweener.IsPlaying()) _scrollTweener.Kill();
}

void AutoScrolling::ScrollComplete() {
    if (_repeatableScroll) _scrollCompleted = false;
    ScheduleStart();
}

void AutoScrolling::Reset() {
    _scrollTweener.Kill();
    _scrollCompleted = false;
    if (_scrollableArea) _scrollableArea->SetValue(0);
}

void AutoScrollingTitres::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void AutoScrollingTitres::OnEnable() {
    _titres.Kill();
    if (!_scroll) return;
    _scroll->SetValue(0);
    if (_tweens) _titres = ScrollValueTo(*_tweens, *_scroll, 1.0f, _delay, MakeHandle(*this).Weak());
}

}  // namespace video::UI
