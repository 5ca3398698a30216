// Atlas data, the 1x/2x art switch and late atlas requests, and sprites switching frames by name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpriteCollections.h"

namespace {

using platform::SpriteAtlas;
using platform::SpriteCollections;
using platform::Texture;

// Ids follow the sorted names and not the order in the data: zeta is written first, yet alpha gets
// 0 and zeta 1. An unknown name gives -1, which is never a valid id. Code that stores ids
// therefore depends on the set of names, since adding an earlier name shifts the later ones.
TEST(RenderAtlasTest, ReadsFramesWithBordersAndPivotsNumberedByName) {
    const char* json = R"({"texture": "T", "pixelsPerUnit": 200, "frames": {
        "zeta": {"x": 10, "y": 20, "w": 30, "h": 40, "border": [1, 2, 3, 4], "pivot": [0.25, 1]},
        "alpha": {"x": 0, "y": 0, "w": 8, "h": 8}}})";
    std::string error, texturePath;
    auto atlas = SpriteAtlas::Parse(json, "A", Texture::Blank(64, 64), &error, &texturePath);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(texturePath, "T");
    EXPECT_FLOAT_EQ(atlas->PixelsPerUnit(), 200);
    EXPECT_EQ(atlas->IdOf("alpha"), 0);
    EXPECT_EQ(atlas->IdOf("zeta"), 1);
    EXPECT_EQ(atlas->IdOf("missing"), -1);
    const auto* zeta = atlas->Find("zeta");
    ASSERT_NE(zeta, nullptr);
    EXPECT_EQ(std::vector<int>({zeta->x, zeta->y, zeta->width, zeta->height}), std::vector<int>({10, 20, 30, 40}));
    EXPECT_EQ(std::vector<int>({zeta->borderLeft, zeta->borderTop, zeta->borderRight, zeta->borderBottom}), std::vector<int>({1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(zeta->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(zeta->pivot.y, 1.0f);
    // World size is pixels divided by pixelsPerUnit: 30 / 200 = 0.15.
    EXPECT_FLOAT_EQ(atlas->WorldSize(*zeta).x, 0.15f);
    const auto* alpha = atlas->Find("alpha");
    ASSERT_NE(alpha, nullptr);
    // Frames that leave out pivot and border get a horizontally centred pivot and no borders.
    EXPECT_FLOAT_EQ(alpha->pivot.x, 0.5f);
    EXPECT_FALSE(alpha->HasBorders());
}

// Bad figures never make a frame reach outside its picture.
TEST(RenderAtlasTest, KeepsFramesAndBordersInsideThePicture) {
    struct Case {
        const char* frame;
        // When false, Find must return null and the two lists below are not looked at.
        bool kept;
        std::vector<int> rect;    // x y w h
        std::vector<int> border;  // l t r b
    };
    // The picture is 64 by 64. A frame at 50, 60 sized 30 by 30 is cut to 64 - 50 = 14 by 64 - 60
    // = 4. A negative x moves to 0 and the width stays 10. Borders of 8 on a 10 pixel side keep
    // the left and top at 8 and leave 10 - 8 = 2 for the right and bottom. A frame starting beyond
    // the picture or with no width is dropped, and text in place of a number reads as 0.
    const Case cases[] = {
        {R"({"x": 50, "y": 60, "w": 30, "h": 30})", true, {50, 60, 14, 4}, {0, 0, 0, 0}},
        {R"({"x": -5, "y": 0, "w": 10, "h": 10})", true, {0, 0, 10, 10}, {0, 0, 0, 0}},
        {R"({"x": 0, "y": 0, "w": 10, "h": 10, "border": [8, 8, 8, 8]})", true, {0, 0, 10, 10}, {8, 8, 2, 2}},
        {R"({"x": 100, "y": 0, "w": 10, "h": 10})", false, {}, {}},
        {R"({"x": 0, "y": 0, "w": 0, "h": 10})", false, {}, {}},
        {R"({"x": "left", "y": 0, "w": 4, "h": 4})", true, {0, 0, 4, 4}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // One bad frame must not fail the whole atlas: Parse still succeeds and only the frame may
        // be missing.
        auto atlas = SpriteAtlas::Parse(std::string(R"({"frames": {"f": )") + c.frame + "}}", "A", Texture::Blank(64, 64));
        ASSERT_TRUE(atlas);
        const auto* f = atlas->Find("f");
        ASSERT_EQ(f != nullptr, c.kept);
        if (!f) continue;
        EXPECT_EQ(std::vector<int>({f->x, f->y, f->width, f->height}), c.rect);
        EXPECT_EQ(std::vector<int>({f->borderLeft, f->borderTop, f->borderRight, f->borderBottom}), c.border);
    }
}

// Load fails for three separate reasons: no data file, data that does not parse, and data whose
// picture cannot be found. Each message must contain a piece that tells the reader which one it
// was.
TEST(RenderAtlasTest, MissingOrMalformedDataGivesNoAtlasAndSaysWhy) {
    testing_support::ScratchFolder folder{"render-test"};
    std::filesystem::create_directories(folder.Path() / "GraphicPlatforms/AtlasesData");
    // The file on disk ends in .json while Load is given the path without it. The temporary stream
    // closes at the end of the statement, so the text is on disk before the store reads it.
    std::ofstream(folder.Path() / "GraphicPlatforms/AtlasesData/Broken.x1.json") << "{not json";
    // Valid JSON that names an absent picture, so the failure comes from the texture step and the
    // message carries the picture's name.
    std::ofstream(folder.Path() / "GraphicPlatforms/AtlasesData/NoPicture.x1.json") << R"({"texture": "GraphicPlatforms/Atlases/Nowhere.x1"})";
    platform::ResourceStore store({folder.Path()});
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"GraphicPlatforms/AtlasesData/Absent.x1", "Absent"}, Case{"GraphicPlatforms/AtlasesData/Broken.x1", "not a JSON"},
                          Case{"GraphicPlatforms/AtlasesData/NoPicture.x1", "Nowhere"}}) {
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Load(store, c.path, &error)) << c.path;
        EXPECT_THAT(error, testing::HasSubstr(c.reason));
    }
}

