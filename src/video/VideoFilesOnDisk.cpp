#include "video/VideoFilesOnDisk.h"

#include <filesystem>

#include "video/Series.h"
#include "video/VideoManager.h"

namespace video {

namespace fs = std::filesystem;

const VideoFilesOnDisk::Folder& VideoFilesOnDisk::Listing(const std::string& folder) {
    auto [it, added] = folders_.try_emplace(folder);
    if (!added) return it->second;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code entryError;
        if (!entry->is_regular_file(entryError)) continue;
        const auto size = entry->file_size(entryError);
        if (!entryError) it->second.emplace(entry->path().filename().string(), size);
    }
    return it->second;
}

std::optional<std::uint64_t> VideoFilesOnDisk::SizeOf(const Series& series) {
    const auto path = manager_.GenerateHddPath(series);
    if (!path) return std::nullopt;
    const fs::path file(*path);
    const auto& listing = Listing(file.parent_path().string());
    const auto it = listing.find(file.filename().string());
    if (it == listing.end()) return std::nullopt;
    return it->second;
}

bool VideoFilesOnDisk::IsComplete(const Series& series) {
    const auto size = SizeOf(series);
    return size && *size == series.ExpectedVideoSize();
}

}  // namespace video
