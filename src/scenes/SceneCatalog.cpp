#include "scenes/SceneCatalog.h"

namespace scenes {

void RegisterAll(platform::World& world) {
    RegisterLogoScene(world);
    RegisterMainMenuScene(world);
    RegisterVideoPlayerScene(world);
}

}  // namespace scenes
