#pragma once
// Turns the pointer into interface item events. Each frame it takes the frame's pointer events in order and
// hit-tests them: cameras from the highest depth down, each seeing only the layers of its culling mask; in a
// camera the nearest collider (smallest depth) wins, and the first camera with a hit ends the search. A
// collider without an item still swallows the touch. A global switch turns all of it off.

#include <functional>
#include <optional>
#include <vector>

#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class Camera;
class Collider;
class GameObject;
class Input;
class InterfaceItem;
class World;

class InterfaceManager {
public:
    struct Hit {
        Collider* collider = nullptr;
        InterfaceItem* item = nullptr;  // the item on the collider's object, if any (enabled or not)
        Camera* camera = nullptr;
        Vec2 world;  // the point in that camera's world
    };

    // Handles the pointer events of every frame of `input`.
    InterfaceManager(World& world, Input& input);
    InterfaceManager(const InterfaceManager&) = delete;
    InterfaceManager& operator=(const InterfaceManager&) = delete;

    // The global interface-input switch. Switching it off ends a running press: its items get "up" (if the
    // touch is over them) and "release", never "click". While it is off, only the cameras that keep their
    // input (Camera::KeepsInputWhenBlocked) are hit-tested.
    [[nodiscard]] bool InputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool enabled);

    // A test that gives a touch to something drawn over the sprites (the immediate-mode GUI's controls):
    // a press that it claims starts no press of the items under it.
    void SetPointerCapture(std::function<bool(Vec2)> captures) { pointerCapture_ = std::move(captures); }

    // Raised every frame, after the frame's touches, while input is on.
    Event<> OnInputUpdate;

    [[nodiscard]] std::optional<Hit> HitTest(Vec2 pixel) const;
    // The highest camera that sees the object's layer, if any.
    [[nodiscard]] Camera* CameraFor(const GameObject& object) const;
    [[nodiscard]] Vec2 ScreenToWorld(const Camera& camera, Vec2 pixel) const;

    // The pointer: while the frame's events are handled, the position of the event at hand.
    [[nodiscard]] Vec2 PointerPixel() const;
    [[nodiscard]] bool IsPointerDown() const;
    // The camera through which the running press was hit; none without a press.
    [[nodiscard]] Camera* PressCamera() const;
    [[nodiscard]] std::vector<InterfaceItem*> PressedItems() const;
    // Takes one item out of the running press as if the touch had slid off and lifted: "up" if it was over
    // the item, then "release"; no "click".
    void CancelPress(InterfaceItem& item);
    void CancelAllPresses();

    // Handles this frame's pointer events; the input's frame start calls it.
    void ProcessFrame();

private:
    struct Receiver {
        Handle<InterfaceItem> item;
        bool includeChildren = false;  // over while the touch is on any collider below the item's object
        bool over = true;
    };
    struct Press {
        Handle<Camera> camera;
        std::vector<Receiver> receivers;
    };
    void Down(Vec2 pixel);
    void Move(Vec2 pixel);
    void Up(Vec2 pixel);
    [[nodiscard]] bool IsOver(const Receiver& r, const std::optional<Hit>& hit) const;
    // The hit that the touches of this moment can reach, given the switch.
    [[nodiscard]] std::optional<Hit> LiveHitTest(Vec2 pixel) const;
    [[nodiscard]] std::optional<Hit> HitTestCameras(Vec2 pixel, bool keepersOnly) const;
    static void EndReceiver(Receiver& r, bool click);

    World* world_;
    Input* input_;
    Subscription frameHook_;
    bool inputEnabled_ = true;
    std::function<bool(Vec2)> pointerCapture_;
    std::optional<Press> press_;
    std::optional<Vec2> eventPixel_;
};

}  // namespace platform
