/*
 * Registers the video library's six components with the container, config holders before managers,
 * all as NonLazy bindings on new game objects. VideoManager resolves VideoConfig while it is being
 * injected, so dropping that binding would leave it without its catalogue and like list.
 */
#include "video/VideoClassesInstaller.h"

#include "platform/Container.h"
#include "video/DownloadManager.h"
#include "video/GameConfig.h"
#include "video/PreviewDownloadManager.h"
#include "video/PreviewLodDownloadManager.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace video {

void VideoClassesInstaller::Install(platform::Container& container) {
    container.Bind<VideoConfig>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<GameConfig>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<VideoManager>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<PreviewLodDownloadManager>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<DownloadManager>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<PreviewDownloadManager>().FromNewComponentOnNewGameObject().NonLazy();
}

}  // namespace video
