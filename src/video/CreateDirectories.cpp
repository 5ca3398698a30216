/*
 * Builds the full list of cache folders, then creates those that are missing over as many frames
 * as needed. Execute fills folders_ from fixed names and the catalogue's packs and seasons, and
 * CreateSlice walks it with cursor_, rescheduling itself until the end is reached. Completion is
 * signalled after the last folder has been tried, even if some could not be made.
 */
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

// A failed attempt also returns true, because it cost a disk operation and must count towards the
// frame's limit. The error left by is_directory for a missing folder does not matter:
// create_directories sets the code afresh.
bool CreateDirectories::Create(const std::filesystem::path& folder) const {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return false;
    std::filesystem::create_directories(folder, error);
    if (error && _debug) _debug->Log("Could not create " + folder.string() + ": " + error.message());
    return true;
}

void CreateDirectories::Execute() {
    // A slice still scheduled from an earlier run would otherwise continue on the list rebuilt
    // below and move its cursor.
    Steps().StopAll();
    folders_.clear();
    cursor_ = 0;
    // Without the data folder there is nowhere safe to create anything.
    if (_dataDir.empty()) {
        InvokeEvent();
        return;
    }
    const std::string_view sizes[] = {VodDirs::LowQualityPreviewDirName, VodDirs::NormalQualityPreviewDirName,
                                      VodDirs::HighQualityPreviewDirName};
    const auto games = _dataDir / std::string(VodDirs::GamesDirName);
    folders_.push_back(games);
    folders_.push_back(games / std::string(VodDirs::PreviewDirName));
    const auto previews = _dataDir / std::string(VodDirs::PreviewDirName);
    folders_.push_back(previews);
    for (auto size : sizes) folders_.push_back(previews / std::string(size));
    // Without a catalogue the list holds ten fixed folders. A pack with two seasons adds seven:
    // its own folder, and three for each season.
    if (_videoCfg) {
        for (const auto& pack : _videoCfg->Languages) {
            // Names are checked again here: the catalogue in memory need not come from the loader.
            auto packFolder = PathSegments::Join(_dataDir, {pack.FolderName()});
            // Skipping a pack skips its seasons too, as their paths are built on its folder. A
            // refused season name drops only that season.
            if (!packFolder) continue;
            folders_.push_back(*packFolder);
            for (const auto& season : pack.Seasons) {
                auto seasonFolder = PathSegments::Join(*packFolder, {season->DirName});
                if (!seasonFolder) continue;
                folders_.push_back(*seasonFolder);
                folders_.push_back(*seasonFolder / std::string(VodDirs::LowQualityVideoDirName));
                folders_.push_back(*seasonFolder / std::string(VodDirs::NormalQualityVideoDirName));
            }
        }
    }
    const auto crossPromo = _dataDir / std::string(VodDirs::CrossPromoDirName);
    folders_.push_back(crossPromo);
    for (auto size : sizes) folders_.push_back(crossPromo / std::string(size));
    CreateSlice();
}

void CreateDirectories::CreateSlice() {
    std::size_t created = 0;
    for (std::size_t checked = 0; cursor_ < folders_.size(); ++cursor_, ++checked) {
        // Tested before the folder at cursor_ is handled, so the next slice starts with that one
        // and none is skipped. With 60 folders all missing, the slices create 24, 24 and 12; with
        // 600 all present, they check 256, 256 and 88.
        if (checked == kChecksPerFrame || created == kCreatesPerFrame) {
            Steps().NextFrame([this] { CreateSlice(); }, "CreateSlice");
            return;
        }
        if (Create(folders_[cursor_])) ++created;
    }
    folders_.clear();
    InvokeEvent();
}

}  // namespace video
