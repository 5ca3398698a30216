#pragma once
// Writes the sprite list that scene builders pick from (tools/art/SPRITES.md).

#include <filesystem>
#include <vector>

#include "SpriteCatalog.h"

namespace art {

[[nodiscard]] bool WriteSpriteDoc(const std::vector<AtlasDef>& atlases, const std::filesystem::path& file);

}  // namespace art
