#pragma once
// Page snapping for a scrollable area of the sprite interface: after a swipe (or a tap on its background)
// the area does not coast to a stop anywhere but glides to the item nearest to where it would have
// stopped. It also moves the content to an item on request. Items stand `offset` world units apart along
// the area's axis.

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/ScrollableArea.h"
#include "platform/Tween.h"

namespace platform {
class GameObject;
class TweenEngine;
}  // namespace platform

namespace video {

class PageSnapScrollArea : public platform::Component, public platform::IScrollPinner {
public:
    // The step with which a swipe's coasting is predicted, whatever the frame's length, and the most steps.
    static constexpr float kPredictionStep = 1.0f / 60.0f;
    static constexpr int kMaxPredictionSteps = 100000;

    void Inject(platform::Container& container) override;

    // Scene data; without an area, the one on the same object.
    void SetScrollableArea(platform::ScrollableArea* area) { _scrollableArea = area; }
    [[nodiscard]] platform::ScrollableArea* ScrollableArea() const { return _scrollableArea; }
    void SetElements(std::vector<platform::GameObject*> elements, float offset);
    [[nodiscard]] const std::vector<platform::Handle<platform::GameObject>>& Items() const { return _items; }
    void SetMinVelocityForPinElements(float velocity) { minVelocityForPinElements = velocity; }
    [[nodiscard]] float MinVelocityForPinElements() const { return minVelocityForPinElements; }

    // Item i at offset * i along the axis (to two decimals): x for a horizontal area, -y for a vertical one;
    // the other coordinates kept.
    void SortItems();
    // Moves the content to the item (clamped to the items) over `time`.
    platform::Tween MoveToPos(int newPos, float time, std::function<void()> callback);
    void MoveToPos(int newPos);

    // Where the area's coasting would stop from where it stands now, stepped at the fixed prediction step.
    [[nodiscard]] static float PredictRest(const platform::ScrollableArea& area);
    // The item whose place along the axis is nearest to `offset`; -1 without items.
    [[nodiscard]] int NearestItem(float offset) const;

    bool PinStep(platform::ScrollableArea& area, float deltaTime) override;
    [[nodiscard]] bool IsPinning() const { return _pinTween.IsAlive(); }
    [[nodiscard]] bool IsPinPending() const { return _pinPending; }

    platform::Event<> OnStartScrolling;
    platform::Event<> OnScroll;
    platform::Event<> OnEndScroll;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] float ItemPlace(const platform::GameObject& item) const;
    [[nodiscard]] bool Vertical() const;
    void BackgroundPressed();

    platform::TweenEngine* _tweens = nullptr;
    platform::ScrollableArea* _scrollableArea = nullptr;
    std::vector<platform::Handle<platform::GameObject>> _items;
    float _offset = 15.5f;
    float minVelocityForPinElements = 1.0f;

    bool _pinPending = false;
    platform::Tween _pinTween;
    platform::SubscriptionSet _areaEvents;
};

}  // namespace video
