#include "platform/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/BlendedFill.h"
#include "platform/Camera.h"
#include "platform/Renderable.h"
#include "platform/TexturedTriangles.h"
#include "platform/Transform.h"

namespace platform {
namespace {

constexpr float kAxisEpsilon = 1e-4f;

// Cuts the span [d0, d1] of screen pixels, which shows the texels [t0, t1] (reversed when `flipped`), to the
// screen [0, extent]. The texels are cut at whole texels, outwards, and the span follows them, so a cut piece
// puts every texel where the whole piece would have put it. A span within the screen is left as it is.
void ClipToScreen(float& d0, float& d1, float& t0, float& t1, float extent, bool flipped) {
    if (d0 >= 0 && d1 <= extent) return;
    const float texels = t1 - t0, pixels = d1 - d0;
    if (!(texels > 0) || !(pixels > 0)) return;
    const float perTexel = pixels / texels;
    // The texel offsets (from t0) seen at the two ends of the visible span.
    const float from = flipped ? (d1 - std::min(d1, extent)) / perTexel : (std::max(d0, 0.0f) - d0) / perTexel;
    const float to = flipped ? (d1 - std::max(d0, 0.0f)) / perTexel : (std::min(d1, extent) - d0) / perTexel;
    const float a = std::max(std::floor(t0 + from), t0) - t0;
    const float b = std::min(std::ceil(t0 + to), t1) - t0;
    if (!(b > a)) return;
    const float start = d0, end = d1;
    if (flipped) {
        d0 = end - b * perTexel;
        d1 = end - a * perTexel;
    } else {
        d0 = start + a * perTexel;
        d1 = start + b * perTexel;
    }
    t1 = t0 + b;
    t0 = t0 + a;
}

// The texels of a piece, rounded to whole ones.
SDL_Rect TexelsOf(float u0, float u1, float v0, float v1) {
    return {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)), static_cast<int>(std::lround(u1) - std::lround(u0)),
            static_cast<int>(std::lround(v1) - std::lround(v0))};
}

// The screen pixels of a span, rounded the same way at both edges, so a piece keeps its width in pixels
// wherever it lands.
SDL_Rect PixelsOf(float x0, float x1, float y0, float y1) {
    const int dx0 = static_cast<int>(std::floor(x0 + 0.5f)), dx1 = static_cast<int>(std::floor(x1 + 0.5f));
    const int dy0 = static_cast<int>(std::floor(y0 + 0.5f)), dy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {dx0, dy0, dx1 - dx0, dy1 - dy0};
}

}  // namespace

RenderContext::RenderContext(const RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight, Fonts* fonts,
                             SpriteCollections* collections, bool softwareRenderer, std::uint64_t frame, BakedPictures* bakedPictures)
    : device_(device),
      camera_(camera),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      ppu_(camera.PixelsPerUnit(screenWidth, screenHeight)),
      fonts_(fonts),
      collections_(collections),
      software_(softwareRenderer),
      frame_(frame),
      bakedPictures_(bakedPictures) {}

RenderContext::Mapping RenderContext::MappingOf(const Transform& transform) const {
    // Local space to screen is affine: three points fix it.
    const Vec3 o = transform.TransformPoint({0, 0, 0});
    const Vec3 ex = transform.TransformPoint({1, 0, 0});
    const Vec3 ey = transform.TransformPoint({0, 1, 0});
    Mapping m;
    m.origin = camera_.WorldToScreen(o, screenWidth_, screenHeight_);
    m.axisX = camera_.WorldToScreen(ex, screenWidth_, screenHeight_) - m.origin;
    m.axisY = camera_.WorldToScreen(ey, screenWidth_, screenHeight_) - m.origin;
    m.axisAligned = std::fabs(m.axisX.y) < kAxisEpsilon && std::fabs(m.axisY.x) < kAxisEpsilon;
    return m;
}

Vec2 RenderContext::ScreenScaleOf(const Transform& transform) const {
    // Unturned all the way up: the product of the scales, exact wherever the object is. Differences of far
    // points would make the size wobble with the place, and a moving piece be remade at each new size.
    bool turned = false;
    for (const Transform* t = &transform; t && !turned; t = t->Parent()) turned = t->LocalEulerAngles().z != 0.0f;
    if (!turned) {
        const Vec3 s = transform.LossyScale();
        return {std::fabs(s.x * ppu_.x), std::fabs(s.y * ppu_.y)};
    }
    const Mapping m = MappingOf(transform);
    return {std::hypot(m.axisX.x, m.axisX.y), std::hypot(m.axisY.x, m.axisY.y)};
}

