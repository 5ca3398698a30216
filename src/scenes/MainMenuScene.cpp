#include "framework/MenuEntryOperations.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"

namespace scenes {

void RegisterMainMenuScene(platform::World& world) {
    world.RegisterScene("MainMenu", [](platform::Scene& scene) {
        std::vector<platform::Handle<framework::GameOperation>> steps;
        auto& runner = scene.CreateRoot("MenuEntryOperations").AddComponentDormant<framework::MenuEntryOperations>();
        runner.SetOperations(std::move(steps));
    });
}

}  // namespace scenes
