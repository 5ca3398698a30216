#include "platform/SlicedSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {
namespace {
constexpr float kPixelsPerUnit = 100.0f;
}  // namespace

SlicedSprite::SlicedSprite(std::string atlasName, std::string spriteName, Vec2 dimensions)
    : Sprite(std::move(atlasName), std::move(spriteName)) {
    SetDimensions(dimensions);
}

void SlicedSprite::SetDimensions(Vec2 pixels) {
    auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    dimensions_ = {clean(pixels.x), clean(pixels.y)};
}

Vec2 SlicedSprite::Dimensions() {
    Vec2 d = dimensions_;
    if (d.x <= 0 || d.y <= 0) {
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
    const std::shared_ptr<Texture>& source = atlas.GetTexture();
    if (!context.SoftwareRenderer() || !frame.HasBorders() || !context.IsAxisAligned(GetTransform()))
        return Sprite::Prepare(context, atlas, frame, size, out);
    const Vec2 scale = context.ScreenScaleOf(GetTransform());
    const int width = static_cast<int>(std::lround(size.x * scale.x)), height = static_cast<int>(std::lround(size.y * scale.y));
    constexpr int kMaxSide = 4096;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Sprite::Prepare(context, atlas, frame, size, out);

    ComposedKey key{source.get(), frame.name, width, height, size, fillCenter_};
    if (!composed_ || !(key == composedKey_)) {
        std::vector<QuadPiece> nine;
        BuildPieces(atlas, frame, size, nine);
        auto picture = Texture::Blank(width, height);
        if (!picture) return Sprite::Prepare(context, atlas, frame, size, out);
        const float tw = static_cast<float>(source->Width()), th = static_cast<float>(source->Height());
        const float kx = static_cast<float>(width) / size.x, ky = static_cast<float>(height) / size.y;
        for (const QuadPiece& p : nine) {
            SDL_Rect from{static_cast<int>(std::lround(p.u0 * tw)), static_cast<int>(std::lround(p.v0 * th)), 0, 0};
            from.w = static_cast<int>(std::lround(p.u1 * tw)) - from.x;
            from.h = static_cast<int>(std::lround(p.v1 * th)) - from.y;
            SDL_Rect to{static_cast<int>(std::lround(p.min.x * kx)), static_cast<int>(std::lround((size.y - p.max.y) * ky)), 0, 0};
            to.w = static_cast<int>(std::lround(p.max.x * kx)) - to.x;
            to.h = static_cast<int>(std::lround((size.y - p.min.y) * ky)) - to.y;
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            SDL_SoftStretchLinear(source->Surface(), &from, picture->Surface(), &to);
        }
        picture->Invalidate();
        composed_ = std::move(picture);
        composedKey_ = std::move(key);
    }
    QuadPiece whole;
    whole.min = {0, 0};
    whole.max = size;
    out.push_back(whole);
    return composed_.get();
}

}  // namespace platform
