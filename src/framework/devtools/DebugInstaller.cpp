#include "framework/devtools/DebugInstaller.h"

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

template <class Module>
DebugPanel::ModuleMaker Always() {
    return [](platform::Container& c) -> std::shared_ptr<AbstractDebugModule> { return c.Instantiate<Module>(); };
}

// The corner button's own layer and camera, above the scenes' and the popups'.
constexpr int kActivationLayer = 29;
constexpr int kActivationCameraDepth = 9000;

class DebugActivationCorner final : public platform::Component {
public:
    void Inject(platform::Container& container) override { container_ = &container; }

protected:
    void Awake() override {
        auto& object = GetGameObject();
        object.SetLayer(kActivationLayer);
        auto& camera = object.AddComponent<platform::Camera>();
        camera.SetDesignResolution(1280, 720);
        camera.SetAutoScale(platform::AutoScale::FitHeight);
        camera.SetDepth(kActivationCameraDepth);
        camera.SetCullingMask(1u << kActivationLayer);
        object.GetTransform().SetLocalPosition({0, 0, -10});
        auto& button = object.CreateChild("DebugPanelActivationButton");
        button.SetLayer(kActivationLayer);
        // One world unit square: 100 design pixels.
        button.AddComponent<platform::Collider>(platform::Vec2{1, 1});
        button.AddComponent<platform::InterfaceItem>();
        if (container_) container_->InstantiateComponent<DebugPanelActivationButton>(button);
    }
    void LateUpdate() override {
        // Kept in the upper left corner of whatever the screen shows.
        const auto* camera = GetGameObject().GetComponent<platform::Camera>();
        auto* button = GetGameObject().Find("DebugPanelActivationButton");
        if (!camera || !button) return;
        const platform::Rect view = camera->ScreenExtents(GetWorld().GetScreen());
        button->GetTransform().SetLocalPosition({view.x + 0.5f, view.y + view.height - 0.5f, 0});
    }

private:
    platform::Container* container_ = nullptr;
};

}  // namespace

void DebugInstaller::RegisterTemplates(platform::World& world) {
    if (world.HasPrefab(DefaultTemplatePath)) return;
    world.RegisterPrefab(std::string(DefaultTemplatePath), [](platform::GameObject& root) {
        auto& panel = root.AddComponentDormant<DebugPanel>();
        panel.SetModuleMakers({&AppInfoDebugModule::Make, Always<AnalyticsDebugModule>(), &SettingsDebugModule::Make, Always<ScenesDebugModule>(),
                               Always<PopupsDebugModule>(), Always<CustomExampleModule>()});
    });
}

void DebugInstaller::Install(platform::Container& container, std::optional<std::string> panelTemplate) {
    if (!panelTemplate) RegisterTemplates(container.GetWorld());
    container.Bind<DebugFactory>().AsSingle();
    container.Bind<PopupsDefaultParams>().AsSingle();
    container.BindInterfacesAndSelfTo<DebugPanel>().FromComponentInNewPrefab(panelTemplate.value_or(std::string(DefaultTemplatePath)));
}

void DebugInstaller::PlaceActivationButton(platform::Container& container) {
    container.Bind<DebugActivationCorner>().FromNewComponentOnNewGameObject("DebugActivationCorner").NonLazy();
}

}  // namespace framework
