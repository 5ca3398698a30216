#pragma once
// Which episode files are on disk and how big, read with one listing per folder instead of a look-up per
// episode, so checking every episode of a large pack stays cheap enough for one frame.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace video {

class Series;
class VideoManager;
struct Season;

class VideoFilesOnDisk {
public:
    explicit VideoFilesOnDisk(const VideoManager& manager) : manager_(manager) {}

    // The size of the episode's file; none when it is missing or not a regular file.
    [[nodiscard]] std::optional<std::uint64_t> SizeOf(const Series& series);
    [[nodiscard]] bool Exists(const Series& series) { return SizeOf(series).has_value(); }
    // Present and as long as the catalogue says.
    [[nodiscard]] bool IsComplete(const Series& series);

private:
    using Folder = std::unordered_map<std::string, std::uint64_t>;  // file name -> size
    const Folder& Listing(const std::string& folder);

    struct SeasonQualityHash {
        std::size_t operator()(const std::pair<const Season*, std::string>& key) const;
    };

    const VideoManager& manager_;
    std::unordered_map<std::string, Folder> folders_;
    // Each season's folder at a quality that holds no file: its episodes need no path of their own.
    std::unordered_map<std::pair<const Season*, std::string>, bool, SeasonQualityHash> emptyFolders_;
};

}  // namespace video
