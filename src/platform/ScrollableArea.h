#pragma once
// A scrollable area of the sprite interface: a content container that slides along one axis under a
// visible window. Lengths are world units (100 design pixels each); the scroll value runs from 0 (start) to
// 1 (end) and is clamped. A finger on the background (or on anything below an area whose background sits
// above the content) drags the content; after the lift the swipe coasts and slows down by itself, and
// content dragged past an end springs back. All motion follows the world's frame time.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace platform {

class Camera;
class GameObject;
class InterfaceItem;
class InterfaceManager;
class ScrollableArea;

enum class ScrollAxis { Horizontal, Vertical };

// Takes over the area's motion after a lift (page snapping); the area's own coasting waits while it does.
class IScrollPinner {
public:
    virtual ~IScrollPinner() = default;
    // Each frame without a finger on the area; true when it handled the frame's motion itself.
    virtual bool PinStep(ScrollableArea& area, float deltaTime) = 0;
};

class ScrollableArea : public Component {
public:
    // The coasting step: each frame the content offset moves by velocity * frame time * 20, and the
    // velocity decays towards 0 by frame time * 2.5; it stops at 0.001 of the visible length.
    static constexpr float kVelocityScale = 20.0f;
    static constexpr float kVelocityDecay = 2.5f;
    static constexpr float kStopFraction = 0.001f;
    // How far a finger moves (world units) before a press becomes a swipe.
    static constexpr float kSwipeThreshold = 0.1f;

    void Inject(Container& container) override;
    void SetInterfaceManager(InterfaceManager* manager) { manager_ = manager; }

    void SetAxis(ScrollAxis axis) { axis_ = axis; }
    [[nodiscard]] ScrollAxis Axis() const { return axis_; }
    // The object that moves; it should be a child of the area's object.
    void SetContentContainer(GameObject* content);
    [[nodiscard]] GameObject* ContentContainer() const;
    // The item whose press starts a swipe; by default the one on the area's own object.
    void SetBackgroundItem(InterfaceItem* item);
    [[nodiscard]] InterfaceItem* BackgroundItem() const { return background_.Get(); }
    void SetAllowSwipeScrolling(bool allow) { allowSwipe_ = allow; }
    [[nodiscard]] bool AllowSwipeScrolling() const { return allowSwipe_; }

    // Lengths keep the content where it stands; the value follows (clamped).
    [[nodiscard]] float ContentLength() const { return contentLength_; }
    void SetContentLength(float length);
    [[nodiscard]] float VisibleAreaLength() const { return visibleLength_; }
    void SetVisibleAreaLength(float length);

    [[nodiscard]] float Value() const { return value_; }
    // Clamped to [0, 1]; stops any coasting. Raises OnScroll when the value changes.
    void SetValue(float value);
    // The content's distance from its start position (value * (content - visible) while at rest).
    [[nodiscard]] float ContentOffset() const { return offset_; }
    // Places the content (clamped to its range), recomputes the value and raises OnScroll.
    void SetContentOffset(float offset);
    [[nodiscard]] float MaxOffset() const;

    [[nodiscard]] float SwipeVelocity() const { return velocity_; }
    void SetSwipeVelocity(float velocity) { velocity_ = velocity; }
    // Where coasting from `offset` at `velocity` would stop, stepping with `deltaTime`.
    [[nodiscard]] float PredictRestOffset(float deltaTime) const;
    // One coasting step.
    void StepInertia(float& offset, float& velocity, float deltaTime) const;

    [[nodiscard]] bool IsBackgroundPressed() const { return pressed_; }
    [[nodiscard]] bool IsSwipeScrolling() const { return pressed_ && swiping_; }
    // Dragged, coasting or springing back.
    [[nodiscard]] bool IsMoving() const;

    void SetPageScrollableArea(Handle<IScrollPinner> pinner) { pinner_ = std::move(pinner); }
    [[nodiscard]] IScrollPinner* PageScrollableArea() const { return pinner_.Get(); }

    Event<ScrollableArea&> OnScroll;
    Event<> OnBackgroundPress;
    Event<> OnBackgroundRelease;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Connect();
    void BackgroundDown();
    void BackgroundRelease();
    void FollowPointer();
    [[nodiscard]] bool PointerAxis(float& out) const;
    // Stores a (possibly overscrolled) offset, moves the content and keeps the value in step.
    void PlaceContent(float offset, bool alwaysRaise);
    void MoveContent();
    [[nodiscard]] float StopSpeed() const;

    InterfaceManager* manager_ = nullptr;
    ScrollAxis axis_ = ScrollAxis::Horizontal;
    Handle<GameObject> content_;
    Handle<InterfaceItem> background_;
    bool backgroundSet_ = false;
    Handle<IScrollPinner> pinner_;
    SubscriptionSet subscriptions_;
    bool allowSwipe_ = true;

    float contentLength_ = 0;
    float visibleLength_ = 0;
    float value_ = 0;
    float offset_ = 0;
    float velocity_ = 0;

    bool pressed_ = false;
    bool swiping_ = false;
    Handle<Camera> camera_;
    float pressAxis_ = 0;
    float pressOffset_ = 0;
};

}  // namespace platform