bool RenderContext::IsAxisAligned(const Transform& transform) const { return MappingOf(transform).axisAligned; }

std::optional<Rect> RenderContext::VisiblePart(const Transform& transform, const Rect& local) const {
    const Mapping m = MappingOf(transform);
    if (!m.axisAligned || std::fabs(m.axisX.x) < kAxisEpsilon || std::fabs(m.axisY.y) < kAxisEpsilon) return std::nullopt;
    // Screen to local along each axis, then the screen's edges cut the rectangle.
    auto localX = [&](float sx) { return (sx - m.origin.x) / m.axisX.x; };
    auto localY = [&](float sy) { return (sy - m.origin.y) / m.axisY.y; };
    float x0 = localX(0), x1 = localX(static_cast<float>(screenWidth_));
    float y0 = localY(0), y1 = localY(static_cast<float>(screenHeight_));
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const float left = std::max(local.x, x0), right = std::min(local.XMax(), x1);
    const float bottom = std::max(local.y, y0), top = std::min(local.YMax(), y1);
    if (!(right > left) || !(top > bottom)) return std::nullopt;
    return Rect{left, bottom, right - left, top - bottom};
}

void RenderContext::DrawPieces(Texture& texture, std::span<const QuadPiece> pieces, const Transform& transform, Color color,
                               const SpriteMaterial* material) {
    if (pieces.empty() || texture.Empty() || !(color.a > 0.0f)) return;
    if (ahead_ && std::none_of(ahead_->prepare.begin(), ahead_->prepare.end(), [&](const auto& p) { return p.get() == &texture; })) return;
    map_ = MappingOf(transform);

    float grey = 0.0f;
    if (material && material->shader == SpriteMaterial::kGrayscaleShader)
        grey = std::clamp(material->GetFloat(SpriteMaterial::kGrayscaleFactor), 0.0f, 1.0f);
    if (grey < 1.0f) Submit(texture, pieces, color);
    if (grey > 0.0f) {
        // The grey copy over the colour one: an opaque pixel ends as the mix of the two by the factor.
        if (auto greyTexture = texture.Greyscale()) {
            Color c = color;
            if (grey < 1.0f) c.a *= grey;
            Submit(*greyTexture, pieces, c);
        }
    }
}

bool RenderContext::MayAnalyse(long pixels) {
    if (pixels > analyseBudget_) return false;
    analyseBudget_ -= pixels;
    return true;
}

const AlphaCores* RenderContext::CoresOf(Texture& texture) {
    if (const AlphaCores* known = texture.KnownCores()) return known;
    const long pixels = static_cast<long>(texture.Width()) * texture.Height();
    // A large atlas holds many pictures: its cores would say little about any of them.
    if (pixels > kMaxAnalysedPicture || !MayAnalyse(pixels)) return nullptr;
    return &texture.Analyse();
}

const AlphaCores* RenderContext::StretchedCoresOf(Texture& texture, SDL_Texture* stretched, long pixels) {
    if (const AlphaCores* known = texture.StretchedCores(stretched, false)) return known;
    return MayAnalyse(pixels) ? texture.StretchedCores(stretched, true) : nullptr;
}

