#pragma once
// A box hit area on a scene object: its size and offset are in the object's local units, so the object's
// scale and turn apply. A switched-off (disabled) collider is not hit.

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Collider : public Component {
public:
    Collider() = default;
    explicit Collider(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

    [[nodiscard]] Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    [[nodiscard]] Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // Whether the world point lies in the box (ignoring depth). False while switched off or inactive.
    [[nodiscard]] bool ContainsWorldPoint(Vec2 world) const;
    // How far the world point lies from the box in its plane (0 inside it); none while switched off,
    // inactive or scaled to nothing.
    [[nodiscard]] std::optional<float> PlanarDistance(Vec2 world) const;
    // The world depth of the box's centre; smaller is nearer the camera.
    [[nodiscard]] float WorldDepth() const;

private:
    // A world point in the box's own unrotated frame, with the box's world half extents.
    struct LocalPoint {
        float x, y, halfW, halfH;
    };
    [[nodiscard]] std::optional<LocalPoint> ToBox(Vec2 world) const;

    Vec2 size_{1, 1};
    Vec2 offset_{};
};

}  // namespace platform
