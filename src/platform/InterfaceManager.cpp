/*
 * Finds what lies under the pointer and carries at most one press from down to lift. The frame
 * hook runs ProcessFrame, which hands each pointer event to Down, Move or Up, and these hit-test
 * afresh. Down fills press_ with the items that hear the touch, Move marks those it has left, and
 * Up or a cancel finishes them. Handlers may call back in here, so press_ is emptied, or what is
 * still needed is copied out of it, before events are raised.
 */
#include "platform/InterfaceManager.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InterfaceItem.h"
#include "platform/Scene.h"
#include "platform/World.h"

namespace platform {
namespace {

struct Collected {
    std::vector<Camera*> cameras;
    std::vector<Collider*> colliders;
};

// Lists parents before children. An inactive or destroyed object hides its whole subtree, since
// the walk stops there.
void Collect(const GameObject& object, Collected& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (auto* camera : object.GetComponents<Camera>())
        if (camera->IsActiveAndEnabled()) out.cameras.push_back(camera);
    for (auto* collider : object.GetComponents<Collider>())
        if (collider->IsActiveAndEnabled()) out.colliders.push_back(collider);
    for (auto& child : object.Children()) Collect(*child, out);
}

Collected CollectWorld(const World& world) {
    Collected out;
    // Lasting objects come first, which settles ties: at equal depth their cameras are tried
    // before the scene's, but the scene's colliders, being later, win over theirs.
    for (auto& root : world.LastingObjects()) Collect(*root, out);
    if (Scene* scene = world.ActiveScene())
        for (auto& root : scene->Roots()) Collect(*root, out);
    // Highest depth first; equal depths keep their scene order.
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](Camera* a, Camera* b) { return a->Depth() > b->Depth(); });
    return out;
}

bool IsSelfOrBelow(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

}  // namespace

InterfaceManager::InterfaceManager(World& world, Input& input) : world_(&world), input_(&input) {
    frameHook_ = input.FrameBegan.Subscribe([this] { ProcessFrame(); });
}

void InterfaceManager::SetInputEnabled(bool enabled) {
    if (inputEnabled_ == enabled) return;
    // Set before the presses end, so handlers of those last events already see the new value.
    inputEnabled_ = enabled;
    if (!enabled) CancelAllPresses();
}

// Asks every camera whatever the switch says, so with input off it can report an item that no
// touch would reach.
std::optional<InterfaceManager::Hit> InterfaceManager::HitTest(Vec2 pixel) const { return HitTestCameras(pixel, false); }

std::optional<InterfaceManager::Hit> InterfaceManager::LiveHitTest(Vec2 pixel) const { return HitTestCameras(pixel, !inputEnabled_); }

std::optional<InterfaceManager::Hit> InterfaceManager::HitTestCameras(Vec2 pixel, bool keepersOnly) const {
    const Collected found = CollectWorld(*world_);
    const Screen& screen = world_->GetScreen();
    for (Camera* camera : found.cameras) {
        if (keepersOnly && !camera->KeepsInputWhenBlocked()) continue;
        const Vec2 point = camera->ScreenToWorld(pixel, screen.Width(), screen.Height());
        // The best starts over for each camera, as collider depths compete only within one view: a
        // collider at 5 seen by a camera of depth 10 beats one at 1 seen only by a camera of depth
        // 0.
        Collider* best = nullptr;
        float bestDepth = 0;
        for (Collider* collider : found.colliders) {
            if (!camera->SeesLayer(collider->GetGameObject().Layer()) || !collider->ContainsWorldPoint(point)) continue;
            const float depth = collider->WorldDepth();
            // The camera looks along +z: nearer means smaller; on a tie the later (drawn on top) wins.
            if (!best || depth <= bestDepth) {
                best = collider;
                bestDepth = depth;
            }
        }
        if (best) return Hit{best, best->GetGameObject().GetComponent<InterfaceItem>(), camera, point};
    }
    return std::nullopt;
}

// Walks the whole world on each call, so keep the result rather than asking in a loop.
Camera* InterfaceManager::CameraFor(const GameObject& object) const {
    for (Camera* camera : CollectWorld(*world_).cameras)
        if (camera->SeesLayer(object.Layer())) return camera;
    return nullptr;
}

Vec2 InterfaceManager::ScreenToWorld(const Camera& camera, Vec2 pixel) const {
    const Screen& screen = world_->GetScreen();
    return camera.ScreenToWorld(pixel, screen.Width(), screen.Height());
}

Vec2 InterfaceManager::PointerPixel() const { return eventPixel_ ? *eventPixel_ : input_->PointerPosition(); }
bool InterfaceManager::IsPointerDown() const { return input_->IsPointerDown(); }
// Also null inside the lift's own handlers, because Up empties press_ before it raises anything.
Camera* InterfaceManager::PressCamera() const { return press_ ? press_->camera.Get() : nullptr; }

std::vector<InterfaceItem*> InterfaceManager::PressedItems() const {
    std::vector<InterfaceItem*> out;
    if (press_)
        for (auto& r : press_->receivers)
            if (auto* item = r.item.Get(); item && item->pressed_) out.push_back(item);
    return out;
}

// A lift over the item gives up, click, release; a cancel over it gives up, release; once the
// touch has left, only release remains, as Move has raised the up. The flag falls first, so a
// handler that cancels the same item again changes nothing.
void InterfaceManager::EndReceiver(Receiver& r, bool click) {
    InterfaceItem* item = r.item.Get();
    if (!item) return;
    item->pressed_ = false;
    if (r.over) item->OnUp.Raise();
    if (r.over && click) item->OnClick.Raise();
    item->OnRelease.Raise();
}

