// The logo scene: a covering screen from the first frame, then the sky over the hills with the app's mark
// popping in and the first-launch windows a first start needs. Its steps download and load the
// configuration files, fade the covering screen out, run the windows and load the small previews; the
// menu follows at 10 s, or at the first whole second after the steps are done.

#include <cstdint>
#include <vector>

#include "framework/AtlasReadAhead.h"
#include "framework/BackButtonInstaller.h"
#include "framework/CloseAppButton.h"
#include "framework/LogoInitialization.h"
#include "framework/PictureReadAhead.h"
#include "framework/SoundReadAhead.h"
#include "framework/ui/logo/LogoController.h"
#include "framework/ui/logo/LogoOperation.h"
#include "framework/ui/logo/UnFadeLoadScreen.h"
#include "framework/ui/logo/WindowLogoAnimation.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/InterfaceItem.h"
#include "platform/World.h"
#include "scenes/LogoSceneParts.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuilders.h"
#include "video/CreateDirectories.h"
#include "video/DownloadConfig.h"
#include "video/DownloadCrossPromo.h"
#include "video/DownloadGamesCfg.h"
#include "video/GenerateUniqueSeriesIds.h"
#include "video/LoadConfig.h"
#include "video/LoadGamesConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/PreviewLodDownloadManager.h"

namespace scenes {

namespace {

// How long the logo plays: with the steps before it, about until the menu comes at 10 s.
constexpr double kLogoDelay = 6.0;
// Once the logo's own animation is over and its frames are light, well before the menu can come.
constexpr double kMenuPicturesAt = framework::LogoInitialization::kFirstCheckSeconds - 2.0;
constexpr std::uint64_t kMenuPicturesHeldFrames = 3600;

using Steps = std::vector<platform::Handle<framework::GameOperation>>;

template <class Step>
void AddStep(platform::Scene& scene, Steps& steps, std::string name) {
    auto& step = scene.CreateRoot(std::move(name)).AddComponentDormant<Step>();
    steps.push_back(platform::Component::MakeHandle<framework::GameOperation>(step));
}

void Add(Steps& steps, framework::GameOperation& step) { steps.push_back(platform::Component::MakeHandle<framework::GameOperation>(step)); }

}  // namespace

void RegisterLogoScene(platform::World& world) {
    world.RegisterPrefab(std::string(kAgeKeypadWindowTemplate), [](platform::GameObject& root) { logo::BuildKeypadAgeWindow(root); });
    world.RegisterScene("Logo", [](platform::Scene& scene) {
        // The logo's own atlases, read while the scene is made, and the menu's, read and uploaded while the
        // logo plays.
        auto& readAhead = scene.CreateRoot("AtlasReadAhead");
        readAhead.AddComponentDormant<framework::AtlasReadAhead>().SetAtlases({"Logo", "Background", "Common"});
        readAhead.AddComponentDormant<framework::AtlasReadAhead>().SetAtlases({"Popups", "Menu", "Icons"}, 1.0, 2.0);
        // The menu's sky, hills and window panel stretched to the screen ahead, so its first frame only copies
        // them; kept a minute for the menu (first-launch windows may hold the logo longer).
        readAhead.AddComponentDormant<framework::PictureReadAhead>().SetUp(
            kMenuPicturesAt,
            [](platform::GameObject& root) -> platform::Camera& {
                auto& camera = AddMenuCamera(root.CreateChild("Camera"));
                BuildMenuBackground(root.CreateChild("Background"));
                AddWindowPanel(root.CreateChild("Window"));
                return camera;
            },
            kMenuPicturesHeldFrames);
        // The menu's own clips too, in the quiet frames after the logo has played and before the menu can come,
        // so the frame that makes the menu decodes none.
        readAhead.AddComponentDormant<framework::SoundReadAhead>().SetScene(framework::LevelId::MainMenu,
                                                                             framework::LogoInitialization::kFirstCheckSeconds - 0.5);
        auto& camera = ui::AddCamera(scene.CreateRoot("Camera"), 0, platform::Color::FromRgba32(0x7E, 0xCE, 0xF5));
        camera.SetAutoScale(platform::AutoScale::FitVisible);

        logo::BuildBackdrop(scene);
        const auto parts = logo::BuildLogo(scene, kLogoDelay);
        auto& windows = scene.CreateRoot("Windows");
        auto& logoWindow = windows.CreateChild("LogoAnimation").AddComponentDormant<framework::WindowLogoAnimation>();
        logoWindow.Setup(parts.animator, parts.circle, kLogoDelay);
        auto& terms = logo::BuildTermsWindow(windows);
        auto& consent = logo::BuildConsentWindow(windows);
        auto& age = logo::BuildTypedAgeWindow(windows);
        auto& controller = scene.CreateRoot("LogoController").AddComponentDormant<framework::LogoController>();
        controller.SetWindows({&logoWindow, &terms, &consent, &age});
        auto& cover = logo::BuildCover(scene);

        // The back key closes a popup (the gate a link opened), else asks whether to leave the app.
        auto& closeApp = scene.CreateRoot("CloseApp");
        auto& closeAppItem = closeApp.AddComponentDormant<platform::InterfaceItem>();
        closeApp.AddComponentDormant<framework::CloseAppButton>();
        scene.AddInstaller([&closeAppItem](platform::Container& c) { framework::BackButtonInstaller(nullptr, &closeAppItem).InstallBindings(c); });

        Steps steps;
        // Each download before its load; the cross-promotion download looks for the games folder before
        // CreateDirectories makes it; the cross-promotion list is loaded before the catalogue takes its
        // entries; the catalogue before the folders and the numbering, the numbering before the previews.
        // The catalogue is read on a thread of its own while the cover fades and the logo plays, and taken
        // once the logo is done: a large one never holds up a frame.
        AddStep<video::DownloadConfig>(scene, steps, "DownloadConfig");
        AddStep<video::DownloadCrossPromo>(scene, steps, "DownloadCrossPromo");
        AddStep<video::DownloadGamesCfg>(scene, steps, "DownloadGamesCfg");
        AddStep<video::LoadPromoConfig>(scene, steps, "LoadPromoConfig");
        AddStep<video::ReadConfigAhead>(scene, steps, "ReadConfigAhead");
        AddStep<video::LoadGamesConfig>(scene, steps, "LoadGamesConfig");
        Add(steps, *cover.GetComponent<framework::UnFadeLoadScreen>());
        Add(steps, scene.CreateRoot("LogoOperation").AddComponentDormant<framework::LogoOperation>(&controller));
        AddStep<video::LoadConfig>(scene, steps, "LoadConfig");
        AddStep<video::CreateDirectories>(scene, steps, "CreateDirectories");
        AddStep<video::GenerateUniqueSeriesIds>(scene, steps, "GenerateUniqueSeriesIds");
        // The menu opens with the cards' pictures; on a first start this step waits at most 10 s.
        AddStep<video::PreviewLodDownloadManager>(scene, steps, "PreviewLodDownloadManager");
        // The runner comes last, so every step exists and is awake when it starts the first one.
        auto& runner = scene.CreateRoot("LogoInitialization").AddComponentDormant<framework::LogoInitialization>();
        runner.SetOperations(std::move(steps));
    });
}

}  // namespace scenes
