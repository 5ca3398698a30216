#include "framework/LogoInitialization.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"

namespace scenes {

void RegisterLogoScene(platform::World& world) {
    world.RegisterScene("Logo", [](platform::Scene& scene) {
        std::vector<platform::Handle<framework::GameOperation>> steps;
        // The runner comes last, so every step exists and is awake when it starts the first one.
        auto& runner = scene.CreateRoot("LogoInitialization").AddComponentDormant<framework::LogoInitialization>();
        runner.SetOperations(std::move(steps));
    });
}

}  // namespace scenes
