#include "framework/LogoInitialization.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/SceneCatalog.h"
#include "video/CreateDirectories.h"
#include "video/DownloadConfig.h"
#include "video/DownloadCrossPromo.h"
#include "video/DownloadGamesCfg.h"
#include "video/GenerateUniqueSeriesIds.h"
#include "video/LoadConfig.h"
#include "video/LoadGamesConfig.h"
#include "video/LoadPromoConfig.h"

namespace scenes {

namespace {
template <class Step>
void AddStep(platform::Scene& scene, std::vector<platform::Handle<framework::GameOperation>>& steps, std::string name) {
    auto& step = scene.CreateRoot(std::move(name)).AddComponentDormant<Step>();
    steps.push_back(platform::Component::MakeHandle<framework::GameOperation>(step));
}
}  // namespace

void RegisterLogoScene(platform::World& world) {
    world.RegisterScene("Logo", [](platform::Scene& scene) {
        std::vector<platform::Handle<framework::GameOperation>> steps;
        // Each download before its load; the cross-promotion download looks for the games folder before
        // CreateDirectories makes it; the cross-promotion list is loaded before the catalogue takes its
        // entries; the catalogue before the folders and the numbering.
        AddStep<video::DownloadConfig>(scene, steps, "DownloadConfig");
        AddStep<video::DownloadCrossPromo>(scene, steps, "DownloadCrossPromo");
        AddStep<video::DownloadGamesCfg>(scene, steps, "DownloadGamesCfg");
        AddStep<video::LoadPromoConfig>(scene, steps, "LoadPromoConfig");
        AddStep<video::LoadConfig>(scene, steps, "LoadConfig");
        AddStep<video::LoadGamesConfig>(scene, steps, "LoadGamesConfig");
        AddStep<video::CreateDirectories>(scene, steps, "CreateDirectories");
        AddStep<video::GenerateUniqueSeriesIds>(scene, steps, "GenerateUniqueSeriesIds");
        // The runner comes last, so every step exists and is awake when it starts the first one.
        auto& runner = scene.CreateRoot("LogoInitialization").AddComponentDormant<framework::LogoInitialization>();
        runner.SetOperations(std::move(steps));
    });
}

}  // namespace scenes