void InterfaceManager::CancelPress(InterfaceItem& item) {
    if (!press_) return;
    auto& receivers = press_->receivers;
    auto it = std::find_if(receivers.begin(), receivers.end(), [&](const Receiver& r) { return r.item.Get() == &item; });
    if (it == receivers.end() || !item.pressed_) return;
    // Copied because the erase and the reset below destroy the entry. When the last receiver goes,
    // the press goes too, so a press never stays open with no receivers.
    Receiver r = *it;
    receivers.erase(it);
    if (receivers.empty()) press_.reset();
    EndReceiver(r, false);
}

void InterfaceManager::CancelAllPresses() {
    if (!press_) return;
    Press press = std::move(*press_);
    press_.reset();
    for (auto& r : press.receivers)
        if (auto* item = r.item.Get(); item && item->pressed_) EndReceiver(r, false);
}

// No hit counts as off. Without includeChildren the very same object must be hit, so a collider on
// a child that covers the item also counts as off.
bool InterfaceManager::IsOver(const Receiver& r, const std::optional<Hit>& hit) const {
    const InterfaceItem* item = r.item.Get();
    if (!item || !hit) return false;
    const GameObject* hitObject = &hit->collider->GetGameObject();
    const GameObject* own = &item->GetGameObject();
    return r.includeChildren ? IsSelfOrBelow(hitObject, own) : hitObject == own;
}

void InterfaceManager::Down(Vec2 pixel) {
    // A second down without a lift between them ends the old press without a click.
    if (press_) CancelAllPresses();
    // A pointer the developer panel captures reaches nothing below it (while the interface takes input).
    if (inputEnabled_ && pointerCapture_ && pointerCapture_(pixel)) return;
    const auto hit = LiveHitTest(pixel);
    if (!hit) return;
    Press press;
    press.camera = Component::MakeHandle(*hit->camera);
    if (hit->item && hit->item->IsActiveAndEnabled()) press.receivers.push_back({Component::MakeHandle(*hit->item), false, true});
    // Starts at the parent so that the item hit is not added twice when it also registers presses
    // from children. A disabled item on the hit object does not stop its ancestors from hearing
    // the press.
    for (GameObject* o = hit->collider->GetGameObject().Parent(); o; o = o->Parent())
        for (auto* item : o->GetComponents<InterfaceItem>())
            if (item->RegistersPressFromChildren() && item->IsActiveAndEnabled())
                press.receivers.push_back({Component::MakeHandle(*item), true, true});
    // Nothing to press: the collider swallowed the touch.
    if (press.receivers.empty()) return;
    // All flags and press_ are in place before the first OnDown, so a handler sees the complete
    // press. If the first item's handler cancels the second, the second's flag falls and its
    // OnDown is skipped; the loop runs on a copy because that cancel erases from press_.
    for (auto& r : press.receivers) r.item->pressed_ = true;
    auto receivers = press.receivers;
    press_ = std::move(press);
    for (auto& r : receivers)
        // A handler may have ended the press (or part of it) already.
        if (auto* item = r.item.Get(); item && item->pressed_) item->OnDown.Raise();
}

void InterfaceManager::Move(Vec2 pixel) {
    if (!press_) return;
    const auto hit = LiveHitTest(pixel);
    // Events wait until the loop is done, since a handler that cancels would change the list being
    // walked. The flag stays set: the release is still owed at the lift.
    std::vector<Handle<InterfaceItem>> left;
    for (auto& r : press_->receivers) {
        if (!r.over || IsOver(r, hit)) continue;
        // Once off, the touch no longer counts as a click on this item, even if it comes back.
        r.over = false;
        left.push_back(r.item);
    }
    for (auto& handle : left)
        if (auto* item = handle.Get(); item && item->pressed_) item->OnUp.Raise();
}

void InterfaceManager::Up(Vec2 pixel) {
    if (!press_) return;
    Press press = std::move(*press_);
    press_.reset();
    const auto hit = LiveHitTest(pixel);
    std::vector<Receiver> live;
    for (auto& r : press.receivers) {
        auto* item = r.item.Get();
        if (!item || !item->pressed_) continue;
        if (r.over && !IsOver(r, hit)) {
            // Left between the last move and the lift: the "up" of leaving, then the lift's "release".
            item->pressed_ = false;
            item->OnUp.Raise();
            item->OnRelease.Raise();
            continue;
        }
        // Receivers that left in an earlier move come here too, and get just their release. Clicks
        // wait for the second loop, after every item left at the last moment has been finished.
        live.push_back(r);
    }
    for (auto& r : live) EndReceiver(r, true);
}

void InterfaceManager::ProcessFrame() {
    const std::vector<PointerEvent> events = input_->FramePointerEvents();
    for (const auto& e : events) {
        eventPixel_ = e.pixel;
        switch (e.kind) {
            case PointerEvent::Kind::Down: Down(e.pixel); break;
            case PointerEvent::Kind::Move: Move(e.pixel); break;
            case PointerEvent::Kind::Up: Up(e.pixel); break;
        }
    }
    eventPixel_.reset();
    // Tested after the events, so a handler that switched input off also silences this frame's
    // update.
    if (inputEnabled_) OnInputUpdate.Raise();
}

}  // namespace platform
