#pragma once
// Draws an atlas at one scale and writes its picture and its data asset under the resource root:
//   GraphicPlatforms/Atlases/<Name>.x<scale>.png and GraphicPlatforms/AtlasesData/<Name>.x<scale>.json

#include <filesystem>
#include <string>

#include "ShelfPacker.h"
#include "SpriteCatalog.h"

namespace art {

inline constexpr int kFramePadding = 2;     // design pixels around every frame
inline constexpr int kMaxAtlasSide = 1024;  // design pixels, so 2048 at 2x
inline constexpr int kBasePixelsPerUnit = 100;

[[nodiscard]] std::string AtlasAssetName(const std::string& atlas, int scale);  // "Common.x2"
[[nodiscard]] std::filesystem::path AtlasPicturePath(const std::filesystem::path& root, const std::string& atlas, int scale);
[[nodiscard]] std::filesystem::path AtlasDataPath(const std::filesystem::path& root, const std::string& atlas, int scale);

struct WriteResult {
    bool ok = false;
    std::string error;
};

[[nodiscard]] WriteResult WriteAtlas(const AtlasDef& atlas, const PackedAtlas& layout, const std::filesystem::path& root, int scale,
                                     const std::filesystem::path& previewDir = {});

}  // namespace art
