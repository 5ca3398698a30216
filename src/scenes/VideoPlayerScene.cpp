#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"

namespace scenes {

void RegisterVideoPlayerScene(platform::World& world) {
    world.RegisterScene("VideoPlayer", [](platform::Scene& scene) { scene.CreateRoot("VideoPlayer"); });
}

}  // namespace scenes
