#pragma once

namespace platform {

// The window's drawable size in pixels and its density, as the platform last reported them. A minimised
// window reports 0x0; the last non-zero size is kept so nothing divides by zero.
class Screen {
public:
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] float Dpi() const { return dpi_; }

    void SetSize(int width, int height) {
        if (width > 0 && height > 0) {
            width_ = width;
            height_ = height;
        }
    }
    // A failed density query counts as 96.
    void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 96.0f; }

private:
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96.0f;
};

}  // namespace platform
