/*
 * Keeps one content offset in world units as the scroll state and derives the 0 to 1 value from
 * it; SetValue goes the other way. Press and release events of the background item open and close
 * a drag, and Update then picks one motion per frame: following the finger, the pinner's step,
 * springing back from past an end, or coasting. PlaceContent is the common path that stores the
 * offset, refreshes the value, moves the content object and raises OnScroll. Positions are read
 * through the camera of the press, so a drag needs both an InterfaceManager and that camera.
 */
#include "platform/ScrollableArea.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/InterfaceManager.h"
#include "platform/World.h"

namespace platform {
namespace {
// Past an end the content moves half as far as the finger.
constexpr float kOverscrollResistance = 0.5f;
// Springing back closes this share of the gap per second (frame-rate independent enough at 60 Hz).
constexpr float kSpringRate = 10.0f;
// World units. Lerp only nears its target, so the last bit of the gap is closed in one step.
constexpr float kSettled = 0.001f;
// Weight of the latest frame in the measured swipe speed.
constexpr float kVelocitySmoothing = 0.5f;
}  // namespace

void ScrollableArea::Inject(Container& container) { manager_ = container.TryResolve<InterfaceManager>(); }

void ScrollableArea::SetContentContainer(GameObject* content) {
    content_ = content ? content->GetHandle() : Handle<GameObject>();
    PlaceContent(offset_, false);
}

GameObject* ScrollableArea::ContentContainer() const { return content_.Get(); }

void ScrollableArea::SetBackgroundItem(InterfaceItem* item) {
    background_ = item ? Component::MakeHandle(*item) : Handle<InterfaceItem>();
    // Stops Awake from putting the object's own item in place of this choice, even when the choice
    // is null.
    backgroundSet_ = true;
    if (IsActiveAndEnabled()) Connect();
}

float ScrollableArea::MaxOffset() const { return std::max(0.0f, contentLength_ - visibleLength_); }

// The small floor keeps the limit above zero for an area without visible length; otherwise a
// decaying velocity might take very long to reach 0.
float ScrollableArea::StopSpeed() const { return std::max(kStopFraction * visibleLength_, 1e-5f); }

void ScrollableArea::SetContentLength(float length) {
    contentLength_ = std::max(0.0f, length);
    // A held drag may stand past an end, so it is clamped only when no finger is down. Content 30
    // in a window of 10 at offset 20, cut to length 25, moves to 15 with value 1.
    PlaceContent(pressed_ ? offset_ : std::clamp(offset_, 0.0f, MaxOffset()), false);
}

void ScrollableArea::SetVisibleAreaLength(float length) {
    visibleLength_ = std::max(0.0f, length);
    PlaceContent(pressed_ ? offset_ : std::clamp(offset_, 0.0f, MaxOffset()), false);
}

void ScrollableArea::SetValue(float value) {
    value = Clamp01(value);
    velocity_ = 0;
    const bool changed = value != value_;
    // The value is stored as given instead of being derived through PlaceContent, so it survives
    // while there is nothing to scroll (offset 0). The next PlaceContent recomputes it.
    value_ = value;
    offset_ = value * MaxOffset();
    MoveContent();
    if (changed) OnScroll.Raise(*this);
}

void ScrollableArea::SetContentOffset(float offset) { PlaceContent(std::clamp(offset, 0.0f, MaxOffset()), true); }

void ScrollableArea::MoveContent() {
    GameObject* content = content_.Get();
    if (!content) return;
    Transform& t = content->GetTransform();
    Vec3 p = t.LocalPosition();
    // A growing offset moves content left or up, which brings its later part into view; the other
    // coordinates stay as they are.
    if (axis_ == ScrollAxis::Horizontal)
        p.x = -offset_;
    else
        p.y = offset_;
    t.SetLocalPosition(p);
}

void ScrollableArea::PlaceContent(float offset, bool alwaysRaise) {
    offset_ = offset;
    const float max = MaxOffset();
    const float before = value_;
    // With a range of 20, offset 25 is kept as it is but gives value 1. Dragging further past an
    // end therefore leaves the value unchanged and raises no event unless alwaysRaise is set.
    value_ = max > 0 ? Clamp01(offset / max) : 0.0f;
    MoveContent();
    if (alwaysRaise || value_ != before) OnScroll.Raise(*this);
}

void ScrollableArea::StepInertia(float& offset, float& velocity, float deltaTime) const {
    // Moves at the old speed first, then slows. Velocity 0.5 over 0.02 s adds 0.2 to the offset
    // and drops to 0.475.
    offset += velocity * deltaTime * kVelocityScale;
    velocity = Lerp(velocity, 0.0f, deltaTime * kVelocityDecay);
    if (std::fabs(velocity) <= StopSpeed()) velocity = 0;
}

float ScrollableArea::PredictRestOffset(float deltaTime) const {
    float offset = offset_, velocity = velocity_;
    if (deltaTime <= 0) return offset;
    // Runs on copies, so the area itself does not move. The ends are not applied: the result can
    // lie below 0 or above MaxOffset. The count bounds the loop for tiny time steps.
    for (int i = 0; i < 100000 && velocity != 0; ++i) StepInertia(offset, velocity, deltaTime);
    return offset;
}

bool ScrollableArea::IsMoving() const {
    return IsSwipeScrolling() || velocity_ != 0 || offset_ < 0 || offset_ > MaxOffset();
}

void ScrollableArea::Awake() {
    if (!backgroundSet_)
        if (auto* item = GetGameObject().GetComponent<InterfaceItem>()) background_ = Component::MakeHandle(*item);
}

void ScrollableArea::Connect() {
    // Both OnEnable and SetBackgroundItem come here; clearing first prevents double handling and
    // lets go of the former background.
    subscriptions_.Clear();
    InterfaceItem* background = background_.Get();
    if (!background) return;
    // Cards and buttons on the content press the background too, so a swipe can start on them.
    background->SetRegisterPressFromChildren(true);
    subscriptions_ += background->OnDown.Subscribe([this] { BackgroundDown(); });
    subscriptions_ += background->OnRelease.Subscribe([this] { BackgroundRelease(); });
}

void ScrollableArea::OnEnable() { Connect(); }

void ScrollableArea::OnDisable() {
    subscriptions_.Clear();
    // A drag cut off by disabling ends here without OnBackgroundRelease being raised.
    pressed_ = swiping_ = false;
    velocity_ = 0;
    camera_.Reset();
}

bool ScrollableArea::PointerAxis(float& out) const {
    Camera* camera = camera_.Get();
    if (!manager_ || !camera) return false;
    const Vec2 world = manager_->ScreenToWorld(*camera, manager_->PointerPixel());
    // Measured in the area's own space, which stays put while the content slides, so the content's
    // motion does not feed back into the drag.
    const Vec3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    out = axis_ == ScrollAxis::Horizontal ? local.x : local.y;
    return true;
}

void ScrollableArea::BackgroundDown() {
    velocity_ = 0;
    swiping_ = false;
    pressed_ = false;
    if (allowSwipe_ && manager_)
        if (Camera* camera = manager_->PressCamera()) {
            camera_ = Component::MakeHandle(*camera);
            // Without a readable pointer position the press does not count as a drag, yet
            // OnBackgroundPress is still raised.
            pressed_ = PointerAxis(pressAxis_);
            pressOffset_ = offset_;
        }
    OnBackgroundPress.Raise();
}

void ScrollableArea::BackgroundRelease() {
    // Takes in the movement since the last Update. The velocity is not measured again, so coasting
    // starts with the speed Update last stored.
    if (pressed_) FollowPointer();
    if (!swiping_) velocity_ = 0;
    pressed_ = swiping_ = false;
    camera_.Reset();
    OnBackgroundRelease.Raise();
}

void ScrollableArea::FollowPointer() {
    float axis = 0;
    if (!PointerAxis(axis) || MaxOffset() <= 0) return;
    float delta = axis - pressAxis_;
    if (!swiping_) {
        if (std::fabs(delta) < kSwipeThreshold) return;
        swiping_ = true;
        // From here the content keeps the finger's pace, trailing it by the threshold.
        pressAxis_ += delta > 0 ? kSwipeThreshold : -kSwipeThreshold;
        // Read again because SetValue or SetContentOffset may have moved the content since the
        // press. With the finger 0.13 away, the content starts by moving 0.03, not 0.13.
        pressOffset_ = offset_;
        delta = axis - pressAxis_;
        // A swipe is not a tap on whatever card it started on.
        if (manager_)
            for (InterfaceItem* item : manager_->PressedItems())
                if (item != background_.Get()) manager_->CancelPress(*item);
    }
    // Horizontally a finger going left raises the offset; vertically a finger going up does. With
    // a range of 20, a raw offset of 24 is then eased to 22.
    float raw = pressOffset_ + (axis_ == ScrollAxis::Horizontal ? -delta : delta);
    const float max = MaxOffset();
    if (raw < 0)
        raw *= kOverscrollResistance;
    else if (raw > max)
        raw = max + (raw - max) * kOverscrollResistance;
    PlaceContent(raw, false);
}

void ScrollableArea::Update() {
    const float dt = static_cast<float>(GetWorld().GetTime().DeltaTime());
    // Also protects the division by dt below; a paused world keeps its velocity.
    if (dt <= 0) return;
    if (pressed_) {
        const float before = offset_;
        FollowPointer();
        // Expressed in StepInertia's units so coasting carries on at the finger's pace: 0.2 moved
        // in 0.02 s gives 0.5.
        const float measured = (offset_ - before) / (dt * kVelocityScale);
        velocity_ = swiping_ ? Lerp(velocity_, measured, kVelocitySmoothing) : 0.0f;
        return;
    }
    // Asked before springing back and coasting, so a pinner can also take over content that stands
    // past an end.
    if (IScrollPinner* pinner = pinner_.Get(); pinner && pinner->PinStep(*this, dt)) return;
    const float max = MaxOffset();
    if (offset_ < 0 || offset_ > max) {
        velocity_ = 0;
        const float target = std::clamp(offset_, 0.0f, max);
        // The share is capped at 1 so a long frame cannot overshoot. At offset -1 a frame of 0.02
        // s closes a fifth of the gap, to -0.8.
        float next = Lerp(offset_, target, std::min(1.0f, dt * kSpringRate));
        if (std::fabs(next - target) <= kSettled) next = target;
        PlaceContent(next, false);
        return;
    }
    if (velocity_ == 0) return;
    float offset = offset_;
    // The member velocity is slowed in place, while the offset stays local until it has been
    // clamped.
    StepInertia(offset, velocity_, dt);
    if (offset < 0 || offset > max) {
        // Coasting stops at the end it reaches.
        offset = std::clamp(offset, 0.0f, max);
        velocity_ = 0;
    }
    PlaceContent(offset, false);
}

}  // namespace platform
