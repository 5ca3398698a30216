#include "framework/CloseAppButton.h"
#include "framework/SystemDialogDemo.h"
#include "framework/ui/PopupLocalizedText.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"

namespace scenes {

void RegisterSystemDialogDemoScene(platform::World& world) {
    world.RegisterScene("SystemDialogDemo", [](platform::Scene& scene) {
        ui::AddCamera(scene.CreateRoot("Camera"), 0, platform::Color::FromRgba32(0x7E, 0xCE, 0xF5));
        auto& page = scene.CreateRoot("Page");
        auto& demo = page.AddComponentDormant<framework::SystemDialogDemo>();
        scene.AddInstaller([&demo](platform::Container& c) { c.BindInstance(demo); });
        struct Row {
            const char* name;
            const char* text;
            int answers;
        };
        const Row rows[] = {{"OneAnswer", "Dialog with one\npossible answer", 1},
                            {"TwoAnswers", "Dialog with two\npossible answers", 2},
                            {"ThreeAnswers", "Dialog with three\npossible answers", 3},
                            {"LostInternet", "Lost internet\nnotice", 0}};
        float y = 240;
        for (const auto& row : rows) {
            auto& button = ui::AddButton<framework::SystemDialogDemoButton>(page, row.name, "ButtonBlue", {440, 120}, row.text, 30,
                                                                             row.answers);
            ui::Place(button.GetGameObject(), -300, y);
            y -= 160;
        }
        // The close-app question as the back key asks it; its label is the question's own "leave" answer.
        auto& closeApp = ui::AddButton<framework::CloseAppButton>(page, "CloseApp", "ButtonBlue", {440, 120}, " ", 30);
        ui::Place(closeApp.GetGameObject(), 300, 240);
        closeApp.GetGameObject().Child(0)->AddComponentDormant<framework::PopupLocalizedText>(framework::CloseAppButton::kYesKey, true);
    });
}

}  // namespace scenes
