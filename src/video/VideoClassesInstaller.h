#pragma once

namespace platform {
class Container;
}

namespace video {

// Binds the video library's single instances, in this order, each a new component on its own new object,
// created at container start: VideoConfig, GameConfig, VideoManager (then the preview and download
// managers, once they exist).
class VideoClassesInstaller {
public:
    static void Install(platform::Container& container);
};

}  // namespace video
