#pragma once
// Reads the written atlases back and checks them: both data assets parse and name their picture, every
// frame lies inside its picture with its padding clear and its border inside the frame, no two frames
// overlap, the 2x set is the 1x set doubled, and no picture is larger than 2048 pixels.

#include <filesystem>
#include <string>
#include <vector>

namespace art {

[[nodiscard]] std::vector<std::string> CheckAtlases(const std::filesystem::path& root, const std::vector<std::string>& atlasNames);

}  // namespace art
