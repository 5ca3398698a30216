/*
 * Converts between world units and screen pixels for an orthographic camera. PixelsPerUnit turns
 * the design resolution, the auto-scale mode and the zoom into one scale per axis, and the visible
 * rectangle and both point conversions are built on it and the transform's position. Nothing is
 * cached, so a new mode, zoom or position counts from the next call.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace platform {

Vec2 Camera::PixelsPerUnit(int screenWidth, int screenHeight) const {
    // Sizes are raised to at least 1 so that no ratio divides by zero and the scales stay above
    // zero for the callers that divide by them.
    const float sw = static_cast<float>(std::max(screenWidth, 1));
    const float sh = static_cast<float>(std::max(screenHeight, 1));
    const float dw = static_cast<float>(std::max(designWidth_, 1));
    const float dh = static_cast<float>(std::max(designHeight_, 1));
    float sx = 1, sy = 1;
    switch (autoScale_) {
        case AutoScale::None:
        case AutoScale::PixelPerfect: break;
        case AutoScale::FitHeight: sx = sy = sh / dh; break;
        case AutoScale::FitWidth: sx = sy = sw / dw; break;
        // For a 1280x720 design on a 1920x1200 screen the ratios are 1.5 and 1.667: this mode
        // takes 1.5, and Fill takes 1.667 and crops the sides.
        case AutoScale::FitVisible: sx = sy = std::min(sw / dw, sh / dh); break;
        case AutoScale::Fill: sx = sy = std::max(sw / dw, sh / dh); break;
        case AutoScale::StretchToFit:
            sx = sw / dw;
            sy = sh / dh;
            break;
        case AutoScale::ClosestMultipleOfTwo: {
            const float fit = std::min(sw / dw, sh / dh);
            // Powers of two keep pixel art crisp; below 1 the zoom halves, above 1 it doubles.
            const float exponent = std::round(std::log2(std::max(fit, 1e-3f)));
            // The exponent is what gets rounded, so a fit of 1.4 stays at 1 while 1.5 goes up to
            // 2, where the design rectangle no longer fits the screen whole.
            sx = sy = std::pow(2.0f, exponent);
            break;
        }
    }
    return {sx * kPixelsPerUnit * zoom_, sy * kPixelsPerUnit * zoom_};
}

Rect Camera::ScreenExtents(int screenWidth, int screenHeight) const {
    const Vec2 ppu = PixelsPerUnit(screenWidth, screenHeight);
    // At 1920x1080 with a design height of 720, fit height and zoom 1, the scale is 150 pixels a
    // unit and the view is 12.8 by 7.2 units.
    const float w = static_cast<float>(std::max(screenWidth, 1)) / ppu.x;
    const float h = static_cast<float>(std::max(screenHeight, 1)) / ppu.y;
    const Vec3 c = GetTransform().Position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Rect Camera::ScreenExtents(const Screen& screen) const { return ScreenExtents(screen.Width(), screen.Height()); }

Vec2 Camera::ScreenToWorld(Vec2 pixel, int screenWidth, int screenHeight) const {
    const Vec2 ppu = PixelsPerUnit(screenWidth, screenHeight);
    const Vec3 c = GetTransform().Position();
    // World y grows upwards and pixel y downwards, hence the minus; WorldToScreen mirrors it, so
    // the two must change together.
    return {c.x + (pixel.x - screenWidth / 2.0f) / ppu.x, c.y - (pixel.y - screenHeight / 2.0f) / ppu.y};
}

Vec2 Camera::WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const {
    const Vec2 ppu = PixelsPerUnit(screenWidth, screenHeight);
    const Vec3 c = GetTransform().Position();
    return {screenWidth / 2.0f + (world.x - c.x) * ppu.x, screenHeight / 2.0f - (world.y - c.y) * ppu.y};
}

}  // namespace platform
