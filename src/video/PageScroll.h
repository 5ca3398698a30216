#pragma once
// A horizontal pager driven by the finger itself: the content follows the first finger, and a lift snaps it
// to the nearest page, or after a quick flick to the next page in the flick's direction. Pages stand
// `offset` world units apart; the content moves between x = 0 (the first page) and x = -offset * (pages - 1).

#include <functional>
#include <vector>

#include "framework/ui/AbstractButton.h"
#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Tween.h"

namespace platform {
class Camera;
class GameObject;
class Input;
class TweenEngine;
}  // namespace platform

namespace video::MenuChoose {

class PageScroll : public platform::Component {
public:
    // World units a finger moves before the pager counts as scrolling.
    static constexpr float kScrollStartDistance = 0.1f;
    // A lift faster than this (world units per second from the touch's start) is a flick.
    static constexpr float kFlickSpeed = 20.0f;

    void Inject(platform::Container& container) override;

    // Scene data.
    void SetCamera(platform::Camera* camera) { _camera = camera; }
    [[nodiscard]] platform::Camera* Camera() const { return _camera; }
    void SetContent(platform::GameObject* content) { _content = content; }
    void SetMoveModel(platform::Ease ease) { _moveModel = ease; }
    void SetSmoothScrollTime(float seconds) { _smoothScrollTime = seconds; }
    // Replaces the pages and their distance and lays them out again.
    void SetElements(std::vector<platform::GameObject*> elements, float offset);
    void SetScrollActive(bool active) { _isScrollActive = active; }
    [[nodiscard]] bool IsScrollActive() const { return _isScrollActive; }

    // Page i at local x = offset * i (to two decimals), its other coordinates kept.
    void SortItems();
    // Moves to the page (clamped to the pages) over `time`; the events carry the page asked for.
    void MoveToPos(int newPos, float time, std::function<void()> callback);
    // Places the content on the page at once.
    void MoveToPos(int newPos);
    // The touch routine, run every frame while scrolling is active.
    void InputMethod();

    [[nodiscard]] bool IsScrolling() const { return IsScrolling_; }
    [[nodiscard]] int CurrentPage() const { return _currentID; }
    [[nodiscard]] float ScrollLength() const;
    [[nodiscard]] std::size_t PageCount() const { return _elems.size(); }

    platform::Event<int, float> OnStartClosing;
    platform::Event<int> OnStopClosing;
    platform::Event<> OnStartScrolling;
    platform::Event<> OnScrollingTick;

protected:
    void Awake() override { SortItems(); }
    void Update() override;

private:
    void ScrollStart(float touchX);
    void Scroll(float touchX);
    void ScrollEnd(float touchX);
    [[nodiscard]] int ClampPage(int page) const;
    [[nodiscard]] float ContentX() const;
    void SetContentX(float x);

    platform::Input* _input = nullptr;
    platform::TweenEngine* _tweens = nullptr;
    platform::Camera* _camera = nullptr;
    platform::GameObject* _content = nullptr;
    std::vector<platform::Handle<platform::GameObject>> _elems;
    platform::Ease _moveModel = platform::Ease::OutSine;
    float _smoothScrollTime = 0.2f;
    float _offset = 15.5f;
    bool _isScrollActive = true;

    bool IsScrolling_ = false;
    int _currentID = 0;
    float _deltaPos = 0;
    float _startTouchPos = 0;
    double _timeOnTapBegin = 0;
    platform::Tween _tween;
};

// Moves its pager to one page.
class PageScrollButton : public framework::AbstractButton {
public:
    static constexpr float kMoveTime = 0.4f;
    void Setup(PageScroll* scroll, int pos) {
        _scroll = scroll;
        _pos = pos;
    }

protected:
    void ButtonAction() override;

private:
    int _pos = 0;
    PageScroll* _scroll = nullptr;
};

}  // namespace video::MenuChoose
