#pragma once
// An orthographic camera of the sprite toolkit: a design resolution and an auto-scale mode decide how many
// world units the screen shows; 100 pixels of the design resolution make one world unit.

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Screen;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    [[nodiscard]] Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] float XMax() const { return x + width; }
    [[nodiscard]] float YMax() const { return y + height; }
};

enum class AutoScale {
    None,                  // as pixel perfect
    FitHeight,             // the design height fills the screen height
    FitWidth,              // the design width fills the screen width
    FitVisible,            // the whole design rectangle is visible
    StretchToFit,          // the design rectangle fills the screen, aspect not kept
    ClosestMultipleOfTwo,  // pixel perfect at the power-of-two zoom nearest to fit visible
    PixelPerfect,          // one design pixel per screen pixel
    Fill,                  // the design rectangle covers the whole screen
};

class Camera : public Component {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // Design resolution in pixels.
    void SetDesignResolution(int width, int height) {
        designWidth_ = width;
        designHeight_ = height;
    }
    [[nodiscard]] int DesignWidth() const { return designWidth_; }
    [[nodiscard]] int DesignHeight() const { return designHeight_; }
    void SetAutoScale(AutoScale mode) { autoScale_ = mode; }
    [[nodiscard]] AutoScale GetAutoScale() const { return autoScale_; }
    // Higher depth draws later (on top) and is hit-tested first.
    void SetDepth(int depth) { depth_ = depth; }
    [[nodiscard]] int Depth() const { return depth_; }
    // Which object layers this camera draws and hit-tests (bit n: layer n).
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    [[nodiscard]] std::uint32_t CullingMask() const { return cullingMask_; }
    [[nodiscard]] bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    void SetZoom(float zoom) { zoom_ = zoom > 0 ? zoom : 1.0f; }
    // The colour the camera clears to, when it clears (the lowest camera usually does).
    void SetClearColor(std::optional<std::uint32_t> rgba) { clearColor_ = rgba; }
    [[nodiscard]] std::optional<std::uint32_t> ClearColor() const { return clearColor_; }
    // The camera of an overlay that has input of its own (the cross-promotion canvas): its items still get
    // touches while the interface's global input switch is off, which then blocks everything else.
    void SetKeepsInputWhenBlocked(bool keeps) { keepsInputWhenBlocked_ = keeps; }
    [[nodiscard]] bool KeepsInputWhenBlocked() const { return keepsInputWhenBlocked_; }

    // Screen pixels per world unit on each axis for the given screen.
    [[nodiscard]] Vec2 PixelsPerUnit(int screenWidth, int screenHeight) const;
    // The visible rectangle in world units, centred on the camera.
    [[nodiscard]] Rect ScreenExtents(int screenWidth, int screenHeight) const;
    [[nodiscard]] Rect ScreenExtents(const Screen& screen) const;
    // Screen pixels have their origin at the top left, y downwards.
    [[nodiscard]] Vec2 ScreenToWorld(Vec2 pixel, int screenWidth, int screenHeight) const;
    [[nodiscard]] Vec2 WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const;

private:
    int designWidth_ = 1280;
    int designHeight_ = 720;
    AutoScale autoScale_ = AutoScale::FitHeight;
    int depth_ = 0;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float zoom_ = 1.0f;
    std::optional<std::uint32_t> clearColor_;
    bool keepsInputWhenBlocked_ = false;
};

}  // namespace platform
