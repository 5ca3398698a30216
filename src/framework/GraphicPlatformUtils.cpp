/*
 * Works on the text alone and does not check that the named atlas exists.
 */
#include "framework/GraphicPlatformUtils.h"

namespace framework {

std::string GraphicPlatformUtils::GetAtlasName(std::string_view atlasName, GraphicPlatform platform) {
    for (GraphicPlatform member : platform::EnumValues<GraphicPlatform>()) {
        const std::string suffix = "." + platform::EnumToString(member);
        if (atlasName.size() >= suffix.size() && atlasName.substr(atlasName.size() - suffix.size()) == suffix) {
            atlasName.remove_suffix(suffix.size());
            // Stops after one suffix: "Menu.x2.x1" for x2 loses ".x1" and becomes "Menu.x2.x2".
            break;
        }
    }
    return std::string(atlasName) + "." + platform::EnumToString(platform);
}

}  // namespace framework