void RenderContext::CopyPlainly(SDL_Texture* drawn, const SDL_Rect& src, const SDL_Rect& dst, Color color, bool opaque, const AlphaCores* cores) {
    SDL_SetTextureColorMod(drawn, Color::ChannelByte(color.r), Color::ChannelByte(color.g), Color::ChannelByte(color.b));
    SDL_SetTextureAlphaMod(drawn, Color::ChannelByte(color.a));
    if (!opaque && cores && CopyInParts(drawn, src, dst, *cores, Color::ChannelByte(color.a) == 255)) return;
    if (opaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(device_.renderer, drawn, &src, &dst);
    if (opaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
}

bool RenderContext::CopyInParts(SDL_Texture* drawn, const SDL_Rect& src, const SDL_Rect& dst, const AlphaCores& cores, bool opaqueTint) {
    enum Kind : std::uint8_t { kBlend, kOpaque, kClear };
    const int sx0 = src.x, sx1 = src.x + src.w, sy0 = src.y, sy1 = src.y + src.h;
    auto inside = [&](const TexelRect& r) {
        return !r.Empty() && r.x < sx1 && r.x + r.w > sx0 && r.y < sy1 && r.y + r.h > sy0;
    };
    // A tinted see-through piece blends its opaque pixels too; clear ones stay as they are whatever the tint.
    const bool useOpaque = opaqueTint && inside(cores.opaque), useClear = inside(cores.clear);
    if (!useOpaque && !useClear) return false;

    // The cores' edges cut the piece into a grid of cells, each wholly inside a core or wholly outside both.
    std::array<int, 6> xs{}, ys{};
    int nx = 0, ny = 0;
    auto addCuts = [&](const TexelRect& r) {
        xs[nx++] = std::clamp(r.x, sx0, sx1);
        xs[nx++] = std::clamp(r.x + r.w, sx0, sx1);
        ys[ny++] = std::clamp(r.y, sy0, sy1);
        ys[ny++] = std::clamp(r.y + r.h, sy0, sy1);
    };
    xs[nx++] = sx0;
    xs[nx++] = sx1;
    ys[ny++] = sy0;
    ys[ny++] = sy1;
    if (useOpaque) addCuts(cores.opaque);
    if (useClear) addCuts(cores.clear);
    std::sort(xs.begin(), xs.begin() + nx);
    std::sort(ys.begin(), ys.begin() + ny);
    nx = static_cast<int>(std::unique(xs.begin(), xs.begin() + nx) - xs.begin());
    ny = static_cast<int>(std::unique(ys.begin(), ys.begin() + ny) - ys.begin());
    auto covers = [](const TexelRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
    auto kindAt = [&](int x, int y) {
        if (useOpaque && covers(cores.opaque, x, y)) return kOpaque;
        if (useClear && covers(cores.clear, x, y)) return kClear;
        return kBlend;
    };

    // Each band of cells in a row: its cells of one kind merged; a band like the one above joins it.
    struct Span {
        int x0, x1;
        Kind kind;
        bool operator==(const Span&) const = default;
    };
    struct Part {
        SDL_Rect rect;
        Kind kind;
    };
    std::array<Part, 36> parts{};
    int partCount = 0;
    std::array<Span, 5> previous{}, current{};
    int previousCount = 0, previousFirstPart = 0;
    for (int j = 0; j + 1 < ny; ++j) {
        int count = 0;
        for (int i = 0; i + 1 < nx; ++i) {
            const Kind kind = kindAt(xs[i], ys[j]);
            if (count > 0 && current[count - 1].kind == kind)
                current[count - 1].x1 = xs[i + 1];
            else
                current[count++] = Span{xs[i], xs[i + 1], kind};
        }
        const int height = ys[j + 1] - ys[j];
        if (j > 0 && count == previousCount && std::equal(current.begin(), current.begin() + count, previous.begin())) {
            for (int k = previousFirstPart; k < partCount; ++k) parts[k].rect.h += height;
            continue;
        }
        previousFirstPart = partCount;
        for (int k = 0; k < count; ++k)
            if (current[k].kind != kClear) parts[partCount++] = Part{SDL_Rect{current[k].x0, ys[j], current[k].x1 - current[k].x0, height}, current[k].kind};
        previous = current;
        previousCount = count;
    }

    // Same size on both sides: a texel's place on the screen is its offset from the piece's corner.
    auto copy = [&](const Part& part) {
        const SDL_Rect to{dst.x + part.rect.x - src.x, dst.y + part.rect.y - src.y, part.rect.w, part.rect.h};
        SDL_RenderCopy(device_.renderer, drawn, &part.rect, &to);
    };
    for (int k = 0; k < partCount; ++k)
        if (parts[k].kind == kBlend) copy(parts[k]);
    bool anyOpaque = false;
    for (int k = 0; k < partCount; ++k)
        if (parts[k].kind == kOpaque) {
            if (!anyOpaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
            anyOpaque = true;
            copy(parts[k]);
        }
    if (anyOpaque) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    return true;
}

void RenderContext::FillPlain(const SDL_Rect& dst, std::uint32_t argb, Color color) {
    // The sums a software renderer's copy of the picture makes (tint, then blend, each channel times the
    // other over 255, rounded down), made once for the colour instead of once a pixel.
    auto modulated = [](std::uint32_t channel, float tint) { return static_cast<Uint8>(channel * Color::ChannelByte(tint) / 255u); };
    const Uint8 a = modulated(argb >> 24, color.a);
    SDL_SetRenderDrawColor(device_.renderer, modulated((argb >> 16) & 0xFFu, color.r), modulated((argb >> 8) & 0xFFu, color.g),
                           modulated(argb & 0xFFu, color.b), a);
    ++drawCalls_;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (a < 255 && software_ && DrawsStraight() && SDL_GetRenderDrawBlendMode(device_.renderer, &blend) == 0 && blend == SDL_BLENDMODE_BLEND) {
        Uint8 r = 0, g = 0, b = 0, drawnA = 0;
        SDL_GetRenderDrawColor(device_.renderer, &r, &g, &b, &drawnA);
        SDL_RenderFlush(device_.renderer);
        if (BlendFillRect(*device_.target, dst, SDL_Color{r, g, b, drawnA})) return;
    }
    if (a == 255) SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(device_.renderer, &dst);
    if (a == 255) SDL_SetRenderDrawBlendMode(device_.renderer, SDL_BLENDMODE_BLEND);
}

void RenderContext::Submit(Texture& texture, std::span<const QuadPiece> pieces, Color color) {
    if (!map_.axisAligned) return SubmitTurned(texture, pieces, color);
    SDL_Texture* gpu = texture.Upload(device_);
    if (!gpu) return;
    SDL_SetTextureColorMod(gpu, Color::ChannelByte(color.r), Color::ChannelByte(color.g), Color::ChannelByte(color.b));
    SDL_SetTextureAlphaMod(gpu, Color::ChannelByte(color.a));
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const auto sw = static_cast<float>(screenWidth_), sh = static_cast<float>(screenHeight_);

    const bool opaqueTint = Color::ChannelByte(color.a) == 255;
    // A plain picture is filled; but a see-through one drawn untinted is blended by the renderer with other
    // rounding than a tinted one's, so it is copied as it is.
    std::optional<std::uint32_t> plain = software_ ? texture.PlainPixel() : std::nullopt;
    const bool tinted = !opaqueTint || Color::ChannelByte(color.r) != 255 || Color::ChannelByte(color.g) != 255 || Color::ChannelByte(color.b) != 255;
    if (plain && *plain >> 24 != 255 && !tinted) plain.reset();
    {
        // Straight copies: crisp at one texel per pixel, and the same pixels on every renderer.
        for (const QuadPiece& p : pieces) {
            float x0 = map_.origin.x + map_.axisX.x * p.min.x, x1 = map_.origin.x + map_.axisX.x * p.max.x;
            float y0 = map_.origin.y + map_.axisY.y * p.max.y, y1 = map_.origin.y + map_.axisY.y * p.min.y;
            int flip = SDL_FLIP_NONE;
            if (x0 > x1) {
                std::swap(x0, x1);
                flip ^= SDL_FLIP_HORIZONTAL;
            }
            if (y0 > y1) {
                std::swap(y0, y1);
                flip ^= SDL_FLIP_VERTICAL;
            }
            if (x1 <= 0 || y1 <= 0 || x0 >= sw || y0 >= sh) continue;
            float u0 = p.u0 * tw, u1 = p.u1 * tw, v0 = p.v0 * th, v1 = p.v1 * th;
            if (u0 > u1) {
                std::swap(u0, u1);
                flip ^= SDL_FLIP_HORIZONTAL;
            }
            if (v0 > v1) {
                std::swap(v0, v1);
                flip ^= SDL_FLIP_VERTICAL;
            }
            const long stretchLimit = 2L * screenWidth_ * screenHeight_;
            // Only what lands on the screen goes to the renderer, so a picture stretched far past the edges
            // costs the pixels it covers, not its whole size.
            ClipToScreen(x0, x1, u0, u1, sw, (flip & SDL_FLIP_HORIZONTAL) != 0);
            ClipToScreen(y0, y1, v0, v1, sh, (flip & SDL_FLIP_VERTICAL) != 0);
            // One texel is one colour over its whole span (a plain sheet stretched over the screen): the span
            // is cut to the screen itself, or the renderer would stretch it past the screen at every frame.
            if (std::lround(u1) - std::lround(u0) == 1) {
                x0 = std::max(x0, 0.0f);
                x1 = std::min(x1, sw);
            }
            if (std::lround(v1) - std::lround(v0) == 1) {
                y0 = std::max(y0, 0.0f);
                y1 = std::min(y1, sh);
            }
            const SDL_Rect src = TexelsOf(u0, u1, v0, v1), dst = PixelsOf(x0, x1, y0, y1);
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (plain) {
                if (!ahead_) FillPlain(dst, *plain, color);
                continue;
            }
            // A software renderer stretches a piece into a picture of its own at every draw before it copies that
            // picture; one kept from frame to frame gives the same pixels at the cost of the copy.
            const bool fromCopy = software_ && flip == SDL_FLIP_NONE && (src.w != dst.w || src.h != dst.h) &&
                                  static_cast<long>(dst.w) * dst.h <= stretchLimit;
            if (ahead_) {
                if (fromCopy)
                    for (const auto& picture : ahead_->prepare)
                        if (picture.get() == &texture) ahead_->stretches.push_back({picture, src.x, src.y, src.w, src.h, dst.w, dst.h});
                continue;
            }
            if (software_) (void)CoresOf(texture);  // a piece inside the opaque core is known opaque without a look
            // An opaque piece (a sky, a plain backdrop) is copied without blending: the same pixels, at the
            // cost of a copy.
            const bool opaque = software_ && opaqueTint && texture.IsOpaque(src.x, src.y, src.w, src.h);
            SDL_Texture* stretched = fromCopy ? texture.StretchedCopy(device_, src.x, src.y, src.w, src.h, dst.w, dst.h, frame_) : nullptr;
            if (stretched) {
                CopyPlainly(stretched, {0, 0, dst.w, dst.h}, dst, color, opaque,
                            opaque ? nullptr : StretchedCoresOf(texture, stretched, static_cast<long>(dst.w) * dst.h));
            } else if (flip == SDL_FLIP_NONE && src.w == dst.w && src.h == dst.h) {
                CopyPlainly(gpu, src, dst, color, opaque, software_ && !opaque ? CoresOf(texture) : nullptr);
            } else {
                if (opaque) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
                if (flip == SDL_FLIP_NONE)
                    SDL_RenderCopy(device_.renderer, gpu, &src, &dst);
                else
                    SDL_RenderCopyEx(device_.renderer, gpu, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
                if (opaque) SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
            }
            ++drawCalls_;
        }
    }
}

void RenderContext::SubmitTurned(Texture& texture, std::span<const QuadPiece> pieces, Color color) {
    if (texture.Empty() || !device_.Valid()) return;
    const auto sw = static_cast<float>(screenWidth_), sh = static_cast<float>(screenHeight_);
    // Two triangles a piece.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(pieces.size() * 4);
    indices.reserve(pieces.size() * 6);
    const SDL_Color c{Color::ChannelByte(color.r), Color::ChannelByte(color.g), Color::ChannelByte(color.b), Color::ChannelByte(color.a)};
    auto at = [&](float x, float y) { return map_.origin + map_.axisX * x + map_.axisY * y; };
    for (const QuadPiece& p : pieces) {
        const Vec2 corners[4] = {at(p.min.x, p.max.y), at(p.max.x, p.max.y), at(p.max.x, p.min.y), at(p.min.x, p.min.y)};
        const float uv[4][2] = {{p.u0, p.v0}, {p.u1, p.v0}, {p.u1, p.v1}, {p.u0, p.v1}};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& v : corners) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        if (maxX <= 0 || maxY <= 0 || minX >= sw || minY >= sh) continue;
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, c, {uv[i][0], uv[i][1]}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    if (vertices.empty() || ahead_) return;
    ++drawCalls_;
    // Pictures are drawn blended; drawn straight from their own pixels, one only ever drawn turned (the logo's
    // sun) is never uploaded.
    if (software_ && DrawsStraight()) {
        // What the renderer has queued lands first, so the turned piece goes over it as it would.
        SDL_RenderFlush(device_.renderer);
        if (DrawTexturedTriangles(*device_.target, *texture.Surface(), vertices, indices)) return;
    }
    SDL_Texture* gpu = texture.Upload(device_);
    if (!gpu) return;
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    SDL_RenderGeometry(device_.renderer, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool RenderContext::DrawsStraight() const {
    // Only into the picture the renderer draws into now, whole, unscaled and unclipped.
    if (!device_.target || SDL_GetRenderTarget(device_.renderer) || SDL_RenderIsClipEnabled(device_.renderer)) return false;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(device_.renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(device_.renderer, &viewport);
    return scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 && viewport.w == device_.target->w &&
           viewport.h == device_.target->h;
}

}  // namespace platform
