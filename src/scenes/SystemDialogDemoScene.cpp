#include "framework/CloseAppButton.h"
#include "framework/SystemDialogDemo.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"

namespace scenes {

void RegisterSystemDialogDemoScene(platform::World& world) {
    world.RegisterScene("SystemDialogDemo", [](platform::Scene& scene) {
        auto& camera = ui::AddCamera(scene.CreateRoot("Camera"), 0, platform::Color::FromRgba32(0x7E, 0xCE, 0xF5));
        auto& page = scene.CreateRoot("Page");
        auto& demo = page.AddComponentDormant<framework::SystemDialogDemo>();
        scene.AddInstaller([&demo](platform::Container& c) { c.BindInstance(demo); });
        // The dialogs' buttons are the page's GUI pass; the close-app button is a scene button beside them.
        using Demo = framework::SystemDialogDemo;
        std::vector<std::pair<platform::GameObject*, Demo::ScreenPlace>> layout;
        // The close-app question as the back key asks it; its label is the question's own "leave" answer.
        auto& closeApp = ui::AddButton<framework::CloseAppButton>(page, "CloseApp", "ButtonBlue", {440, 120}, " ", 30);
        layout.emplace_back(&closeApp.GetGameObject(), Demo::ScreenPlace{0.55f, 0.05f, 0.35f, 0.15f});
        closeApp.GetGameObject().Child(0)->AddComponentDormant<framework::PopupLocalizedText>(framework::CloseAppButton::kYesKey, true);
        demo.SetLayout(&camera, std::move(layout));
    });
}

}  // namespace scenes
