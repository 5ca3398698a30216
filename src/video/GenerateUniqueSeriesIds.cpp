/*
 * Asks the video manager to number the series, then raises the operation's event, with or without
 * a manager.
 */
#include "video/GenerateUniqueSeriesIds.h"

#include "platform/Container.h"
#include "video/VideoManager.h"

namespace video {

void GenerateUniqueSeriesIds::Inject(platform::Container& container) { _videoManager = container.TryResolve<VideoManager>(); }

void GenerateUniqueSeriesIds::Execute() {
    if (_videoManager) _videoManager->GenerateUniqueSeriesIds();
    InvokeEvent();
}

}  // namespace video
