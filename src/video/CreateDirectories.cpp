#include "video/CreateDirectories.h"

#include <system_error>

#include "framework/IDebugService.h"
#include "platform/AppPaths.h"
#include "platform/Container.h"
#include "video/PathSegments.h"
#include "video/VideoConfig.h"
#include "video/VodDirs.h"

namespace video {

void CreateDirectories::Inject(platform::Container& container) {
    _videoCfg = container.TryResolve<VideoConfig>();
    _debug = container.TryResolve<framework::IDebugService>();
    if (auto* paths = container.TryResolve<platform::AppPaths>()) _dataDir = paths->dataDir;
}

void CreateDirectories::Create(const std::filesystem::path& folder) const {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return;
    std::filesystem::create_directories(folder, error);
    if (error && _debug) _debug->Log("Could not create " + folder.string() + ": " + error.message());
}

void CreateDirectories::Execute() {
    // Without the data folder there is nowhere safe to create anything.
    if (_dataDir.empty()) {
        InvokeEvent();
        return;
    }
    const std::string_view sizes[] = {VodDirs::LowQualityPreviewDirName, VodDirs::NormalQualityPreviewDirName,
                                      VodDirs::HighQualityPreviewDirName};
    const auto games = _dataDir / std::string(VodDirs::GamesDirName);
    Create(games);
    Create(games / std::string(VodDirs::PreviewDirName));
    const auto previews = _dataDir / std::string(VodDirs::PreviewDirName);
    Create(previews);
    for (auto size : sizes) Create(previews / std::string(size));
    if (_videoCfg) {
        for (const auto& pack : _videoCfg->Languages) {
            // Names are checked again here: the catalogue in memory need not come from the loader.
            auto packFolder = PathSegments::Join(_dataDir, {pack.FolderName()});
            if (!packFolder) continue;
            Create(*packFolder);
            for (const auto& season : pack.Seasons) {
                auto seasonFolder = PathSegments::Join(*packFolder, {season->DirName});
                if (!seasonFolder) continue;
                Create(*seasonFolder);
                Create(*seasonFolder / std::string(VodDirs::LowQualityVideoDirName));
                Create(*seasonFolder / std::string(VodDirs::NormalQualityVideoDirName));
            }
        }
    }
    const auto crossPromo = _dataDir / std::string(VodDirs::CrossPromoDirName);
    Create(crossPromo);
    for (auto size : sizes) Create(crossPromo / std::string(size));
    InvokeEvent();
}

}  // namespace video
