#pragma once
// One full-screen window of the main menu. In view it stands at local y = 0; out of view, at its y offset
// (below the screen), still active, so that its content keeps its state. Parts of a window held to the
// screen's edges by camera anchors slide with it: their anchor offsets follow the window's y.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "video/WindowId.h"

namespace platform {
class TweenEngine;
}
namespace framework {
class CameraAnchor;
}

namespace video {

class Window : public platform::Component {
public:
    static constexpr int kDefaultYOffset = -50;

    void Inject(platform::Container& container) override;

    // Scene data.
    WindowId Type = WindowId::Video;
    void SetYOffset(int offset) { _windowYOffset = offset; }
    [[nodiscard]] int YOffset() const { return _windowYOffset; }

    // Placed out of view at once, then slides into view over `delay` seconds; shown.
    void Open(float delay);
    // Slides out of view over `delay` seconds.
    void Close(float delay);
    // Out of view at once.
    void PlaceOut();
    // The window's local y now.
    [[nodiscard]] float Slide() const;

private:
    void MoveTo(float y, float seconds);
    void SetSlide(float y);

    struct AnchoredPart {
        platform::Handle<framework::CameraAnchor> anchor;
        platform::Vec2 restOffset;
    };

    platform::TweenEngine* _tweens = nullptr;
    int _windowYOffset = kDefaultYOffset;
    // Gathered at the first move, with their offsets in view.
    std::vector<AnchoredPart> anchored_;
    bool gathered_ = false;
};

}  // namespace video
