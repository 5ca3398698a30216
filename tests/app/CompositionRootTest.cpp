#include <gtest/gtest.h>

#include "app/GlobalInstaller.h"
#include "framework/IDebugService.h"
#include "framework/LevelChanger.h"
#include "platform/AppSettings.h"
#include "scenes/SceneCatalog.h"
#include "support/TestProject.h"

namespace {

using Project = testing_support::TestProject;

TEST(CompositionRoot, EveryBindingCanBeMadeAndTheSettingsAreApplied) {
    Project project;
    project.SetInstaller([](platform::Container& c) { app::GlobalInstaller::InstallBindings(c); }, Project::DeveloperLog::LeftToInstaller);
    scenes::RegisterAll(project.world);
    project.Load("Logo");
    EXPECT_TRUE(project.Project().Validate().empty());
    EXPECT_EQ(project.settings.targetFrameRate, 60);
    EXPECT_EQ(project.settings.sleepTimeout, platform::AppSettings::kNeverSleep);
    EXPECT_FALSE(project.settings.engineAnalytics || project.settings.deviceStatistics || project.settings.performanceReporting);
}

}  // namespace

namespace {

TEST(CompositionRoot, TheSameSceneSwitcherServesEveryScene) {
    Project project;
    project.SetInstaller([](platform::Container& c) { app::GlobalInstaller::InstallBindings(c); }, Project::DeveloperLog::LeftToInstaller);
    scenes::RegisterAll(project.world);
    project.Load("Logo");
    auto* fromLogo = &project.world.ActiveScene()->GetContainer().Resolve<framework::LevelChanger>();
    fromLogo->StartLoadLevel(framework::LevelId::VideoPlayer, false);
    project.frames.Frames(1);
    EXPECT_EQ(project.world.ActiveSceneName(), "VideoPlayer");
    EXPECT_EQ(&project.world.ActiveScene()->GetContainer().Resolve<framework::LevelChanger>(), fromLogo);
}

TEST(CompositionRoot, LogoSwitchesToTheMenuAtTenSeconds) {
    Project project;
    project.SetInstaller([](platform::Container& c) { app::GlobalInstaller::InstallBindings(c); }, Project::DeveloperLog::LeftToInstaller);
    scenes::RegisterAll(project.world);
    project.Load("Logo");
    project.frames.RunUntil(9.9);
    EXPECT_EQ(project.world.ActiveSceneName(), "Logo");
    project.frames.RunUntil(10.05);
    EXPECT_EQ(project.world.ActiveSceneName(), "MainMenu");
}

}  // namespace
