#include "framework/BackButtonInstaller.h"
#include "framework/LevelChangerButton.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"

namespace scenes {

// The player's screen: for now only the way back to the menu, by its button or the back key.
void RegisterVideoPlayerScene(platform::World& world) {
    world.RegisterScene("VideoPlayer", [](platform::Scene& scene) {
        ui::AddCamera(scene.CreateRoot("Camera"), 0, platform::Color::FromRgba32(0x20, 0x2A, 0x44));
        auto& root = scene.CreateRoot("VideoPlayer");
        auto& back = ui::AddButton<framework::LevelChangerButton>(root, "BackButton", "ButtonBlue", {240, 110}, "", 36,
                                                                 framework::LevelId::MainMenu, false);
        auto& icon = back.GetGameObject().CreateChild("Icon");
        icon.AddComponentDormant<platform::Sprite>("Icons", "IconBack");
        icon.GetTransform().SetLocalPosition({0, 0.03f, -0.1f});
        ui::Place(back.GetGameObject(), -500, 265);
        auto* item = back.GetGameObject().GetComponent<platform::InterfaceItem>();
        scene.AddInstaller([item](platform::Container& c) { framework::BackButtonInstaller(item, nullptr).InstallBindings(c); });
    });
}

}  // namespace scenes
