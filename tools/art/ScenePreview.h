#pragma once
// Mock screens put together from the sprites (the menu, a popup, the player), written only with
// --preview, to judge the art as a whole by eye.

#include <filesystem>
#include <vector>

#include "SpriteCatalog.h"

namespace art {

[[nodiscard]] bool WriteScenePreviews(const std::vector<AtlasDef>& atlases, const std::filesystem::path& folder);

}  // namespace art
