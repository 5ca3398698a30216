// The build version pieces: the label's text for each build kind, the shipped build number, and the marker
// that keeps its object only in debug builds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/BuildSettings.h"
#include "framework/devtools/BuildVersion.h"
#include "platform/GameObject.h"
#include "platform/ResourceStore.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace {

using framework::BuildType;
using framework::BuildVersionLabel;

TEST(BuildVersionLabel, TheTextCarriesTheVersionTheBuildTypesLetterAndTheNumber) {
    struct Row {
        const char* version;
        BuildType type;
        const char* number;
        bool debugBuild;
        const char* expected;
    };
    // The number and the debug letter share the parentheses: "57" in a release build gives "(57)",
    // "1" in a debug build gives "(1d)", and an empty number still leaves "(d)".
    const Row rows[] = {
        {"1.0.0", BuildType::Freemium, "1", false, "v1.0.0f(1)"},
        {"1.0.0", BuildType::Freemium, "1", true, "v1.0.0f(1d)"},
        {"2.3", BuildType::Premium, "57", false, "v2.3p(57)"},
        {"2.3", BuildType::AdsOnly, "", true, "v2.3a(d)"},
    };
    for (const auto& row : rows) EXPECT_EQ(BuildVersionLabel::Text(row.version, row.type, row.number, row.debugBuild), row.expected) << row.expected;
}

TEST(BuildVersionHolder, ReadsTheShippedNumberWithoutItsLineBreakAndTriesAgainWhileItIsMissing) {
    framework::BuildVersionHolder::Forget();
    testing_support::ScratchFolder folder{"build-version"};
    // Made while the folder has no Configs directory, so the read below finds no file and has to
    // answer with an empty text.
    const platform::ResourceStore empty({folder.Path()});
    EXPECT_EQ(framework::BuildVersionHolder::GetVersion(empty), "");
    std::filesystem::create_directories(folder.Path() / "Configs");
    std::ofstream(folder.Path() / "Configs" / "Version.txt") << "42\n";
    // The store indexes its folders when made; the holder asks again since it still holds nothing.
    EXPECT_EQ(framework::BuildVersionHolder::GetVersion(platform::ResourceStore({folder.Path()})), "42");
    // The holder has "42" by now and would go on answering with it; forgetting makes it read the
    // build's own file, which holds 1.
    framework::BuildVersionHolder::Forget();
    EXPECT_EQ(framework::BuildVersionHolder::GetVersion(platform::ResourceStore(platform::ResourceStore::BuildRoots())), "1");
    framework::BuildVersionHolder::Forget();
}

TEST(BuildVersionLabel, InASceneTheLabelShowsTheBuildAndTheDebugMarkerKeepsItsObjectOnlyInDebugBuilds) {
    for (bool debugBuild : {false, true}) {
        SCOPED_TRACE(debugBuild ? "debug" : "release");
        framework::BuildVersionHolder::Forget();
        testing_support::TestProject project(debugBuild);
        platform::ResourceStore resources(platform::ResourceStore::BuildRoots());
        framework::BuildSettings settings;
        project.SetInstaller([&](platform::Container& c) {
            c.BindInstance(resources);
            c.BindInstance(settings);
        });
        platform::TextLabel* label = nullptr;
        platform::GameObject* marked = nullptr;
        project.world.RegisterScene("Version", [&](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Version");
            // The text label starts empty and sits on the same object as the version label, so the
            // text checked after the load must come from that component.
            label = &root.AddComponentDormant<platform::TextLabel>("");
            root.AddComponentDormant<BuildVersionLabel>();
            marked = &scene.CreateRoot("DebugOnly");
            marked->AddComponentDormant<framework::DebugBuildObject>();
        });
        project.Load("Version");
        EXPECT_EQ(label->Text(), debugBuild ? "v1.0.0f(1d)" : "v1.0.0f(1)");
        // The marker's object is expected to stay in the scene but inactive in a release build, so
        // the pointer is still good to ask.
        EXPECT_EQ(marked->ActiveSelf(), debugBuild);
    }
    framework::BuildVersionHolder::Forget();
}

}  // namespace