class SpriteCollectionsTest : public ::testing::Test {
protected:
    // The atlas files are written before the store is created over the same folder. The folder is
    // declared first, so it is built before this body runs and is destroyed after the store.
    SpriteCollectionsTest() {
        render_test::WriteTestAtlas(folder.Path());
        store = std::make_unique<platform::ResourceStore>(std::vector<std::filesystem::path>{folder.Path()});
    }
    testing_support::ScratchFolder folder{"render-test"};
    std::unique_ptr<platform::ResourceStore> store;
};

TEST_F(SpriteCollectionsTest, CurrentPlatformChoosesTheArtSetAndSpritesKeepTheirWorldSize) {
    SpriteCollections collections(store.get());
    EXPECT_EQ(collections.CurrentPlatform(), "1x");
    // Held across the platform switch so both art sets can be compared side by side below.
    auto x1 = collections.Find("Test");
    ASSERT_TRUE(x1);
    EXPECT_EQ(x1->GetTexture()->Width(), 256);
    EXPECT_FLOAT_EQ(x1->PixelsPerUnit(), 100);

    std::vector<std::string> changes;
    auto sub = collections.PlatformChanged.Subscribe([&](const std::string& p) { changes.push_back(p); });
    EXPECT_TRUE(collections.SetCurrentPlatform("2x"));
    auto x2 = collections.Find("Test");
    ASSERT_TRUE(x2);
    EXPECT_NE(x1, x2);
    EXPECT_EQ(x2->GetTexture()->Width(), 512);
    for (const char* name : {"circle", "panel", "bar_fill"}) {
        // The picture doubles from 256 to 512 wide, but each frame must cover the same world area,
        // so switching art never resizes what is on screen.
        EXPECT_FLOAT_EQ(x1->WorldSize(*x1->Find(name)).x, x2->WorldSize(*x2->Find(name)).x) << name;
        EXPECT_FLOAT_EQ(x1->WorldSize(*x1->Find(name)).y, x2->WorldSize(*x2->Find(name)).y) << name;
    }
    // Platform names are 1x and 2x, while x2 is the suffix used in data paths and is refused here.
    // A refused name returns false, leaves the current platform alone and raises no event, which
    // is why changes holds a single entry.
    for (const char* bad : {"3x", "x2", ""}) EXPECT_FALSE(collections.SetCurrentPlatform(bad)) << bad;
    EXPECT_EQ(collections.CurrentPlatform(), "2x");
    EXPECT_EQ(changes, std::vector<std::string>{"2x"});
}

