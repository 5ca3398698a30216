#pragma once
// How the desktop draws the phone's native alert: a dimmed screen and a plain white card with the title, the
// message and flat text buttons, on its own camera above every scene and popup. Right-to-left texts are laid
// out mirrored.

#include "platform/Layers.h"
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {
class Camera;
class GameObject;
class World;
}  // namespace platform

namespace framework {

class MobileSystemDialog;

class SystemDialogOverlay {
public:
    static constexpr int kLayer = platform::Layers::kSystemDialog;
    static constexpr int kCameraDepth = 10000;

    explicit SystemDialogOverlay(platform::World& world);
    ~SystemDialogOverlay();
    SystemDialogOverlay(const SystemDialogOverlay&) = delete;
    SystemDialogOverlay& operator=(const SystemDialogOverlay&) = delete;

    // Shows the dialog, or hides the overlay for none.
    void Present(const MobileSystemDialog* dialog);

    // What a tap at the window pixel meets: a button's index, -1 outside the card (a dismissal), -2 on the card.
    [[nodiscard]] int HitTest(platform::Vec2 pixel) const;
    [[nodiscard]] bool Visible() const;

private:
    struct Box {
        platform::Vec2 min, max;  // world units
    };
    platform::World* world_;
    platform::Handle<platform::GameObject> root_;
    platform::Handle<platform::GameObject> content_;
    platform::Handle<platform::Camera> camera_;
    Box card_{};
    std::vector<Box> buttons_;
};

}  // namespace framework
