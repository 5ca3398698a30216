#pragma once
// Screenshots of the current frame as PNG files, and the comparison of two pictures that screenshot tests
// use.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Texture.h"

namespace platform {

class Window;

struct ImageDifference {
    bool sameSize = false;
    // Mean of |a - b| over every colour and alpha channel of every pixel, 0 to 255.
    double meanAbsoluteDifference = 0;
    // Share of pixels with some channel more than the tolerance apart, 0 to 1.
    double differingPixelFraction = 0;
    int maxChannelDifference = 0;
};

class Screenshot {
public:
    // Reads the frame drawn so far (call before presenting it) and writes it as a PNG.
    [[nodiscard]] static bool Save(const Window& window, const std::filesystem::path& file, std::string* error = nullptr);
    [[nodiscard]] static ImageDifference Compare(const Texture& a, const Texture& b, int channelTolerance = 0);
    // Black where the two agree, brighter where they differ (for looking at a failed comparison).
    [[nodiscard]] static std::shared_ptr<Texture> DifferenceImage(const Texture& a, const Texture& b);
};

}  // namespace platform