// With a listener subscribed, Find asks it by name and takes the atlas given through the callback.
// Both outcomes are remembered, the answered and the unanswered, so a repeated Find for the same
// name does not ask again.
TEST_F(SpriteCollectionsTest, AnsweredLateRequestsWinAndUnansweredOnesStayEmpty) {
    SpriteCollections collections(store.get());
    std::vector<std::string> asked;
    auto custom = SpriteAtlas::Parse(R"({"frames": {"only": {"x": 0, "y": 0, "w": 4, "h": 4}}})", "Custom", Texture::Blank(4, 4));
    auto sub = collections.AtlasRequested.Subscribe([&](const std::string& name, const SpriteCollections::AtlasCallback& answer) {
        asked.push_back(name);
        if (name == "Menu") answer(custom);
    });
    // The listener answers during the call, so the very first Find already returns the atlas.
    EXPECT_EQ(collections.Find("Menu"), custom);
    EXPECT_EQ(collections.Find("Menu"), custom);
    // Someone listens but does not answer: no load from the data behind its back, and no second request.
    EXPECT_EQ(collections.Find("Test"), nullptr);
    EXPECT_EQ(collections.Find("Test"), nullptr);
    // Four calls to Find led to just two requests, one per name.
    EXPECT_EQ(asked, (std::vector<std::string>{"Menu", "Test"}));
    const auto before = collections.Generation();
    // Registering replaces the remembered empty result for Test. The generation number rises with
    // it, so comparing numbers reveals that the collections changed.
    collections.Register("Test", custom);
    EXPECT_GT(collections.Generation(), before);
    EXPECT_EQ(collections.Find("Test"), custom);
}

TEST(RenderAtlasTest, AtlasDataPathAddsThePlatformSuffixOnce) {
    EXPECT_EQ(SpriteCollections::AtlasDataPath("Menu", "x1"), "GraphicPlatforms/AtlasesData/Menu.x1");
    EXPECT_EQ(SpriteCollections::AtlasDataPath("Menu", "x2"), "GraphicPlatforms/AtlasesData/Menu.x2");
    // A name that already carries a platform suffix keeps it, even when a different one is passed:
    // Menu.x2 asked for with x1 stays Menu.x2.
    EXPECT_EQ(SpriteCollections::AtlasDataPath("Menu.x2", "x1"), "GraphicPlatforms/AtlasesData/Menu.x2");
}

// Switching by name or by id returns false for a frame the atlas lacks and leaves the current
// frame in place, so a wrong name cannot blank a sprite.
TEST(RenderAtlasTest, SpritesSwitchOnlyToFramesTheirAtlasHas) {
    render_test::RenderWorld w;
    auto& object = w.world.CreateObject("Sprite");
    auto& sprite = object.AddComponent<platform::Sprite>("Test", "circle");
    EXPECT_EQ(sprite.SpriteId(), sprite.GetSpriteIdByName("circle"));
    EXPECT_TRUE(sprite.SetSprite("star"));
    EXPECT_EQ(sprite.SpriteName(), "star");
    EXPECT_FALSE(sprite.SetSprite("nothing"));
    EXPECT_EQ(sprite.SpriteName(), "star");
    EXPECT_EQ(sprite.GetSpriteIdByName("nothing"), -1);
    EXPECT_TRUE(sprite.SetSpriteId(sprite.GetSpriteIdByName("red")));
    EXPECT_EQ(sprite.SpriteName(), "red");
    EXPECT_FALSE(sprite.SetSpriteId(99));
    // Follows the refused id 99, so this is still the size of red.
    EXPECT_FLOAT_EQ(sprite.Size().x, 0.32f);

    // A sprite of an atlas nobody has keeps its name and reports nothing.
    auto& lost = object.AddComponent<platform::Sprite>("Nowhere", "circle");
    // Without an atlas no name can be confirmed, so even star is refused; the size is zero.
    EXPECT_FALSE(lost.SetSprite("star"));
    EXPECT_EQ(lost.SpriteName(), "circle");
    EXPECT_EQ(lost.Size().x, 0.0f);

    // The same world size in the 2x set.
    ASSERT_TRUE(w.collections->SetCurrentPlatform("2x"));
    // The existing sprite must pick up the new atlas by itself: at 200 pixels per unit, 0.32 units
    // are 64 pixels.
    EXPECT_FLOAT_EQ(sprite.Size().x, 0.32f);
    EXPECT_FLOAT_EQ(sprite.Atlas()->PixelsPerUnit(), 200);
    // The size is given in 1x pixels whichever art set is active: 300 / 100 = 3.0 units here,
    // although this atlas has 200 pixels per unit.
    auto& sliced = object.AddComponent<platform::SlicedSprite>("Test", "panel", platform::Vec2{300, 120});
    EXPECT_FLOAT_EQ(sliced.Size().x, 3.0f);
    EXPECT_FLOAT_EQ(sliced.Size().y, 1.2f);
}

}  // namespace
