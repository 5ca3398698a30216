#pragma once
// An RGBA picture that shapes are painted into. It is addressed in design pixels (the 1x grid) and holds
// `scale` real pixels per design pixel, so the same drawing code makes the 1x and the 2x picture and both
// have one-pixel anti-aliased edges. Pixels are kept premultiplied while painting.

#include <cstdint>
#include <vector>

#include "Paint.h"
#include "Shape.h"

namespace art {

class Canvas {
public:
    // `width` and `height` in design pixels.
    Canvas(int width, int height, int scale);

    [[nodiscard]] int Width() const { return width_; }    // design pixels
    [[nodiscard]] int Height() const { return height_; }  // design pixels
    [[nodiscard]] int Scale() const { return scale_; }
    [[nodiscard]] int PixelWidth() const { return width_ * scale_; }
    [[nodiscard]] int PixelHeight() const { return height_ * scale_; }
    [[nodiscard]] Vec2 Centre() const { return {width_ / 2.0f, height_ / 2.0f}; }

    // Paints the shape over what is there. `soft` > 0 blurs the edge over that many design pixels on each
    // side (shadows, glows); 0 gives a crisp one-pixel edge.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f, float soft = 0.0f);
    // Covers every pixel (opaque backgrounds).
    void Flood(const Paint& paint);

    // Straight-alpha 8-bit RGBA, rows top to bottom. Fully transparent pixels take the colour of the
    // nearest visible one, so filtering at the edge of a shape does not pull in black.
    [[nodiscard]] std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_, height_, scale_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace art
