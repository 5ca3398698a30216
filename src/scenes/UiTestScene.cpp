// A developer page with one of each basic piece (a picture, a sliced panel, labels in three scripts and a
// button), which the end-to-end tests look at and tap.

#include "framework/IDebugService.h"
#include "framework/StringExtensions.h"
#include "framework/ui/AbstractButton.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"

namespace scenes {
namespace {

// Logs a running count of taps, so a test can tell a second tap from the first.
class UiTestButton : public framework::AbstractButton {
public:
    void Inject(platform::Container& container) override {
        // The base class resolves its own needs first; debug_ stays null until the line after this
        // has run, so a tap must not arrive before injection.
        AbstractButton::Inject(container);
        debug_ = &container.Resolve<framework::IDebugService>();
    }

protected:
    // The count is raised before it is printed, so the first tap logs 1.
    void ButtonAction() override { debug_->Log("UiTest: button clicked " + std::to_string(++clicks_)); }

private:
    framework::IDebugService* debug_ = nullptr;
    int clicks_ = 0;
};

}  // namespace

void RegisterUiTestScene(platform::World& world) {
    world.RegisterScene("UiTest", [](platform::Scene& scene) {
        ui::AddCamera(scene.CreateRoot("Camera"), 0, platform::Color::FromRgba32(0x7E, 0xCE, 0xF5));
        auto& page = scene.CreateRoot("Page");

        auto& sun = page.CreateChild("Sun");
        sun.AddComponentDormant<platform::Sprite>("Logo", "LogoSun");
        ui::Place(sun, -430, 150);

        auto& panel = page.CreateChild("Panel");
        panel.AddComponentDormant<platform::SlicedSprite>("Popups", "PopupPanel", platform::Vec2{640, 420});
        ui::Place(panel, 180, 40);

        struct Line {
            const char* name;
            std::string text;
            bool rightToLeft;
            // Height in pixels relative to the panel's centre, since the labels are its children:
            // 130 becomes 1.3 units.
            float y;
        };
        const Line lines[] = {{"English", "Hello, friends!", false, 130},
                              {"Russian", "Привет, друзья!", false, 40},
                              {"Arabic", "مرحبا يا أصدقاء", true, -50}};
        for (const auto& line : lines) {
            auto& object = panel.CreateChild(line.name);
            ui::Place(object, 0, line.y);
            // Sets the same x and y again but with z = -0.1, because Place leaves z at 0, level
            // with the panel behind the text.
            object.GetTransform().SetLocalPosition({0, line.y / ui::kUnit, -0.1f});
            // Arabic needs both steps: the string is converted before it reaches the label, and
            // the label is then told its direction.
            auto& label = ui::AddLabel(object, line.rightToLeft ? framework::StringExtensions::FixArabicString(line.text) : line.text,
                                       48, {560, 80}, platform::Color::FromRgba32(0x1E, 0x4E, 0x8C));
            label.SetRightToLeft(line.rightToLeft);
        }

        auto& button = ui::AddButton<UiTestButton>(page, "Button", "ButtonGreen", {320, 120}, "Tap me!", 40);
        // The button hangs on the page, not the panel. Its upper edge at -200 pixels stays 30
        // below the panel's lower edge at 40 - 210 = -170.
        ui::Place(button.GetGameObject(), 180, -260);
    });
}

}  // namespace scenes
