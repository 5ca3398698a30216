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
        struct Row {
            const char* name;
            const char* text;
            int answers;
            framework::SystemDialogDemo::ScreenPlace place;
        };
        using Demo = framework::SystemDialogDemo;
        // The three dialogs' buttons where the page puts them; the lost-internet notice below them.
        const Row rows[] = {{"OneAnswer", "Dialog with one\npossible answer", 1, Demo::kAnswerButtons[0]},
                            {"TwoAnswers", "Dialog with two\npossible answers", 2, Demo::kAnswerButtons[1]},
                            {"ThreeAnswers", "Dialog with three\npossible answers", 3, Demo::kAnswerButtons[2]},
                            {"LostInternet", "Lost internet\nnotice", 0, {0.1f, 0.575f, 0.35f, 0.15f}}};
        std::vector<std::pair<platform::GameObject*, Demo::ScreenPlace>> layout;
        for (const auto& row : rows) {
            auto& button = ui::AddButton<framework::SystemDialogDemoButton>(page, row.name, "ButtonBlue", {440, 120}, row.text, 30,
                                                                             row.answers);
            layout.emplace_back(&button.GetGameObject(), row.place);
        }
        // The close-app question as the back key asks it; its label is the question's own "leave" answer.
        auto& closeApp = ui::AddButton<framework::CloseAppButton>(page, "CloseApp", "ButtonBlue", {440, 120}, " ", 30);
        layout.emplace_back(&closeApp.GetGameObject(), Demo::ScreenPlace{0.55f, 0.05f, 0.35f, 0.15f});
        closeApp.GetGameObject().Child(0)->AddComponentDormant<framework::PopupLocalizedText>(framework::CloseAppButton::kYesKey, true);
        demo.SetLayout(&camera, std::move(layout));
    });
}

}  // namespace scenes
