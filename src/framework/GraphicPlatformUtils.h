#pragma once
#include <string>
#include <string_view>

#include "framework/GraphicPlatform.h"

namespace framework {

// Where the atlas data lives among the resources, and the atlas names per resolution.
class GraphicPlatformUtils {
public:
    static constexpr std::string_view ResourcesFolderPath = "Assets/Resources";
    static constexpr std::string_view GraphicPlatformsFolderName = "GraphicPlatforms";
    static constexpr std::string_view AtlasesDataFolderName = "AtlasesData";
    static constexpr std::string_view AtlasesHolderFileExtension = ".asset";
    static constexpr std::string_view AtlasesFileExtension = ".spriteatlas";

    // "Menu" or "Menu.x1" becomes "Menu.x2" for x2: a resolution suffix already there is replaced.
    [[nodiscard]] static std::string GetAtlasName(std::string_view atlasName, GraphicPlatform platform);
};

}  // namespace framework
