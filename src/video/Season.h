#pragma once
#include <memory>
#include <string>
#include <vector>

#include "video/Series.h"

namespace video {

// One season of a language pack. Episodes are shared with the menu's playlists, not copied.
struct Season {
    std::string Name;
    std::string DirName;  // folder under the pack's folder and segment of video addresses
    std::vector<std::shared_ptr<video::Series>> Series;
};

}  // namespace video
