#include "video/ServerSettings.h"

#include "platform/ResourceStore.h"

namespace video {

void ReadJson(const platform::json::Json& j, ServerSettings& s) {
    platform::json::Read(j, "contentServer", s.contentServer);
    platform::json::Read(j, "gamesServer", s.gamesServer);
    platform::json::Read(j, "maxConfigFileBytes", s.maxConfigFileBytes);
    if (s.maxConfigFileBytes == 0) s.maxConfigFileBytes = ServerSettings::kDefaultMaxConfigFileBytes;
}

void WriteJson(platform::json::Json& j, const ServerSettings& s) {
    platform::json::Write(j, "contentServer", s.contentServer);
    platform::json::Write(j, "gamesServer", s.gamesServer);
    platform::json::Write(j, "maxConfigFileBytes", s.maxConfigFileBytes);
}

ServerSettings ServerSettings::FromResources(const platform::ResourceStore& resources) {
    if (auto text = resources.LoadText(kResourcePath)) {
        if (auto settings = platform::json::FromText<ServerSettings>(*text)) return *settings;
    }
    return {};
}

}  // namespace video
