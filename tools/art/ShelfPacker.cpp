/*
 * Packs frames at sheet widths rising in steps of 16 and keeps the layout with the least area. The
 * frames are sorted once as a list of indices, and each trial walks that list, relying on its
 * tallest-first order. Positions are stored under the original index, so the result lines up with
 * the caller's sizes.
 */
#include "ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace art {
namespace {

// `height` is fixed by the first cell placed, and `used` is the x where the next cell starts.
struct Shelf {
    int y = 0, height = 0, used = 0;
};

std::optional<PackedAtlas> PackAtWidth(const std::vector<FrameSize>& sizes, const std::vector<std::size_t>& order, int padding,
                                       int width, int maxSide) {
    PackedAtlas atlas;
    atlas.width = width;
    atlas.frames.resize(sizes.size());
    std::vector<Shelf> shelves;
    int bottom = 0;
    for (std::size_t index : order) {
        const int cellW = sizes[index].width + 2 * padding, cellH = sizes[index].height + 2 * padding;
        if (cellW > width) return std::nullopt;
        // The first shelf with room; frames come tallest first, so every open shelf is tall enough.
        Shelf* shelf = nullptr;
        for (Shelf& candidate : shelves) {
            if (candidate.used + cellW <= width && cellH <= candidate.height) {
                shelf = &candidate;
                break;
            }
        }
        if (!shelf) {
            shelves.push_back({bottom, cellH, 0});
            bottom += cellH;
            // Fetched after push_back, which may move the shelves in memory; the pointer isn't
            // kept beyond this frame.
            shelf = &shelves.back();
        }
        // With padding 2, a first frame 10 wide lands at x = 2 and uses 14, so its neighbour lands
        // at x = 16.
        atlas.frames[index] = {shelf->used + padding, shelf->y + padding};
        shelf->used += cellW;
    }
    atlas.height = bottom;
    if (atlas.height > maxSide) return std::nullopt;
    return atlas;
}

}  // namespace

std::optional<PackedAtlas> PackShelves(const std::vector<FrameSize>& sizes, int padding, int maxSide) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first; ties by width and then by position keep the layout the same on every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::optional<PackedAtlas> best;
    // A maxSide below 16 tries no width and gives none.
    for (int width = 16; width <= maxSide; width += 16) {
        auto packed = PackAtWidth(sizes, order, padding, width, maxSide);
        if (!packed) continue;
        const long area = static_cast<long>(packed->width) * packed->height;
        // Strictly less, so on equal areas the earlier, narrower sheet stays.
        if (!best || area < static_cast<long>(best->width) * best->height) best = std::move(packed);
    }
    return best;
}

}  // namespace art
