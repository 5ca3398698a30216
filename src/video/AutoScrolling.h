#pragma once
// Scrolling that runs by itself: AutoScrolling moves an area slowly from where it stands to its end and
// stops when the area is touched (a repeatable one goes on from there after the start delay);
// AutoScrollingTitres runs a credits area from its start to its end in a set time each time it is shown.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Tween.h"

namespace platform {
class ScrollableArea;
class TweenEngine;
}  // namespace platform

namespace video::UI {

class AutoScrolling : public platform::Component {
public:
    void Inject(platform::Container& container) override;

    // Scene data.
    void SetScrollableArea(platform::ScrollableArea* area) { _scrollableArea = area; }
    void SetStartScrollingDelay(float seconds) { _startScrollingDelay = seconds; }
    // World units a second.
    void SetScrollSpeed(float speed) { _scrollSpeed = speed; }
    void SetAutoStart(bool autoStart) { _autoStart = autoStart; }
    void SetRepeatableScroll(bool repeatable) { _repeatableScroll = repeatable; }

    // Scrolls to the end unless a scroll already completed; content that fits has nowhere to go.
    void StartAutoScroll();
    // Cancels a pending start and stops a running scroll (which counts as completed).
    void StopAutoScroll();
    // After a touch: a repeatable area may scroll again; the scroll starts after the delay.
    void ScrollComplete();
    void Reset();

    [[nodiscard]] bool IsScrolling() const { return _scrollTweener.IsPlaying(); }
    [[nodiscard]] bool IsCompleted() const { return _scrollCompleted; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ScheduleStart();

    platform::TweenEngine* _tweens = nullptr;
    platform::ScrollableArea* _scrollableArea = nullptr;
    float _startScrollingDelay = 1.0f;
    float _scrollSpeed = 0.75f;
    bool _autoStart = true;
    bool _repeatableScroll = false;

    bool _scrollCompleted = false;
    platform::Tween _scrollTweener;
    platform::SubscriptionSet _areaEvents;
};

class AutoScrollingTitres : public platform::Component {
public:
    void Inject(platform::Container& container) override;
    void SetScroll(platform::ScrollableArea* area) { _scroll = area; }
    void SetDelay(float seconds) { _delay = seconds; }

protected:
    void OnEnable() override;

private:
    platform::TweenEngine* _tweens = nullptr;
    platform::ScrollableArea* _scroll = nullptr;
    float _delay = 5.0f;
    platform::Tween _titres;
};

}  // namespace video::UI
