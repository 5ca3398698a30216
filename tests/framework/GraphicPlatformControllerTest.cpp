/*
 * Tests how a project chooses between two art resolutions, stores that choice and answers sprite
 * atlas requests with it. Each project test prepares the screen, the stored preference and the
 * atlas files first, then calls Start, which makes the resource store and loads the scene. The
 * controller is bound to be created without being asked for, so its choice can be read afterwards
 * from the preferences, the sprite collections and the log. The last tests cover atlases read
 * before they are requested, both directly and from a scene on a timer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "framework/AtlasReadAhead.h"
#include "framework/GraphicPlatformController.h"
#include "framework/GraphicPlatformUtils.h"
#include "framework/PlatformsAtlasesHolder.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpriteCollections.h"
#include "support/ScratchFolder.h"
#include "support/TestProject.h"

namespace {

using framework::GraphicPlatform;

// Atlas data "GraphicPlatforms/AtlasesData/<name>" naming a small picture.
void WriteAtlasData(const std::filesystem::path& root, const std::string& name) {
    // Neither the PNG writer nor the file stream creates missing folders, so both folders have to
    // exist before anything is saved.
    std::filesystem::create_directories(root / "GraphicPlatforms/AtlasesData");
    std::filesystem::create_directories(root / "GraphicPlatforms/Atlases");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    IMG_SavePNG(surface, (root / ("GraphicPlatforms/Atlases/" + name + ".png")).string().c_str());
    SDL_FreeSurface(surface);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete on return. The one frame covers the whole 4 by 4 picture, and the texture
    // path is written without its extension.
    std::ofstream(root / ("GraphicPlatforms/AtlasesData/" + name + ".json"))
        << R"({"texture": "GraphicPlatforms/Atlases/)" << name << R"(", "pixelsPerUnit": 100, "frames": {"dot": {"x": 0, "y": 0, "w": 4, "h": 4}}})";
}

// A project whose screen, stored choice and shipped atlases the test sets before the start.
class ArtProject {
public:
    ArtProject(int width, int height) {
        project.world.GetScreen().SetSize(width, height);
        // The callback looks at build when the scene is built, so a test may set it at any time
        // between construction and Start.
        project.world.RegisterScene("Logo", [this](platform::Scene& scene) {
            if (build) build(scene);
        });
        project.SetInstaller([this](platform::Container& c) {
            c.BindInstance(project.world.GetScreen());
            // Dereferenced when the installer runs, so Start must fill the optional before it
            // loads the project.
            c.BindInstance(*resources);
            c.BindInstance(sprites);
            c.Bind<framework::PlatformsAtlasesHolder>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<framework::GraphicPlatformController>().NonLazy();
        });
    }
    // The store indexes its folder when made, so it is made once the test has written the data.
    void Start() {
        resources.emplace(std::vector<std::filesystem::path>{scratch.Path()});
        project.Load("Logo");
    }
    framework::GraphicPlatformController& Controller() { return project.Project().Resolve<framework::GraphicPlatformController>(); }

    testing_support::ScratchFolder scratch{"art"};
    std::function<void(platform::Scene&)> build;  // the scene's objects
    std::optional<platform::ResourceStore> resources;
    platform::SpriteCollections sprites{nullptr};
    // Declared last and therefore destroyed first, while the sprites, the store and the scratch
    // folder that its container refers to still exist.
    testing_support::TestProject project;
};

TEST(GraphicPlatformTest, FirstStartChoosesByScreenSizeAndStoresIt) {
    struct Case {
        int width, height;
        int stored;
        const char* toolkit;
    };
    // The longer side decides, from 1600 up: 1080x1600 gets x2 by its height, while 1599x1599
    // stays at x1 although it has more pixels in all.
    for (const auto& k : {Case{1280, 720, 0, "1x"}, Case{1920, 1080, 1, "2x"}, Case{1080, 1600, 1, "2x"}, Case{1599, 1599, 0, "1x"}}) {
        ArtProject art(k.width, k.height);
        art.Start();
        const std::string where = std::to_string(k.width) + "x" + std::to_string(k.height);
        // The default of -1 tells a choice that was never stored from a stored 0, which is a valid
        // value.
        EXPECT_EQ(art.project.preferences.GetInt("GraphicPlatformPrefs", -1), k.stored) << where;
        EXPECT_EQ(art.sprites.CurrentPlatform(), k.toolkit) << where;
        EXPECT_EQ(static_cast<int>(art.Controller().GraphicPlatform()), k.stored) << where;
        // The log uses the enum's spelling, x1 or x2, whereas the sprite collections are given 1x
        // or 2x.
        const std::string line = std::string("Set current GraphicPlatform to: ") + (k.stored ? "x2" : "x1");
        EXPECT_NE(std::find(art.project.devLog.begin(), art.project.devLog.end(), line), art.project.devLog.end()) << where;
    }
}

TEST(GraphicPlatformTest, LaterStartKeepsTheStoredChoice) {
    // This screen would choose x2 on a first start, so ending at x1 proves that the stored 0 was
    // used.
    ArtProject art(1920, 1080);
    art.project.preferences.SetInt("GraphicPlatformPrefs", 0);
    art.Start();
    EXPECT_EQ(art.Controller().GraphicPlatform(), GraphicPlatform::x1);
    EXPECT_EQ(art.sprites.CurrentPlatform(), "1x");
    EXPECT_EQ(art.project.preferences.GetInt("GraphicPlatformPrefs", -1), 0);
}

// Just 0 and 1 name a resolution. With 7 or -1 the choice falls back to the screen size, and the
// result replaces the bad number in the preferences.
TEST(GraphicPlatformTest, AStoredNumberThatNamesNoResolutionIsChosenAgain) {
    for (int stored : {7, -1}) {
        ArtProject art(1920, 1080);
        art.project.preferences.SetInt("GraphicPlatformPrefs", stored);
        art.Start();
        EXPECT_EQ(art.Controller().GraphicPlatform(), GraphicPlatform::x2) << stored;
        EXPECT_EQ(art.sprites.CurrentPlatform(), "2x") << stored;
        EXPECT_EQ(art.project.preferences.GetInt("GraphicPlatformPrefs", -1), 1) << stored;
    }
}

TEST(GraphicPlatformTest, AtlasNamesCarryTheChosenSuffix) {
    struct Case {
        const char* name;
        GraphicPlatform platform;
        const char* expected;
    };
    // A trailing ".x1" or ".x2" is replaced, and otherwise the suffix is appended. So "Menu.x3"
    // keeps its ending, "x1" without a dot counts as a plain name, and an empty name yields the
    // bare suffix.
    for (const auto& k : {Case{"Menu", GraphicPlatform::x2, "Menu.x2"}, Case{"Menu.x1", GraphicPlatform::x2, "Menu.x2"},
                          Case{"Menu.x2", GraphicPlatform::x1, "Menu.x1"}, Case{"Menu", GraphicPlatform::x1, "Menu.x1"},
                          Case{"Menu.x3", GraphicPlatform::x1, "Menu.x3.x1"}, Case{"x1", GraphicPlatform::x2, "x1.x2"},
                          Case{"", GraphicPlatform::x1, ".x1"}})
        EXPECT_EQ(framework::GraphicPlatformUtils::GetAtlasName(k.name, k.platform), k.expected) << k.name;
}

TEST(GraphicPlatformTest, AtlasRequestsAreAnsweredWithTheChosenResolution) {
    ArtProject art(1280, 720);
    WriteAtlasData(art.scratch.Path(), "Menu.x1");
    WriteAtlasData(art.scratch.Path(), "Menu.x2");
    // Data for this atlas does exist, so when the request after Dispose finds nothing, a missing
    // file cannot be the reason.
    WriteAtlasData(art.scratch.Path(), "Other.x1");
    art.Start();
    auto atlas = art.sprites.Find("Menu");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Menu.x1");

    // No data for this atlas: the request stays unanswered.
    EXPECT_EQ(art.sprites.Find("Missing"), nullptr);

    art.Controller().Dispose();
    EXPECT_EQ(art.sprites.Find("Other"), nullptr) << "no answer after dispose";
}

TEST(GraphicPlatformTest, AtlasesReadAheadAreHandedToTheirFirstRequestInTheChosenResolution) {
    ArtProject art(1920, 1080);
    WriteAtlasData(art.scratch.Path(), "Menu.x1");
    WriteAtlasData(art.scratch.Path(), "Menu.x2");
    WriteAtlasData(art.scratch.Path(), "Logo.x2");
    art.Start();
    // Loaded before the read-ahead, so that the list below also contains an atlas that is already
    // there.
    auto logo = art.sprites.Find("Logo");
    ASSERT_NE(logo, nullptr);
    // Mixes an atlas not yet loaded, a loaded one, one without data and an empty name; the last
    // two must not disturb the reading of the others.
    const std::vector<std::string> names{"Menu", "Logo", "Missing", ""};
    art.Controller().ReadAhead(names);
    auto menu = art.sprites.Find("Menu");
    ASSERT_NE(menu, nullptr);
    // Both resolutions are on disk, so the name shows that reading ahead follows the choice made
    // for the 1920 wide screen.
    EXPECT_EQ(menu->Name(), "Menu.x2");
    EXPECT_NE(menu->GetTexture(), nullptr);
    EXPECT_EQ(art.sprites.Find("Logo"), logo) << "an atlas already loaded is not read again";
    EXPECT_EQ(art.sprites.Find("Missing"), nullptr);
    // Read ahead and never asked for: the holder waits for its reading when it goes.
    art.Controller().ReadAhead(std::vector<std::string>{"Other"});
}

TEST(GraphicPlatformTest, ASceneReadsTheNextScenesAtlasesAheadAndTakesThemOneAFrameAtItsSetTime) {
    ArtProject art(1280, 720);
    WriteAtlasData(art.scratch.Path(), "Menu.x1");
    WriteAtlasData(art.scratch.Path(), "Icons.x1");
    art.build = [](platform::Scene& scene) {
        // The first 0.5 is when reading starts and the second is the wait before the atlases are
        // taken, so the first one arrives at 0.5 + 0.5 = 1.0 s.
        scene.CreateRoot("ReadAhead").AddComponentDormant<framework::AtlasReadAhead>().SetAtlases({"Menu", "Icons"}, 0.5, 0.5);
    };
    art.Start();
    // By 0.95 s the reading has been started but the time to take the atlases has not come.
    art.project.frames.RunUntil(0.95);
    // Known is asked instead of Find, since a Find would itself request the atlas and load it,
    // hiding whether the scene did so.
    EXPECT_FALSE(art.sprites.Known("Menu"));
    while (!art.sprites.Known("Menu") && art.project.frames.Now() < 2) art.project.frames.Frames(1);
    EXPECT_NEAR(art.project.frames.Now(), 1.0, 0.02) << "read at 0.5 s, taken half a second later";
    EXPECT_FALSE(art.sprites.Known("Icons")) << "one a frame";
    // Exactly one more frame has to bring the second atlas, as one is taken per frame in the order
    // of the list.
    art.project.frames.Frames(1);
    ASSERT_TRUE(art.sprites.Known("Icons"));
    EXPECT_EQ(art.sprites.Find("Icons")->Name(), "Icons.x1");
}

}  // namespace
