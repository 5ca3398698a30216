/*
 * Answers file questions from listings kept for the object's lifetime. SizeOf turns an episode
 * into a path through VideoManager, lists that path's folder on first use, then looks the file
 * name up; Exists and IsComplete rest on it. Files added, grown or removed after a folder's first
 * listing are not noticed, so a later check needs a new object.
 */
#include "video/VideoFilesOnDisk.h"

#include <filesystem>
#include <functional>

#include "video/Series.h"
#include "video/VideoManager.h"

namespace video {

namespace fs = std::filesystem;

const VideoFilesOnDisk::Folder& VideoFilesOnDisk::Listing(const std::string& folder) {
    auto [it, added] = folders_.try_emplace(folder);
    if (!added) return it->second;
    std::error_code error;
    // The error-code forms keep a missing or unreadable folder from throwing; it simply gets an
    // empty listing, which is remembered too.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code entryError;
        if (!entry->is_regular_file(entryError)) continue;
        const auto size = entry->file_size(entryError);
        if (!entryError) it->second.emplace(entry->path().filename().string(), size);
    }
    return it->second;
}

std::size_t VideoFilesOnDisk::SeasonQualityHash::operator()(const std::pair<const Season*, std::string>& key) const {
    return std::hash<const Season*>{}(key.first) ^ (std::hash<std::string>{}(key.second) << 1);
}

std::optional<std::uint64_t> VideoFilesOnDisk::SizeOf(const Series& series) {
    // An episode's folder is its pack's, season's and quality's; its name is the last part of its path.
    std::pair<const Season*, std::string> folderKey{series.Season, std::string(series.QualityDir())};
    // Checked before the path is built, so for a season of 50 episodes with an empty folder only
    // the first pays for GenerateHddPath.
    if (auto known = emptyFolders_.find(folderKey); known != emptyFolders_.end() && known->second) return std::nullopt;
    const auto path = manager_.GenerateHddPath(series);
    if (!path) return std::nullopt;
    const fs::path file(*path);
    const auto& listing = Listing(file.parent_path().string());
    // The key is moved from here, so it must not be used below.
    emptyFolders_.insert_or_assign(std::move(folderKey), listing.empty());
    const auto it = listing.find(file.filename().string());
    if (it == listing.end()) return std::nullopt;
    return it->second;
}

bool VideoFilesOnDisk::IsComplete(const Series& series) {
    const auto size = SizeOf(series);
    return size && *size == series.ExpectedVideoSize();
}

}  // namespace video
