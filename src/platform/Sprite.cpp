/*
 * Draws one atlas frame as textured quads. Render resolves the atlas and frame, has Prepare fill
 * the quads in a space running from 0 to the sprite's size and choose their texture, then shifts
 * them by the pivot, clips, flips and submits them. With a software renderer, Prepare may replace
 * the stretched frame with a picture already baked at screen size, either of the whole sprite or
 * of its visible part. Baked finds such pictures in the sprite's two slots or the shared store, or
 * makes them. Subclasses change the result by overriding Size, BuildPieces or Prepare.
 */
#include "platform/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/GameObject.h"
#include "platform/SpriteCollections.h"

namespace platform {
namespace {

// Cuts a piece to the rectangle [x0, x1] x [y0, y1], moving its texture corners with it.
bool ClipPiece(QuadPiece& p, float x0, float y0, float x1, float y1) {
    const float nx0 = std::max(p.min.x, x0), nx1 = std::min(p.max.x, x1);
    const float ny0 = std::max(p.min.y, y0), ny1 = std::min(p.max.y, y1);
    // Pieces that merely touch the rectangle count as outside and stay unchanged. Past this test
    // the width and height are above 0, so the divisions below hold.
    if (nx1 <= nx0 || ny1 <= ny0) return false;
    const float w = p.max.x - p.min.x, h = p.max.y - p.min.y;
    auto u = [&](float x) { return p.u0 + (x - p.min.x) / w * (p.u1 - p.u0); };
    // v runs down from the top edge. Keeping the lower half of a piece with y 0 to 2 and v 0 to 1
    // gives v 0.5 to 1.
    auto v = [&](float y) { return p.v0 + (p.max.y - y) / h * (p.v1 - p.v0); };
    QuadPiece out;
    out.min = {nx0, ny0};
    out.max = {nx1, ny1};
    out.u0 = u(nx0);
    out.u1 = u(nx1);
    out.v0 = v(ny1);
    out.v1 = v(ny0);
    // Assigned last because both lambdas read the old corners from p.
    p = out;
    return true;
}

}  // namespace

Sprite::Sprite(std::string atlasName, std::string spriteName) : atlasName_(std::move(atlasName)), spriteName_(std::move(spriteName)) {}

void Sprite::SetAtlas(std::string atlasName) {
    // The cached atlas must go when the name changes or when it was handed over as an object;
    // otherwise Atlas would keep returning it while the generation stays the same.
    if (atlasGiven_ || atlasName != atlasName_) atlas_.reset();
    atlasGiven_ = false;
    atlasName_ = std::move(atlasName);
}

void Sprite::SetAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    // An atlas given as an object bypasses the collections until a name is set. Passing null
    // returns to lookups. The name is read before the pointer is moved away.
    atlasGiven_ = atlas != nullptr;
    atlasName_ = atlas ? atlas->Name() : std::string();
    atlas_ = std::move(atlas);
}

std::shared_ptr<SpriteAtlas> Sprite::Atlas() {
    if (atlasGiven_) return atlas_;
    SpriteCollections* collections = GetCollections();
    if (!collections) return nullptr;
    // A cached atlas is looked up again once the collections report another generation. A failed
    // lookup is repeated on the next call, so an atlas that turns up later is found.
    if (!atlas_ || atlasGeneration_ != collections->Generation()) {
        atlas_ = collections->Find(atlasName_);
        atlasGeneration_ = collections->Generation();
    }
    return atlas_;
}

bool Sprite::SetSprite(std::string_view spriteName) {
    auto atlas = Atlas();
    // An unknown name leaves the present sprite in place, unlike the two-name overload.
    if (!atlas || atlas->IdOf(spriteName) < 0) return false;
    spriteName_ = std::string(spriteName);
    return true;
}

void Sprite::SetSprite(std::string atlasName, std::string spriteName) {
    // Neither name is checked here, so they can be set before the atlas is available; Render draws
    // nothing until both resolve.
    SetAtlas(std::move(atlasName));
    spriteName_ = std::move(spriteName);
}

bool Sprite::SetSpriteId(int id) {
    auto atlas = Atlas();
    const SpriteFrame* frame = atlas ? atlas->At(id) : nullptr;
    if (!frame) return false;
    // The name is what the sprite stores; SpriteId works the id out again from the atlas in use.
    spriteName_ = frame->name;
    return true;
}

int Sprite::GetSpriteIdByName(std::string_view spriteName) {
    auto atlas = Atlas();
    return atlas ? atlas->IdOf(spriteName) : -1;
}

int Sprite::SpriteId() { return GetSpriteIdByName(spriteName_); }

