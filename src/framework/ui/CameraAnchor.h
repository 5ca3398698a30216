#pragma once
// Keeps its object at one of nine points of a camera's visible area, shifted by an offset in camera pixels
// (100 to a world unit). It re-places the object every frame, so it follows window size changes, and at once
// when its camera, point or offset is set. Raises OnSetCamera once a new camera is in place.

#include <optional>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace framework {

// Numbered lower left 0 to upper right 8, row by row.
enum class AnchorPoint {
    LowerLeft = 0,
    LowerCenter = 1,
    LowerRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    UpperLeft = 6,
    UpperCenter = 7,
    UpperRight = 8,
};

class CameraAnchor : public platform::Component {
public:
    CameraAnchor() = default;
    explicit CameraAnchor(AnchorPoint point, platform::Vec2 offsetPixels = {}) : anchorPoint_(point), offset_(offsetPixels) {}

    [[nodiscard]] platform::Camera* AnchorCamera() const { return camera_.Get(); }
    // Stores the camera, places the object for it, then raises OnSetCamera (also for none).
    void SetAnchorCamera(platform::Camera* camera);

    [[nodiscard]] AnchorPoint GetAnchorPoint() const { return anchorPoint_; }
    void SetAnchorPoint(AnchorPoint point);
    [[nodiscard]] platform::Vec2 AnchorOffsetPixels() const { return offset_; }
    void SetAnchorOffsetPixels(platform::Vec2 offset);

    // The world point the object is placed at for the current camera and screen; none without a camera.
    [[nodiscard]] std::optional<platform::Vec2> AnchorWorldPoint() const;
    // The camera's visible rectangle on the world's screen; empty without a camera.
    [[nodiscard]] platform::Rect CameraExtents() const;
    // Places the object now (x and y of its world position; z is kept).
    void Place();

    platform::Event<> OnSetCamera;

protected:
    void Update() override { Place(); }

private:
    platform::Handle<platform::Camera> camera_;
    AnchorPoint anchorPoint_ = AnchorPoint::UpperLeft;
    platform::Vec2 offset_{};
};

}  // namespace framework

template <>
struct platform::EnumTraits<framework::AnchorPoint> {
    static constexpr EnumMember<framework::AnchorPoint> members[] = {
        {framework::AnchorPoint::LowerLeft, "LowerLeft"},     {framework::AnchorPoint::LowerCenter, "LowerCenter"},
        {framework::AnchorPoint::LowerRight, "LowerRight"},   {framework::AnchorPoint::MiddleLeft, "MiddleLeft"},
        {framework::AnchorPoint::MiddleCenter, "MiddleCenter"}, {framework::AnchorPoint::MiddleRight, "MiddleRight"},
        {framework::AnchorPoint::UpperLeft, "UpperLeft"},     {framework::AnchorPoint::UpperCenter, "UpperCenter"},
        {framework::AnchorPoint::UpperRight, "UpperRight"},
    };
};
