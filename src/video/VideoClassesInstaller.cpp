#include "video/VideoClassesInstaller.h"

#include "platform/Container.h"
#include "video/GameConfig.h"
#include "video/VideoConfig.h"
#include "video/VideoManager.h"

namespace video {

void VideoClassesInstaller::Install(platform::Container& container) {
    container.Bind<VideoConfig>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<GameConfig>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<VideoManager>().FromNewComponentOnNewGameObject().NonLazy();
}

}  // namespace video