const SpriteFrame* Sprite::Frame() {
    auto atlas = Atlas();
    // The frame belongs to the atlas, so the pointer must not be kept past a change of atlas or a
    // later lookup that replaces it.
    return atlas ? atlas->Find(spriteName_) : nullptr;
}

Vec2 Sprite::Pivot() {
    // A pivot set on the sprite wins over the frame's; without either, the centre is used.
    if (pivot_) return *pivot_;
    const SpriteFrame* frame = Frame();
    return frame ? frame->pivot : Vec2{0.5f, 0.5f};
}

Vec2 Sprite::Size() {
    auto atlas = Atlas();
    const SpriteFrame* frame = atlas ? atlas->Find(spriteName_) : nullptr;
    return frame ? atlas->WorldSize(*frame) : Vec2{};
}

Rect Sprite::LocalBounds() {
    const Vec2 size = Size();
    const Vec2 pivot = Pivot();
    // A 2 by 1 sprite with a centred pivot spans from (-1, -0.5) to (1, 0.5).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Sprite::BuildPieces(const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size, std::vector<QuadPiece>& out) {
    const Texture& texture = *atlas.GetTexture();
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    QuadPiece p;
    p.min = {0, 0};
    p.max = size;
    // The frame's rows count from the top of the texture, so v0 belongs to the quad's upper edge.
    p.u0 = static_cast<float>(frame.x) / tw;
    p.u1 = static_cast<float>(frame.x + frame.width) / tw;
    p.v0 = static_cast<float>(frame.y) / th;
    p.v1 = static_cast<float>(frame.y + frame.height) / th;
    out.push_back(p);
}

