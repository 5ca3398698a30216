#pragma once
// Widens the three bars of a progress bar (background, progress, buffered part) to the camera's full
// visible width when it is created.

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class Camera;
class SlicedSprite;
}  // namespace platform

namespace framework {

class ProgresbarResizator : public platform::Component {
public:
    ProgresbarResizator() = default;
    ProgresbarResizator(platform::SlicedSprite* bg, platform::SlicedSprite* pg, platform::SlicedSprite* pgBuffer, platform::Camera* camera);

    // Applies the widths again (the view may have changed since creation).
    void Stretch();

protected:
    void Awake() override { Stretch(); }

private:
    platform::Handle<platform::SlicedSprite> bg_;
    platform::Handle<platform::SlicedSprite> pg_;
    platform::Handle<platform::SlicedSprite> pgBuffer_;
    platform::Handle<platform::Camera> camera_;
};

}  // namespace framework
