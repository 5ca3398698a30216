/*
 * Stretches pieces of a source picture into a new texture of a set pixel size and lets later
 * callers find the result by its key. BakesOpaque and BakePicture place pieces through the same
 * StretchOf, so the answer about opacity speaks of the very rectangles that get drawn. The map
 * refers to sources and pictures weakly and keeps none of them alive; only held_ owns pictures,
 * until a taking Find or a Release drops them. Find does not bake on a miss: the caller bakes and
 * passes the result to Keep.
 */
#include "platform/BakedPictures.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Texture.h"

namespace platform {
namespace {

// At this many entries Keep starts sweeping out dead ones. It is no cap: live entries stay, and
// the map may grow past it.
constexpr std::size_t kPruneAbove = 256;

// The running seed feeds into each step, so the order of the mixed values matters and swapped
// width and height do not simply cancel out.
void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Where a piece's texels land in the baked picture; false when either rectangle is empty.
bool StretchOf(const QuadPiece& p, const Texture& source, const BakeKey& key, SDL_Rect& from, SDL_Rect& to) {
    const float tw = static_cast<float>(source.Width()), th = static_cast<float>(source.Height());
    const float kx = static_cast<float>(key.width) / key.size.x, ky = static_cast<float>(key.height) / key.size.y;
    // Edges are rounded, not widths, so neighbouring pieces that share an edge meet on the same
    // pixel. With edges at 0, 3.4 and 6.8 the widths come out as 3 and 4 and end at 7; rounding
    // each width of 3.4 would end at 6.
    from = {static_cast<int>(std::lround(p.u0 * tw)), static_cast<int>(std::lround(p.v0 * th)), 0, 0};
    from.w = static_cast<int>(std::lround(p.u1 * tw)) - from.x;
    from.h = static_cast<int>(std::lround(p.v1 * th)) - from.y;
    // Piece coordinates grow upwards and picture rows downwards, so the piece's max.y becomes its
    // top row.
    to = {static_cast<int>(std::lround(p.min.x * kx)), static_cast<int>(std::lround((key.size.y - p.max.y) * ky)), 0, 0};
    to.w = static_cast<int>(std::lround(p.max.x * kx)) - to.x;
    to.h = static_cast<int>(std::lround((key.size.y - p.min.y) * ky)) - to.y;
    return from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0;
}

}  // namespace

bool BakesOpaque(Texture& source, const BakeKey& key, std::span<const QuadPiece> pieces) {
    // A linear stretch of opaque texels is opaque: each pixel's alpha is a weighted mean of 255s.
    SDL_Rect from{}, to{};
    if (pieces.size() != 1 || source.Empty() || !StretchOf(pieces.front(), source, key, from, to)) return false;
    // The stretch must reach all four edges, or pixels of the blank picture would show beside it.
    // In a picture 100 wide, a piece from 0 to 99 fails.
    if (to.x > 0 || to.y > 0 || to.x + to.w < key.width || to.y + to.h < key.height) return false;
    return source.IsOpaque(from.x, from.y, from.w, from.h);
}

std::shared_ptr<Texture> BakePicture(const Texture& source, const BakeKey& key, std::span<const QuadPiece> pieces, bool opaque) {
    if (source.Empty()) return nullptr;
    auto picture = Texture::Blank(key.width, key.height);
    if (!picture) return nullptr;
    // Set while the picture is one fill of one texel over all of it.
    std::optional<std::uint32_t> plain;
    for (const QuadPiece& p : pieces) {
        SDL_Rect from{}, to{};
        if (!StretchOf(p, source, key, from, to)) continue;
        // One texel stretched is its colour everywhere (a plain sheet): filled, not interpolated pixel by pixel.
        if (from.w == 1 && from.h == 1) {
            const SDL_Surface* pixels = source.Surface();
            // The pitch counts bytes and may include padding, so the row is found through a byte
            // pointer before it is read as 32-bit texels.
            const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(from.y) * pixels->pitch;
            const std::uint32_t texel = reinterpret_cast<const std::uint32_t*>(row)[from.x];
            // The raw texel value is written without conversion, which relies on source and
            // picture sharing one 32-bit pixel format.
            SDL_FillRect(picture->Surface(), &to, texel);
            // With several pieces another one could paint over the fill, so only a lone piece
            // covering everything counts as plain.
            if (pieces.size() == 1 && to.x <= 0 && to.y <= 0 && to.x + to.w >= key.width && to.y + to.h >= key.height) plain = texel;
            continue;
        }
        SDL_SoftStretchLinear(source.Surface(), &from, picture->Surface(), &to);
    }
    picture->Invalidate();
    if (plain) picture->MarkPlain(*plain);
    if (opaque) picture->MarkOpaque();
    return picture;
}

std::size_t BakedPictures::KeyHash::operator()(const BakeKey& key) const {
    // Whatever is mixed in must be equal for keys that compare equal, or the map would miss an
    // entry it has.
    std::size_t seed = std::hash<const void*>{}(key.source);
    Mix(seed, std::hash<std::string>{}(key.frame));
    for (int v : {key.width, key.height, key.windowX, key.windowY, key.windowW, key.windowH}) Mix(seed, std::hash<int>{}(v));
    // Plus zero, so -0 and 0 (equal keys) hash alike.
    Mix(seed, std::bit_cast<std::uint32_t>(key.size.x + 0.0f));
    Mix(seed, std::bit_cast<std::uint32_t>(key.size.y + 0.0f));
    Mix(seed, key.fillCenter ? 1 : 0);
    return seed;
}

std::shared_ptr<Texture> BakedPictures::Find(const BakeKey& key, const std::shared_ptr<Texture>& source, Finding finding) {
    auto it = entries_.find(key);
    if (!source || it == entries_.end() || it->second.source.lock() != source) return nullptr;
    auto picture = it->second.picture.lock();
    // `picture` already owns a reference here, so dropping the held one cannot free the texture
    // before it is returned.
    if (picture && finding == Finding::Take && !held_.empty()) std::erase_if(held_, [&](const Held& held) { return held.picture == picture; });
    return picture;
}

void BakedPictures::Keep(const BakeKey& key, const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& picture) {
    // Once the map is this large the sweep walks all of it on each Keep, even when nothing has
    // expired.
    if (entries_.size() >= kPruneAbove)
        std::erase_if(entries_, [](const auto& entry) { return entry.second.picture.expired() || entry.second.source.expired(); });
    // Replaces an older entry under the same key, such as one whose source was freed and its
    // address used again.
    entries_[key] = Entry{source, picture};
}

void BakedPictures::Hold(std::shared_ptr<Texture> picture, std::uint64_t untilFrame) {
    if (picture) held_.push_back(Held{std::move(picture), untilFrame});
}

void BakedPictures::Release(std::uint64_t frame) {
    // The comparison is strict: a picture held until frame 10 survives Release(10) and goes at
    // Release(11).
    std::erase_if(held_, [frame](const Held& held) { return held.untilFrame < frame; });
}

std::size_t BakedPictures::Count() const {
    std::size_t live = 0;
    // Expired entries can linger until Keep sweeps them, so the map's size would count too many.
    for (const auto& [key, entry] : entries_)
        if (!entry.picture.expired() && !entry.source.expired()) ++live;
    return live;
}

}  // namespace platform
