/*
 * Turns distance shapes and paints into pixels. Fill samples both at the middle of each real pixel
 * and blends the result over a premultiplied float buffer, and Flood is a Fill with a shape that
 * covers everything. Later fills lie on top of earlier ones, so callers paint from back to front.
 * ToRgba8 leaves the buffer alone and returns a straight-alpha byte copy with colours spread into
 * the transparent surroundings.
 */
#include "Canvas.h"

#include <cmath>

namespace art {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height, int scale)
    : width_(width), height_(height), scale_(scale), pixels_(static_cast<std::size_t>(width * scale) * height * scale * 4, 0.0f) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity, float soft) {
    const float s = static_cast<float>(scale_);
    // The margin takes in the soft edge plus 1.5 real pixels, so the edge is not clipped by the
    // shape's bounds.
    const Box reach = shape.Bounds().Expanded(soft + 1.5f / s).Cut({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    if (reach.Empty()) return;
    const int px0 = std::max(0, static_cast<int>(std::floor(reach.x0 * s)));
    const int py0 = std::max(0, static_cast<int>(std::floor(reach.y0 * s)));
    const int px1 = std::min(PixelWidth(), static_cast<int>(std::ceil(reach.x1 * s)));
    const int py1 = std::min(PixelHeight(), static_cast<int>(std::ceil(reach.y1 * s)));
    for (int y = py0; y < py1; ++y) {
        for (int x = px0; x < px1; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) / s, (static_cast<float>(y) + 0.5f) / s};
            const float d = shape(p);
            // Distances are negative inside. At 2x a crisp edge falls from 1 at d -0.25 to 0 at d
            // 0.25, exactly one real pixel.
            const float coverage = soft > 0 ? 1.0f - SmoothStep(-soft, soft, d) : Clamp01(0.5f - d * s);
            if (coverage <= 0) continue;
            const Rgba c = paint(p);
            const float a = Clamp01(c.a * coverage * opacity);
            if (a <= 0) continue;
            float* px = &pixels_[(static_cast<std::size_t>(y) * PixelWidth() + x) * 4];
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
    }
}

void Canvas::Flood(const Paint& paint) {
    // A distance far below zero gives full coverage at every pixel.
    Fill(Shape([](Vec2) { return -1e6f; }, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}), paint);
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    const int w = PixelWidth(), h = PixelHeight();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
    std::vector<char> coloured(static_cast<std::size_t>(w) * h, 0);
    for (std::size_t i = 0; i < coloured.size(); ++i) {
        const float* px = &pixels_[i * 4];
        const std::uint8_t alpha = ToByte(px[3]);
        if (alpha == 0) continue;
        // Undoes the premultiplication. Pixels whose alpha rounds to 0 were skipped above, so the
        // divisor is never 0.
        for (int k = 0; k < 3; ++k) out[i * 4 + k] = ToByte(px[k] / px[3]);
        out[i * 4 + 3] = alpha;
        coloured[i] = 1;
    }
    // Grow the colours outwards into the transparent pixels a few rings deep; alpha stays 0.
    const int rings = 3 * scale_;
    for (int ring = 0; ring < rings; ++ring) {
        // Results wait here until the sweep ends. Written at once, they would feed the next pixels
        // and smear colour along the scan direction.
        std::vector<std::size_t> grown;
        std::vector<std::uint8_t> colours;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (coloured[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
                        if (!coloured[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += out[j * 4 + k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                grown.push_back(i);
                // Adding n / 2 rounds to nearest: 500 over 3 neighbours gives 167, not 166.
                for (int k = 0; k < 3; ++k) colours.push_back(static_cast<std::uint8_t>((sum[k] + n / 2) / n));
            }
        }
        if (grown.empty()) break;
        for (std::size_t g = 0; g < grown.size(); ++g) {
            for (int k = 0; k < 3; ++k) out[grown[g] * 4 + k] = colours[g * 3 + k];
            coloured[grown[g]] = 1;
        }
    }
    return out;
}

}  // namespace art
