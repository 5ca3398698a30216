/*
 * Binds the debug panel with its helpers, and separately sets up a corner object that carries the
 * activation buttons. Install registers the default panel prefab if no other template is named,
 * then binds the panel to be created from that prefab. PlaceActivationButton binds the extra
 * button places, which the corner object picks up in Inject, turns into child objects in Awake and
 * keeps at the screen's upper corners in LateUpdate.
 */
#include "framework/devtools/DebugInstaller.h"

#include <memory>

#include "framework/devtools/AbstractDebugActivationButton.h"
#include "framework/devtools/AnalyticsDebugModule.h"
#include "framework/devtools/DebugFactory.h"
#include "framework/devtools/DebugModules.h"
#include "framework/devtools/DebugPanel.h"
#include "framework/devtools/PopupsDefaultParams.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/World.h"

namespace framework {
namespace {

// Wraps a module type in a maker that builds it through the container with no condition, for the
// types that have no Make of their own.
template <class Module>
DebugPanel::ModuleMaker Always() {
    return [](platform::Container& c) -> std::shared_ptr<AbstractDebugModule> { return c.Instantiate<Module>(); };
}

// The corner button's own layer and camera, above the scenes' and the popups'.
constexpr int kActivationLayer = 29;
constexpr int kActivationCameraDepth = 9000;

class DebugActivationCorner final : public platform::Component {
public:
    // Awake reads both members, so injection has to come first. The places are optional because
    // they are bound only when there are extra buttons.
    void Inject(platform::Container& container) override {
        container_ = &container;
        if (auto* places = container.TryResolve<DebugActivationButtonPlaces>()) more_ = places->places;
    }

protected:
    void Awake() override {
        auto& object = GetGameObject();
        object.SetLayer(kActivationLayer);
        auto& camera = object.AddComponent<platform::Camera>();
        camera.SetDesignResolution(1280, 720);
        camera.SetAutoScale(platform::AutoScale::FitHeight);
        camera.SetDepth(kActivationCameraDepth);
        // The mask has just the bit of layer 29 set, so this camera draws nothing but objects on
        // the buttons' layer.
        camera.SetCullingMask(1u << kActivationLayer);
        object.GetTransform().SetLocalPosition({0, 0, -10});
        buttons_.push_back({&AddButton("DebugPanelActivationButton"), false});
        // With no container the button object still exists, but has no activation component.
        if (container_) container_->InstantiateComponent<DebugPanelActivationButton>(*buttons_.back().object);
        for (const auto& place : more_) {
            buttons_.push_back({&AddButton(place.name), place.upperRight});
            if (container_ && place.make) place.make(*container_, *buttons_.back().object);
        }
    }
    void LateUpdate() override {
        // Kept in their corners of whatever the screen shows.
        const auto* camera = GetGameObject().GetComponent<platform::Camera>();
        // Awake adds the camera; without one there is no view to place the buttons in.
        if (!camera) return;
        const platform::Rect view = camera->ScreenExtents(GetWorld().GetScreen());
        for (const auto& button : buttons_) {
            // Half a unit in from the edge puts a one-unit button flush with it. For a view with x
            // -6.4 and width 12.8, a left button is centred at -5.9 and a right one at 5.9.
            const float x = button.upperRight ? view.x + view.width - 0.5f : view.x + 0.5f;
            button.object->GetTransform().SetLocalPosition({x, view.y + view.height - 0.5f, 0});
        }
    }

private:
    // Does not own its object, which is a child of the corner's object.
    struct PlacedButton {
        platform::GameObject* object = nullptr;
        bool upperRight = false;
    };

    platform::GameObject& AddButton(const std::string& name) {
        auto& button = GetGameObject().CreateChild(name);
        button.SetLayer(kActivationLayer);
        // One world unit square: 100 design pixels.
        button.AddComponent<platform::Collider>(platform::Vec2{1, 1});
        button.AddComponent<platform::InterfaceItem>();
        return button;
    }

    platform::Container* container_ = nullptr;
    std::vector<DebugActivationButtonPlace> more_;
    std::vector<PlacedButton> buttons_;
};

}  // namespace

void DebugInstaller::RegisterTemplates(platform::World& world) {
    // A prefab already registered under this path is kept, so repeated installs are harmless to
    // it.
    if (world.HasPrefab(DefaultTemplatePath)) return;
    world.RegisterPrefab(std::string(DefaultTemplatePath), [](platform::GameObject& root) {
        auto& panel = root.AddComponentDormant<DebugPanel>();
        panel.SetModuleMakers({&AppInfoDebugModule::Make, Always<AnalyticsDebugModule>(), &SettingsDebugModule::Make, Always<ScenesDebugModule>(),
                               Always<PopupsDebugModule>(), Always<CustomExampleModule>()});
    });
}

void DebugInstaller::Install(platform::Container& container, std::optional<std::string> panelTemplate) {
    // A template named by the caller is not registered here; it has to be available under that
    // name by the time the panel is created.
    if (!panelTemplate) RegisterTemplates(container.GetWorld());
    container.Bind<DebugFactory>().AsSingle();
    container.Bind<PopupsDefaultParams>().AsSingle();
    container.BindInterfacesAndSelfTo<DebugPanel>().FromComponentInNewPrefab(panelTemplate.value_or(std::string(DefaultTemplatePath)));
}

void DebugInstaller::PlaceActivationButton(platform::Container& container, std::vector<DebugActivationButtonPlace> more) {
    if (!more.empty())
        container.Bind<DebugActivationButtonPlaces>().To<DebugActivationButtonPlaces>().FromInstance(std::make_shared<DebugActivationButtonPlaces>(DebugActivationButtonPlaces{std::move(more)}));
    // The corner's type is local to this file, so no other code can ask for it; NonLazy has it
    // created without a request.
    container.Bind<DebugActivationCorner>().FromNewComponentOnNewGameObject("DebugActivationCorner").NonLazy();
}

}  // namespace framework
