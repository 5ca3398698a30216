// The immediate-mode GUI pass: its controls take the touches over them and leave the rest to the sprites,
// the back key stays the scene's, and it draws into the software renderer's frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/ImGuiLayer.h"
#include "platform/InterfaceItem.h"
#include "platform/ResourceStore.h"
#include "platform/InterfaceFixture.h"

namespace {

using platform::GuiRect;

// Draws into a plain memory surface, so that tests can read back single pixels, and connects the
// layer to the pointer handling of the sprites, so that both compete for the same touches.
class ImGuiLayerTest : public interface_testing::InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // 32 bits per pixel, which Pixel relies on when it reads each one as a Uint32.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        layer = std::make_unique<platform::ImGuiLayer>(input, resources, platform::RenderDevice{renderer_, alive_});
        manager.SetPointerCapture([this](platform::Vec2 pixel) { return layer->CapturesPointer(pixel); });
    }
    void TearDown() override {
        // Cleared first because the callback uses the layer that the next line destroys. The layer
        // then goes before the renderer it was given, and the renderer before the surface it draws
        // into.
        manager.SetPointerCapture({});
        layer.reset();
        alive_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // One frame of the app: the world's update, the cleared frame, the GUI pass drawn over it.
    void Frame() {
        world.Update(1.0 / 60);
        SDL_SetRenderDrawColor(renderer_, 10, 20, 30, 255);
        SDL_RenderClear(renderer_);
        layer->Frame({1280, 720}, 1.0 / 60);
        world.EndFrame();
    }
    [[nodiscard]] SDL_Color Pixel(int x, int y) const {
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // in bytes and only then indexed by pixel.
        const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    platform::ResourceStore resources{platform::ResourceStore::BuildRoots()};
    std::unique_ptr<platform::ImGuiLayer> layer;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

TEST_F(ImGuiLayerTest, AControlTakesTheTouchesOverItAndTheSpritesKeepTheRest) {
    auto& sprite = AddBox("Sprite", {0, 0, 0}, {3, 3});  // pixels 490..790 x 210..510
    int spriteClicks = 0, spriteDowns = 0, guiClicks = 0;
    auto* item = sprite.GetComponent<platform::InterfaceItem>();
    auto downs = item->OnDown.Subscribe([&] { ++spriteDowns; });
    auto clicks = item->OnClick.Subscribe([&] { ++spriteClicks; });
    auto pass = layer->OnGui.Subscribe([&] {
        if (layer->Button({560, 300, 160, 80}, "Over", {20})) ++guiClicks;
    });
    // The layer learns about its controls while the pass runs, so one frame is needed before it
    // can claim a touch.
    Frame();
    EXPECT_TRUE(layer->CapturesPointer({600, 340}));
    // The overlay's window covers the screen, yet only its controls take touches.
    EXPECT_FALSE(layer->CapturesPointer({520, 480}));

    // The button spans 560..720 x 300..380, inside the sprite's area. This point lies on both; the
    // later one at 520, 480 lies on the sprite alone.
    inject.TapPixel(600, 340);
    // Several frames let both the press and the release of the tap pass through before the counts
    // are checked.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(guiClicks, 1);
    EXPECT_EQ(spriteDowns, 0);

    inject.TapPixel(520, 480);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(guiClicks, 1);
    EXPECT_EQ(spriteClicks, 1);
}

TEST_F(ImGuiLayerTest, TheOverlayTakesTheTouchBeforeAPageAndIsDrawnOverIt) {
    int pageClicks = 0, overlayClicks = 0;
    const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The page subscribes first, as a page loaded before the overlay would; the layer still decides.
    auto page = layer->OnGui.Subscribe([&] {
        if (layer->Button({100, 100, 400, 200}, "Page", {20, platform::GuiAlignment::MiddleCenter, platform::Color::White(), red})) ++pageClicks;
    });
    auto overlay = layer->OnOverlayGui.Subscribe([&] {
        if (layer->Button({300, 150, 400, 200}, "Overlay", {20, platform::GuiAlignment::MiddleCenter, platform::Color::White(), green})) ++overlayClicks;
    });
    Frame();
    Frame();
    // The page's button spans 100..500 x 100..300 and the overlay's 300..700 x 150..350, so this
    // point is on both. It is also far from the middle of either, where a white caption would
    // spoil the colour.
    const auto shared = Pixel(320, 290);
    EXPECT_GT(shared.g, 180);
    EXPECT_LT(shared.r, 80);

    inject.TapPixel(320, 290);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(pageClicks, 0);

    // Left of the overlay's button, so only the page's button lies here.
    inject.TapPixel(150, 120);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(pageClicks, 1);

    // An overlay's backdrop, a box with no control, keeps the page's button under it from a touch.
    auto backdrop = layer->OnOverlayGui.Subscribe([&] { layer->Box({0, 0, 250, 720}, "", {20}); });
    // Draws the backdrop once before the tap, so that the layer already knows the area it covers.
    Frame();
    inject.TapPixel(150, 120);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(pageClicks, 1);
    // Right of the backdrop, which ends at x = 250, and above the overlay's button, which starts
    // at y = 150, so the page gets its touch again.
    inject.TapPixel(400, 120);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(pageClicks, 2);
}

TEST_F(ImGuiLayerTest, TheBackKeyIsLeftToTheScene) {
    // Gives the GUI a control, since a pass without one would prove little about who gets the key.
    auto pass = layer->OnGui.Subscribe([&] { layer->Button({0, 0, 200, 100}, "Any", {20}); });
    inject.Key("Escape");
    bool backKey = false;
    for (int i = 0; i < 4; ++i) {
        Frame();
        // Collected over the frames, because the key's release may be reported in just one of
        // them.
        backKey = backKey || input.BackKeyUp();
    }
    EXPECT_TRUE(backKey);
}

TEST_F(ImGuiLayerTest, ControlsAndColouredTextAreDrawnAndEachAskedFontSizeIsBaked) {
    auto pass = layer->OnGui.Subscribe([&] {
        layer->Box({100, 100, 500, 120}, "<color=#FF0000>MMMMMMMM</color>", {60, platform::GuiAlignment::MiddleLeft});
        layer->Button({700, 100, 200, 120}, "", {20, platform::GuiAlignment::MiddleCenter, platform::Color::White(), platform::Color{0, 1, 0, 1}});
    });
    Frame();
    Frame();
    EXPECT_TRUE(layer->BakedFontSizes().contains(60));
    // Counts red pixels inside the box, 10 pixels in from its edges. The background of 10, 20, 30
    // cannot count as red, so they must come from the colour tag, and the tag itself is not shown
    // as white text.
    int red = 0;
    for (int y = 110; y < 210; ++y)
        for (int x = 110; x < 590; ++x) {
            const auto c = Pixel(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) ++red;
        }
    EXPECT_GT(red, 500);
    // The middle of the button, which spans 700..900 x 100..220. Its caption is empty, so only the
    // fill is seen here.
    const auto fill = Pixel(800, 160);
    EXPECT_GT(fill.g, 200);
    EXPECT_LT(fill.r, 60);
    EXPECT_GT(layer->LastDrawCalls(), 0);
}

TEST(ParseGuiColorTag, TakesTheColourOfAWrappedTextAndLeavesOtherTextsWhole) {
    struct Row {
        std::string text;
        // Empty when the tag is not recognised; the whole text is then shown unchanged, tag
        // included.
        std::optional<std::uint32_t> rgb;
        std::string shown;
    };
    // Lower-case digits are accepted. Five digits, letters that are not hexadecimal and a missing
    // closing tag each leave the text whole.
    const Row rows[] = {
        {"<color=#FFFFFF>60 fps</color>", 0xFFFFFF, "60 fps"},
        {"<color=#00ff80>x</color>", 0x00FF80, "x"},
        {"plain", std::nullopt, "plain"},
        {"<color=#12345>x</color>", std::nullopt, "<color=#12345>x</color>"},
        {"<color=#GGGGGG>x</color>", std::nullopt, "<color=#GGGGGG>x</color>"},
        {"<color=#000000>unclosed", std::nullopt, "<color=#000000>unclosed"},
    };
    for (const auto& row : rows) {
        const auto parsed = platform::ParseGuiColorTag(row.text);
        EXPECT_EQ(parsed.text, row.shown) << row.text;
        // Fatal, because the comparison below dereferences the parsed colour whenever the row
        // expects one.
        ASSERT_EQ(parsed.color.has_value(), row.rgb.has_value()) << row.text;
        if (row.rgb) {
            // Splits the number into its channels: 0x00FF80 gives 0x00, 0xFF and 0x80. Both sides
            // are compared as hex text, which avoids comparing floating-point channels.
            EXPECT_EQ(parsed.color->ToHexRgb(), platform::Color::FromRgba32(*row.rgb >> 16, (*row.rgb >> 8) & 0xFF, *row.rgb & 0xFF).ToHexRgb());
        }
    }
}

}  // namespace
