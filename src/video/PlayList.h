#pragma once
#include <memory>
#include <string>
#include <vector>

namespace video {

class Series;

// A list of episodes the menu shows; the episodes are the catalogue's own objects.
struct PlayList {
    std::string Name;
    int Id = 0;  // a SeasonId value
    std::vector<std::shared_ptr<video::Series>> Series;

    // Its name, id and episodes, line by line, to the development-only log (which keeps nothing in a build
    // of the app).
    void ToLog() const;
};

}  // namespace video