std::optional<std::pair<int, int>> Sprite::BakeSize(RenderContext& context, const SpriteFrame& frame, Vec2 size, bool limitArea) const {
    // An empty result means "do not bake at this size". A baked picture is copied without turning,
    // so the sprite must stand parallel to the screen axes.
    if (!context.SoftwareRenderer() || !context.IsAxisAligned(GetTransform())) return std::nullopt;
    const Vec2 scale = context.ScreenScaleOf(GetTransform());
    const float w = std::round(size.x * scale.x), h = std::round(size.y * scale.y);
    // Written as a negated test so that NaN is refused too. A size of 1.5 by 0.8 at 100 pixels per
    // unit gives 150 by 80.
    if (!(w >= 1 && h >= 1 && w <= kMaxBakedSide && h <= kMaxBakedSide)) return std::nullopt;
    if (limitArea && static_cast<double>(w) * static_cast<double>(h) > static_cast<double>(kMaxBakedPixels)) return std::nullopt;
    // Wholly off the screen, by more than a pixel, it draws nothing: nothing to bake until it comes on (a
    // window waiting beside the screen).
    const Vec2 pivot = pivot_ ? *pivot_ : frame.pivot;
    // Two screen pixels in local units, added on each side. The scale cannot be 0 here, since both
    // pixel sizes are at least 1.
    const float mx = 2 / scale.x, my = 2 / scale.y;
    if (!context.VisiblePart(GetTransform(), {-pivot.x * size.x - mx, -pivot.y * size.y - my, size.x + 2 * mx, size.y + 2 * my}))
        return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

Texture* Sprite::Baked(RenderContext& context, const BakeKey& key, const std::shared_ptr<Texture>& sourcePicture, std::span<const QuadPiece> pieces) {
    const std::uint64_t frame = context.Frame();
    // A spare last used in frame 10 is released in frame 13.
    if (spare_.picture && spare_.frame + 2 < frame) spare_ = {};
    // Two slots let a sprite that alternates between two sizes keep both pictures; a match in the
    // spare becomes the current one.
    if (!(baked_.picture && key == baked_.key) && spare_.picture && key == spare_.key) std::swap(baked_, spare_);
    if (baked_.picture && key == baked_.key) {
        baked_.frame = frame;
        return baked_.picture.get();
    }
    BakedPictures* shared = context.GetBakedPictures();
    if (shared)
        if (auto picture = shared->Find(key, sourcePicture, context.Ahead() ? BakedPictures::Finding::Look : BakedPictures::Finding::Take)) {
            // The current picture moves to the spare slot before its place is filled, pushing out
            // the older spare.
            spare_ = std::move(baked_);
            baked_ = BakedPicture{key, std::move(picture), frame};
            return baked_.picture.get();
        }
    // Pictures already held can be used without the source, but a new one cannot be made without
    // it.
    if (!sourcePicture) return nullptr;
    // The job gets its own copy of the pieces, because the span points at storage of the caller
    // that ends with the call.
    if (auto* ahead = context.Ahead()) {
        // Worked out ahead of the frames that draw it, and made elsewhere.
        if (ahead->bakes)
            ahead->bakes->push_back(
                BakeJob{key, sourcePicture, std::vector<QuadPiece>(pieces.begin(), pieces.end()), BakesOpaque(*sourcePicture, key, pieces)});
        // Callers take null as "draw the pieces directly".
        return nullptr;
    }
    auto picture = BakePicture(*sourcePicture, key, pieces, BakesOpaque(*sourcePicture, key, pieces));
    if (!picture) return nullptr;
    // Must come before the pointer is moved into the slot below.
    if (shared) shared->Keep(key, sourcePicture, picture);
    spare_ = std::move(baked_);
    baked_ = BakedPicture{key, std::move(picture), frame};
    return baked_.picture.get();
}

Texture* Sprite::Prepare(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size, std::vector<QuadPiece>& out) {
    const auto& source = atlas.GetTexture();
    const auto pixels = BakeSize(context, frame, size, true);
    // A frame drawn at its own pixel size needs no stretching and is drawn from the atlas. A 64 by
    // 64 frame shown at 96 by 96 is baked.
    if (pixels && (pixels->first != frame.width || pixels->second != frame.height)) {
        std::vector<QuadPiece> whole;
        BuildPieces(atlas, frame, size, whole);
        if (Texture* picture = Baked(context, {source.get(), frame.name, pixels->first, pixels->second, size, true}, source, whole)) {
            QuadPiece p;
            p.min = {0, 0};
            p.max = size;
            out.push_back(p);
            return picture;
        }
    }
    // Reached when the whole sprite cannot be baked, for example because it is too large; the part
    // on screen may still fit. If a size was found but no picture is ready, the plain pieces are
    // drawn instead.
    if (!pixels)
        if (Texture* window = PrepareVisibleWindow(context, atlas, frame, size, out)) return window;
    BuildPieces(atlas, frame, size, out);
    return source.get();
}

Texture* Sprite::PrepareVisibleWindow(RenderContext& context, const SpriteAtlas& atlas, const SpriteFrame& frame, Vec2 size,
                                      std::vector<QuadPiece>& out) {
    // Flips and clips act on the whole sprite's pieces after this, so those sprites are drawn as they are.
    if (!context.SoftwareRenderer() || flipX_ || flipY_ || clip_ || frame.width <= 0 || frame.height <= 0) return nullptr;
    const Vec2 pivot = pivot_ ? *pivot_ : frame.pivot;
    const Vec2 offset{-pivot.x * size.x, -pivot.y * size.y};
    // In the sprite's local space, pivot included; subtracting the offset below gives distances
    // from the sprite's lower left corner.
    const auto visible = context.VisiblePart(GetTransform(), {offset.x, offset.y, size.x, size.y});
    if (!visible) return nullptr;
    const float fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
    // Whole texels, outwards; texel rows count from the top, local y from the bottom.
    const int tx0 = std::max(0, static_cast<int>(std::floor((visible->x - offset.x) / size.x * fw)));
    // The limits keep the range inside the frame after rounding outwards. With 100 texels over a
    // width of 20, a visible stretch from 3.05 to 7.02 takes texels 15 up to, but not including,
    // 36.
    const int tx1 = std::min(frame.width, static_cast<int>(std::ceil((visible->XMax() - offset.x) / size.x * fw)));
    // Measured down from the sprite's top. With 50 rows over a height of 10, a visible part from 6
    // to 9 above the lower edge takes rows 5 up to 20.
    const int ty0 = std::max(0, static_cast<int>(std::floor((offset.y + size.y - visible->YMax()) / size.y * fh)));
    const int ty1 = std::min(frame.height, static_cast<int>(std::ceil((offset.y + size.y - visible->y) / size.y * fh)));
    if (tx1 <= tx0 || ty1 <= ty0) return nullptr;
    QuadPiece piece;
    // The quad is computed back from the whole texels, so it may reach slightly past the visible
    // part but stays in line with the unbaked sprite.
    piece.min = {static_cast<float>(tx0) / fw * size.x, size.y - static_cast<float>(ty1) / fh * size.y};
    piece.max = {static_cast<float>(tx1) / fw * size.x, size.y - static_cast<float>(ty0) / fh * size.y};
    const Vec2 scale = context.ScreenScaleOf(GetTransform());
    // One texel over the whole screen (a covering sheet) is one colour wherever it lands: only the screen's
    // part of it is baked, which stays the same size however the sheet moves.
    if (tx1 - tx0 == 1 && ty1 - ty0 == 1 && std::round(visible->width * scale.x) >= static_cast<float>(context.ScreenWidth()) &&
        std::round(visible->height * scale.y) >= static_cast<float>(context.ScreenHeight())) {
        piece.min = {visible->x - offset.x, visible->y - offset.y};
        piece.max = {visible->XMax() - offset.x, visible->YMax() - offset.y};
    }
    const float w = std::round((piece.max.x - piece.min.x) * scale.x), h = std::round((piece.max.y - piece.min.y) * scale.y);
    if (!(w >= 1 && h >= 1 && w <= kMaxBakedSide && h <= kMaxBakedSide)) return nullptr;
    // Allows four times the area that BakeSize accepts when its limit is on.
    if (static_cast<double>(w) * static_cast<double>(h) > 4.0 * static_cast<double>(kMaxBakedPixels)) return nullptr;

    const auto& source = atlas.GetTexture();
    const Vec2 windowSize{piece.max.x - piece.min.x, piece.max.y - piece.min.y};
    QuadPiece texels;
    // The picture starts at its own origin; where it lies on the sprite is kept in the separate
    // piece.
    texels.min = {0, 0};
    texels.max = windowSize;
    const float tw = static_cast<float>(source->Width()), th = static_cast<float>(source->Height());
    // The texel range is relative to the frame, so the frame's place in the atlas is added.
    texels.u0 = static_cast<float>(frame.x + tx0) / tw;
    texels.u1 = static_cast<float>(frame.x + tx1) / tw;
    texels.v0 = static_cast<float>(frame.y + ty0) / th;
    texels.v1 = static_cast<float>(frame.y + ty1) / th;
    // The texel window is part of the key, so another stretch of the same frame gets another
    // picture, while one that shows the same texels at the same size reuses it.
    BakeKey key{source.get(), frame.name, static_cast<int>(w), static_cast<int>(h), windowSize, true, tx0, ty0, tx1 - tx0, ty1 - ty0};
    Texture* picture = Baked(context, key, source, std::span<const QuadPiece>(&texels, 1));
    if (!picture) return nullptr;
    // Added only after success, because Prepare goes on to append the ordinary pieces to the same
    // list when this returns null.
    out.push_back(piece);
    return picture;
}

void Sprite::Render(RenderContext& context) {
    AdoptServices(context);
    // Held until the end of the draw, since the texture used below may belong to this atlas.
    auto atlas = Atlas();
    if (!atlas || !atlas->GetTexture() || atlas->GetTexture()->Empty()) return;
    const SpriteFrame* frame = atlas->Find(spriteName_);
    if (!frame) return;
    // Virtual, so a subclass with its own dimensions is laid out by those and not by the frame.
    const Vec2 size = Size();
    if (size.x <= 0 || size.y <= 0) return;
    pieces_.clear();
    Texture* texture = Prepare(context, *atlas, *frame, size, pieces_);
    if (!texture || texture->Empty()) return;
    const Vec2 pivot = pivot_ ? *pivot_ : frame->pivot;
    const Vec2 offset{-pivot.x * size.x, -pivot.y * size.y};
    for (auto& p : pieces_) {
        p.min = p.min + offset;
        p.max = p.max + offset;
    }
    if (clip_) {
        // The clip is given in shares of the sprite, not in units. On a width of 4 with a centred
        // pivot, x 0.25 and width 0.5 keep -1 to 1.
        const float x0 = offset.x + clip_->x * size.x, x1 = offset.x + clip_->XMax() * size.x;
        const float y0 = offset.y + clip_->y * size.y, y1 = offset.y + clip_->YMax() * size.y;
        std::erase_if(pieces_, [&](QuadPiece& p) { return !ClipPiece(p, x0, y0, x1, y1); });
    }
    // Flips mirror about the pivot.
    for (auto& p : pieces_) {
        if (flipX_) {
            p.min.x = -p.min.x;
            p.max.x = -p.max.x;
            // Negating turns 0 to 3 into 0 to -3, so the ends are exchanged to keep min below max,
            // and the texture corners with them to mirror the picture. The clip was applied
            // before, so it is mirrored along with the sprite.
            std::swap(p.min.x, p.max.x);
            std::swap(p.u0, p.u1);
        }
        if (flipY_) {
            p.min.y = -p.min.y;
            p.max.y = -p.max.y;
            std::swap(p.min.y, p.max.y);
            std::swap(p.v0, p.v1);
        }
    }
    context.DrawPieces(*texture, pieces_, GetTransform(), GetColor(), &Material());
}

}  // namespace platform
