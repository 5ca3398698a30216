#pragma once
// Puts frames on shelves: tallest first, each on the first shelf with room left, a new shelf when none has. Every frame keeps
// `padding` empty pixels on each side, so neighbours and the picture's edge stay `padding` away.

#include <optional>
#include <vector>

namespace art {

struct PackedFrame {
    int x = 0, y = 0;  // top-left of the frame itself, inside its padding
};

struct PackedAtlas {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;  // in the order of the sizes given
};

struct FrameSize {
    int width = 0, height = 0;
};

// The smallest layout (by area, then by width) no larger than maxSide on either side; none when the frames
// do not fit at all.
[[nodiscard]] std::optional<PackedAtlas> PackShelves(const std::vector<FrameSize>& sizes, int padding, int maxSide);

}  // namespace art
