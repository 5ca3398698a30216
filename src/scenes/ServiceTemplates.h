#pragma once

namespace platform {
class World;
}

namespace scenes {

// Templates of the project-wide services that are made as components ("Services/FileDownloader", ...).
inline constexpr const char* kFileDownloaderTemplate = "Services/FileDownloader";

void RegisterServiceTemplates(platform::World& world);

}  // namespace scenes
