/*
 * Loads the resource text, parses it as JSON, and returns a default-built value if either step
 * yields nothing.
 */
#include "video/ServerSettings.h"

#include "platform/ResourceStore.h"

namespace video {

ServerSettings ServerSettings::FromResources(const platform::ResourceStore& resources) {
    if (auto text = resources.LoadText(kResourcePath)) {
        if (auto settings = platform::json::FromText<ServerSettings>(*text)) return *settings;
    }
    return {};
}

}  // namespace video
