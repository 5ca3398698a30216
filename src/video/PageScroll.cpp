/*
 * Moves one content object along x by touch and by tween. Each frame InputMethod turns the first
 * finger's place into world units and hands it to ScrollStart, Scroll or ScrollEnd by phase;
 * ScrollEnd picks a page and leaves the travel to the timed MoveToPos, which PageScrollButton uses
 * too. _currentID is the page last aimed at, not the one in view during a drag, and _tween holds
 * the running glide, which a new touch or move kills first.
 */
#include "video/PageScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "video/PageItems.h"
#include "platform/World.h"

namespace video::MenuChoose {

void PageScroll::Inject(platform::Container& container) {
    _input = container.TryResolve<platform::Input>();
    _tweens = container.TryResolve<platform::TweenEngine>();
}

void PageScroll::SetElements(std::vector<platform::GameObject*> elements, float offset) {
    _elems = page_items::Hold(elements);
    _offset = offset;
    SortItems();
}

void PageScroll::SortItems() {
    for (std::size_t i = 0; i < _elems.size(); ++i)
        if (auto* element = _elems[i].Get()) {
            auto p = element->GetTransform().LocalPosition();
            p.x = page_items::Step(_offset, i);
            element->GetTransform().SetLocalPosition(p);
        }
}

float PageScroll::ScrollLength() const {
    if (_elems.empty()) return 0.0f;
    // Three pages 15.5 apart give 31; the absolute value keeps the length positive for a negative
    // offset.
    return std::fabs(_offset * static_cast<float>(_elems.size() - 1));
}

int PageScroll::ClampPage(int page) const {
    if (_elems.empty()) return 0;
    // The empty case is taken out above because std::clamp needs an upper bound not below the
    // lower one, and here it would be -1.
    return std::clamp(page, 0, static_cast<int>(_elems.size()) - 1);
}

float PageScroll::ContentX() const { return _content ? _content->GetTransform().LocalPosition().x : 0.0f; }

void PageScroll::SetContentX(float x) {
    if (!_content) return;
    auto p = _content->GetTransform().LocalPosition();
    p.x = x;
    _content->GetTransform().SetLocalPosition(p);
}

void PageScroll::Update() {
    if (_isScrollActive) InputMethod();
}

void PageScroll::InputMethod() {
    if (!_input || !_camera) return;
    const auto touch = _input->PrimaryTouch();
    if (!touch || touch->fingerId != 0) return;
    const auto& screen = GetWorld().GetScreen();
    const float x = _camera->ScreenToWorld(touch->position, screen.Width(), screen.Height()).x;
    switch (touch->phase) {
        case platform::TouchPhase::Began: ScrollStart(x); break;
        case platform::TouchPhase::Moved: Scroll(x); break;
        case platform::TouchPhase::Ended: ScrollEnd(x); break;
        case platform::TouchPhase::Stationary: break;
    }
}

void PageScroll::ScrollStart(float touchX) {
    _tween.Kill();
    _startTouchPos = touchX;
    _timeOnTapBegin = GetWorld().GetTime().TimeSinceStart();
    // The gap between finger and content is kept, so the content does not jump to the finger on
    // the first move.
    _deltaPos = touchX - ContentX();
    OnStartScrolling.Raise();
}

void PageScroll::Scroll(float touchX) {
    if (std::fabs(touchX - _startTouchPos) > kScrollStartDistance) IsScrolling_ = true;
    SetContentX(std::clamp(touchX - _deltaPos, -ScrollLength(), 0.0f));
    // Past an end the content stays; the finger coming back moves it again at once.
    _deltaPos = touchX - ContentX();
    OnScrollingTick.Raise();
}

void PageScroll::ScrollEnd(float touchX) {
    const float moved = touchX - _startTouchPos;
    const double elapsed = GetWorld().GetTime().TimeSinceStart() - _timeOnTapBegin;
    int target = _currentID;
    // Speed is the net distance over the whole time since the touch began: 3 units to the left in
    // 0.1 s is 30, above 20, so page 1 becomes 2. The check on elapsed keeps the division from
    // zero.
    if (elapsed > 0 && std::fabs(moved) / elapsed > kFlickSpeed) {
        // A flick to the left goes one page forward.
        target = _currentID - (moved > 0 ? 1 : moved < 0 ? -1 : 0);
    } else if (_offset != 0) {
        // Content at -20 with pages 15.5 apart is 1.29 pages along and rounds to page 1.
        target = static_cast<int>(std::lround(std::fabs(ContentX() / _offset)));
    }
    MoveToPos(target, _smoothScrollTime, nullptr);
}

void PageScroll::MoveToPos(int newPos, float time, std::function<void()> callback) {
    OnStartClosing.Raise(newPos, time);
    // From here the clamped page counts; both events keep newPos, so listeners may see a page
    // beyond the ends.
    _currentID = ClampPage(newPos);
    _tween.Kill();
    const float to = -_offset * static_cast<float>(_currentID);
    // _tween is reset before the callback, so that a move the callback starts keeps its own tween.
    auto finish = [this, newPos, callback = std::move(callback)] {
        IsScrolling_ = false;
        _tween.Reset();
        if (callback) callback();
        OnStopClosing.Raise(newPos);
    };
    if (time <= 0 || !_tweens || !_content) {
        SetContentX(to);
        finish();
        return;
    }
    auto handle = _content->GetHandle();
    _tween = _tweens
                 ->To([handle] { return handle ? handle->GetTransform().LocalPosition().x : 0.0f; },
                      [this, handle](float x) {
                          if (handle) SetContentX(x);
                      },
                      to, time)
                 .SetEase(_moveModel)
                 .SetTarget(this)
                 .SetLiveness(MakeHandle(*this).Weak())
                 .OnComplete(std::move(finish));
}

void PageScroll::MoveToPos(int newPos) {
    _tween.Kill();
    _currentID = ClampPage(newPos);
    SetContentX(-_offset * static_cast<float>(_currentID));
    // Cleared by hand, as this overload does not go through finish; it raises no events either.
    IsScrolling_ = false;
}

void PageScrollButton::ButtonAction() {
    if (_scroll) _scroll->MoveToPos(_pos, kMoveTime, [] {});
}

}  // namespace video::MenuChoose
