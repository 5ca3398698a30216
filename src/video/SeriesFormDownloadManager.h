#pragma once
// The menu's view of the download queue over the one DownloadManager of the project.
namespace platform {
class Container;
}

namespace video {

// Binds ISeriesDownloads in the menu scene's container when the project has a download queue.
void BindSeriesDownloads(platform::Container& container);

}  // namespace video
