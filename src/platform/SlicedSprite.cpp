/*
 * Stretches a bordered frame over a size given in pixels by cutting it into up to nine quads.
 * Dimensions fills in missing axes from the frame, Size turns the result into world units, and
 * BuildPieces lays out the grid from the lower left corner; the base class's Render then applies
 * pivot, clip and flips. Prepare chooses between drawing those quads from the atlas and drawing
 * one picture baked from them.
 */
#include "platform/SlicedSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {
namespace {
// Applies to the sprite's dimensions only; borders are converted with the atlas's own
// PixelsPerUnit.
constexpr float kPixelsPerUnit = 100.0f;
}  // namespace

SlicedSprite::SlicedSprite(std::string atlasName, std::string spriteName, Vec2 dimensions)
    : Sprite(std::move(atlasName), std::move(spriteName)) {
    SetDimensions(dimensions);
}

void SlicedSprite::SetDimensions(Vec2 pixels) {
    // Negative, infinite and NaN values become 0, which Dimensions reads as "use the frame's
    // size".
    auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    dimensions_ = {clean(pixels.x), clean(pixels.y)};
}

Vec2 SlicedSprite::Dimensions() {
    Vec2 d = dimensions_;
    if (d.x <= 0 || d.y <= 0) {
        // Names the base version because this class's Size calls Dimensions and would recurse.
        // {300, 0} with a frame 0.5 units high gives {300, 50}.
        const Vec2 native = Sprite::Size();
        if (d.x <= 0) d.x = native.x * kPixelsPerUnit;
        if (d.y <= 0) d.y = native.y * kPixelsPerUnit;
    }
    return d;
}

Vec2 SlicedSprite::Size() {
    const Vec2 d = Dimensions();
    return {d.x / kPixelsPerUnit, d.y / kPixelsPerUnit};
}

void SlicedSprite::BuildPieces(const SpriteAtlas& atlas, const SpriteFrame& f, Vec2 size, std::vector<QuadPiece>& out) {
    const Texture& texture = *atlas.GetTexture();
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float ppu = atlas.PixelsPerUnit();
    // Borders in world units; when the sprite is smaller than its two borders they shrink together.
    float left = static_cast<float>(f.borderLeft) / ppu, right = static_cast<float>(f.borderRight) / ppu;
    float top = static_cast<float>(f.borderTop) / ppu, bottom = static_cast<float>(f.borderBottom) / ppu;
    if (left + right > size.x && left + right > 0) {
        // Borders 0.3 and 0.1 on a width of 0.2 are halved to 0.15 and 0.05, leaving a centre
        // column of no width that is skipped below.
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.y && top + bottom > 0) {
        const float k = size.y / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {0, left, size.x - right, size.x};
    const float ys[4] = {size.y, size.y - top, bottom, 0};  // from the top row down
    // Texture cuts use the full borders even when the drawn ones shrank, so corners are squeezed,
    // not cropped.
    const float us[4] = {static_cast<float>(f.x), static_cast<float>(f.x + f.borderLeft), static_cast<float>(f.x + f.width - f.borderRight),
                         static_cast<float>(f.x + f.width)};
    const float vs[4] = {static_cast<float>(f.y), static_cast<float>(f.y + f.borderTop), static_cast<float>(f.y + f.height - f.borderBottom),
                         static_cast<float>(f.y + f.height)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            QuadPiece p;
            p.min = {xs[col], ys[row + 1]};
            p.max = {xs[col + 1], ys[row]};
            // Drops columns and rows without extent, such as the left column of a frame that has
            // no left border.
            if (p.max.x - p.min.x <= 1e-6f || p.max.y - p.min.y <= 1e-6f) continue;
            if (us[col + 1] <= us[col] || vs[row + 1] <= vs[row]) continue;
            p.u0 = us[col] / tw;
            p.u1 = us[col + 1] / tw;
            p.v0 = vs[row] / th;
            p.v1 = vs[row + 1] / th;
            out.push_back(p);
        }
    }
}

Texture* SlicedSprite::Prepare(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size,
                               std::vector<QuadPiece>& out) {
    if (!frame.HasBorders()) return Sprite::Prepare(context, atlas, frame, size, out);
    // The area limit is off here; the limit on each side still applies.
    const auto pixels = BakeSize(context, frame, size, false);
    if (!pixels) {
        BuildPieces(atlas, frame, size, out);
        return atlas.GetTexture().get();
    }
    // Built apart from the output, which must receive either these nine or the single baked quad,
    // not both.
    std::vector<QuadPiece> nine;
    BuildPieces(atlas, frame, size, nine);
    Texture* picture =
        Baked(context, {atlas.GetTexture().get(), frame.name, pixels->first, pixels->second, size, fillCenter_}, atlas.GetTexture(), nine);
    // No picture is ready, for instance while it is only being queued ahead, so the pieces are
    // drawn straight from the atlas.
    if (!picture) {
        out = std::move(nine);
        return atlas.GetTexture().get();
    }
    QuadPiece whole;
    whole.min = {0, 0};
    whole.max = size;
    out.push_back(whole);
    return picture;
}

}  // namespace platform
