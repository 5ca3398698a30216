/*
 * Lets a ScrollableArea do the scrolling and steps in to choose where it rests. On enabling, the
 * component passes the area's events on and registers itself as its pinner; PinStep then predicts
 * the resting offset, finds the nearest item and glides there with _pinTween. _pinPending asks for
 * a pin even without swipe velocity, as after a background press. MoveToPos places the content
 * directly or by a tween of its own, apart from _pinTween. Item places and content offsets are
 * measured the same way along the axis, so they compare directly.
 */
#include "video/PageSnapScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "video/PageItems.h"

namespace video {

void PageSnapScrollArea::Inject(platform::Container& container) { _tweens = container.TryResolve<platform::TweenEngine>(); }

void PageSnapScrollArea::Awake() {
    if (!_scrollableArea) _scrollableArea = GetGameObject().GetComponent<platform::ScrollableArea>();
}

void PageSnapScrollArea::OnEnable() {
    // Emptied first, so that enabling again does not leave an event subscribed twice.
    _areaEvents.Clear();
    if (!_scrollableArea) return;
    _areaEvents += _scrollableArea->OnScroll.Subscribe([this](platform::ScrollableArea&) { OnScroll.Raise(); });
    _areaEvents += _scrollableArea->OnBackgroundPress.Subscribe([this] { BackgroundPressed(); });
    _areaEvents += _scrollableArea->OnBackgroundRelease.Subscribe([this] { OnEndScroll.Raise(); });
    // Stays registered once disabled: the area keeps snapping to the items.
    _scrollableArea->SetPageScrollableArea(platform::Handle<platform::IScrollPinner>(MakeHandle(*this)));
}

void PageSnapScrollArea::OnDisable() { _areaEvents.Clear(); }

void PageSnapScrollArea::BackgroundPressed() {
    // The press zeroes the velocity, and PinStep passes over an area at rest unless this flag is
    // set.
    _pinPending = true;
    _pinTween.Kill();
    if (_scrollableArea) _scrollableArea->SetSwipeVelocity(0);
    OnStartScrolling.Raise();
}

bool PageSnapScrollArea::Vertical() const { return _scrollableArea && _scrollableArea->Axis() == platform::ScrollAxis::Vertical; }

void PageSnapScrollArea::SetElements(std::vector<platform::GameObject*> elements, float offset) {
    _items = page_items::Hold(elements);
    _offset = offset;
    SortItems();
}

void PageSnapScrollArea::SortItems() {
    const bool vertical = Vertical();
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (auto* item = _items[i].Get()) {
            auto p = item->GetTransform().LocalPosition();
            const float step = page_items::Step(_offset, i);
            if (vertical)
                p.y = -step;
            else
                p.x = step;
            item->GetTransform().SetLocalPosition(p);
        }
}

float PageSnapScrollArea::ItemPlace(const platform::GameObject& item) const {
    const auto p = item.GetTransform().LocalPosition();
    // Undoes the minus sign SortItems gives vertical items, so an item laid out at y = -31 has the
    // place 31.
    return Vertical() ? -p.y : p.x;
}

platform::Tween PageSnapScrollArea::MoveToPos(int newPos, float time, std::function<void()> callback) {
    auto* area = _scrollableArea;
    // With nothing to move the callback still runs, but OnEndScroll is not raised.
    if (!area || _items.empty()) {
        if (callback) callback();
        return {};
    }
    newPos = std::clamp(newPos, 0, static_cast<int>(_items.size()) - 1);
    _pinTween.Kill();
    const float to = _offset * static_cast<float>(newPos);
    auto finish = [this, callback = std::move(callback)] {
        OnEndScroll.Raise();
        if (callback) callback();
    };
    if (time <= 0 || !_tweens) {
        area->SetContentOffset(to);
        finish();
        return {};
    }
    auto handle = MakeHandle(*area);
    // Each step moves the area, whose scroll event this component passes on.
    return _tweens->To([handle] { return handle ? handle->ContentOffset() : 0.0f; },
                       [handle](float offset) {
                           if (handle) handle->SetContentOffset(offset);
                       },
                       to, time)
        .SetTarget(area)
        .SetLiveness(MakeHandle(*this).Weak())
        .OnComplete(std::move(finish));
}

void PageSnapScrollArea::MoveToPos(int newPos) {
    if (!_scrollableArea || _items.empty()) return;
    newPos = std::clamp(newPos, 0, static_cast<int>(_items.size()) - 1);
    _scrollableArea->SetContentOffset(_offset * static_cast<float>(newPos));
}

float PageSnapScrollArea::PredictRest(const platform::ScrollableArea& area) {
    float offset = area.ContentOffset();
    float velocity = area.SwipeVelocity();
    // Runs the area's own inertia on local copies of offset and velocity; the step limit ends the
    // loop after about 1667 simulated seconds if the velocity never reaches zero.
    for (int i = 0; i < kMaxPredictionSteps && velocity != 0; ++i) area.StepInertia(offset, velocity, kPredictionStep);
    return offset;
}

int PageSnapScrollArea::NearestItem(float offset) const {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const auto* item = _items[i].Get();
        if (!item) continue;
        const float distance = std::fabs(ItemPlace(*item) - offset);
        // The strict comparison gives a tie to the earlier item. With items at 0, 15.5 and 31, an
        // offset of 20 is 20, 4.5 and 11 away, so item 1 wins.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Returns true while a glide runs, when it starts one, or when the content already stands on its
// target, and false otherwise.
bool PageSnapScrollArea::PinStep(platform::ScrollableArea& area, float) {
    if (_pinTween.IsAlive()) return true;
    const float max = area.MaxOffset();
    // Content that fits shows from its start: nothing to pin to and no span to divide by.
    if (max <= 0) {
        _pinPending = false;
        return false;
    }
    if (area.SwipeVelocity() == 0 && !_pinPending) return false;
    const float offset = area.ContentOffset();
    if (offset < 0 || offset > max) {
        // The area springs back by itself first; the pin follows once it is back in range.
        _pinPending = true;
        return false;
    }
    // Must come before the velocity is zeroed, since the prediction coasts on it.
    const int item = NearestItem(PredictRest(area));
    const float velocity = area.SwipeVelocity();
    area.SetSwipeVelocity(0);
    _pinPending = false;
    if (item < 0 || !_tweens) return false;
    // An item may lie beyond the scroll range: with one at 31 and a maximum of 25 the glide ends
    // at 25. The handle can be used unchecked, as NearestItem passes over missing items.
    const float target = std::clamp(ItemPlace(*_items[static_cast<std::size_t>(item)].Get()), 0.0f, max);
    if (target == offset) return true;
    // After a tap the velocity is 0, so the minimum sets the pace; with SetSpeedBased this value
    // is a speed rather than a duration.
    const float speed = std::max(std::fabs(velocity), minVelocityForPinElements) * platform::ScrollableArea::kVelocityScale;
    auto handle = MakeHandle(area);
    _pinTween = _tweens
                    ->To([handle] { return handle ? handle->ContentOffset() : 0.0f; },
                         [handle](float position) {
                             if (handle) handle->SetContentOffset(position);
                         },
                         target, speed)
                    .SetSpeedBased()
                    .SetTarget(&area)
                    .SetLiveness(MakeHandle(*this).Weak());
    return true;
}

}  // namespace video
