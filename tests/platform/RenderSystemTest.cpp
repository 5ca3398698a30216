// What the render system draws, where, and in which order; sprite, sliced sprite, material, picture,
// progress bar and animator behaviour seen in the drawn pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/BakedPictures.h"
#include "platform/ProgressBar.h"
#include "platform/RenderContext.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteAnimator.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextLabel.h"
#include "platform/TexturedQuad.h"
#include "support/FrameDriver.h"

namespace {

using platform::Color;
using platform::Sprite;
using platform::Vec2;
using platform::Vec3;

// A pixel in whole bytes, without alpha. The defaulted comparison lets EXPECT_EQ demand an exact
// match of all three channels; tests where blending or filtering may round use Near instead.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
// With this in the type's own namespace, GoogleTest prints the channels of a failing pixel as
// numbers instead of dumping its raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// Reads one pixel and turns its float channels into bytes, so expectations can be written in 0 to
// 255. Coordinates are screen pixels from the top left, with y running down, unlike the world's y.
Rgb At(const platform::Texture& frame, int x, int y) {
    const Color c = frame.PixelAt(x, y);
    return {Color::ChannelByte(c.r), Color::ChannelByte(c.g), Color::ChannelByte(c.b)};
}

// The tolerance holds for each channel on its own and is inclusive: with 3, a channel of 125 still
// matches 128, and one channel that is 4 off fails the whole pixel.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of two frames of one size that differ in any channel.
int DifferingPixels(const platform::Texture& a, const platform::Texture& b) {
    // The loop bounds come from the first frame alone, so the second must be at least as large.
    // Pixels are compared as raw 32-bit words, which means that a difference in alpha counts too
    // and both frames need the same four-byte format.
    int differing = 0;
    const SDL_Surface *sa = a.Surface(), *sb = b.Surface();
    // The pitch is in bytes and may exceed width times four, so each row is found through a byte
    // pointer and only then read as 32-bit pixels.
    for (int y = 0; y < sa->h; ++y)
        for (int x = 0; x < sa->w; ++x)
            if (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch)[x] !=
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sb->pixels) + y * sb->pitch)[x])
                ++differing;
    return differing;
}

// The renderer's own copy of a piece: what a draw of it through the render context must give.
void CopyAsTheRendererDoes(const platform::RenderDevice& device, SDL_Texture* gpu, const SDL_Rect& src, const SDL_Rect& dst, Color color) {
    // SDL keeps colour and alpha modulation on the texture between copies. Both are set on each
    // call, so a tinted row cannot leak into the next row that uses the same texture.
    SDL_SetTextureColorMod(gpu, Color::ChannelByte(color.r), Color::ChannelByte(color.g), Color::ChannelByte(color.b));
    SDL_SetTextureAlphaMod(gpu, Color::ChannelByte(color.a));
    SDL_RenderCopy(device.renderer, gpu, &src, &dst);
}

// The piece of an object at the origin that puts texels `src` on pixels `dst` (100 pixels a unit, y up, the
// origin at the screen's centre).
platform::QuadPiece PieceCovering(const SDL_Rect& src, const SDL_Rect& dst, const platform::Texture& texture) {
    // The inverse of the camera's mapping: pixels go back to world units, texels to fractions of
    // the texture. For dst {100, 80, 65, 49} the piece runs from (-5.4, 2.31) to (-4.75, 2.80). It
    // holds only for a 1280x720 screen, an object without scale or rotation, and a camera at its
    // default place.
    const auto tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    platform::QuadPiece piece;
    // World y points up, so the lower corner comes from the bottom edge of dst, which is dst.y +
    // dst.h. The sums are done in integers and divided once, which keeps the rounding error too
    // small to move an edge to another pixel.
    piece.min = {(dst.x - 640) / 100.0f, (360 - dst.y - dst.h) / 100.0f};
    piece.max = {(dst.x + dst.w - 640) / 100.0f, (360 - dst.y) / 100.0f};
    piece.u0 = static_cast<float>(src.x) / tw;
    piece.u1 = static_cast<float>(src.x + src.w) / tw;
    // v0 belongs to the upper edge of the texels, although the upper edge of the piece is max.y:
    // texture rows count downwards while world units count upwards.
    piece.v0 = static_cast<float>(src.y) / th;
    piece.v1 = static_cast<float>(src.y + src.h) / th;
    return piece;
}

// The background that shows where nothing was drawn, as long as a test leaves the first camera's
// clear colour alone. Grey with equal channels, it differs from each sprite colour the tests look
// for.
constexpr Rgb kClear{0x20, 0x20, 0x20};
// kRed and kGreen are the solid colours of the "red" and "green" frames in the "Test" atlas; the
// exact comparisons below depend on them.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 200, 0};

// Gives each test its own window, world and camera. GoogleTest builds a new fixture object for
// each test, so objects, layers and camera settings changed in one test do not reach the next.
class RenderSystemTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the window
    // and camera without checking them again.
    void SetUp() override { ASSERT_TRUE(w.window) << w.error; }
    // Makes an object with one sprite from the "Test" atlas and returns the sprite; the object is
    // reached through GetGameObject. The world owns both, so the reference is good only until the
    // object is destroyed.
    Sprite& AddSprite(const char* name, const char* frame, Vec3 at = {}) {
        auto& object = w.world.CreateObject(name);
        object.GetTransform().SetLocalPosition(at);
        return object.AddComponent<Sprite>("Test", frame);
    }
    render_test::RenderWorld w;
};

// One unit right and half a unit up put the centre at pixel (740, 310). With 32 pixels each way
// the sprite covers x 724 to 755 and y 294 to 325, so the probes sit just inside and just outside
// its edges.
TEST_F(RenderSystemTest, PlacesSpritesThroughTheCamera) {
    // 1280x720 design at 1280x720: 100 pixels to a unit, y up, origin at the centre. "red" is 32x32.
    AddSprite("Red", "red", {1.0f, 0.5f, 0});
    auto frame = w.Draw();
    EXPECT_EQ(At(*frame, 740, 310), kRed);
    EXPECT_EQ(At(*frame, 725, 295), kRed);
    EXPECT_EQ(At(*frame, 723, 310), kClear);
    EXPECT_EQ(At(*frame, 757, 310), kClear);
    // The screen's centre must stay empty, which shows that the sprite was moved and not drawn at
    // the origin as well.
    EXPECT_EQ(At(*frame, 640, 360), kClear);
}

// Drawing needs both an enabled component and an active object whose parents are active too. The
// first frame shows that both sprites do draw, so the clear pixels afterwards mean something.
TEST_F(RenderSystemTest, NothingDrawsForInactiveObjectsOrDisabledComponents) {
    auto& sprite = AddSprite("Red", "red");
    auto& parent = w.world.CreateObject("Parent");
    auto& child = parent.CreateChild("Child");
    // Two units right of the parent, which is at the origin: pixel 640 + 200 = 840.
    child.GetTransform().SetLocalPosition({2, 0, 0});
    child.AddComponent<Sprite>("Test", "green");

    auto frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), kRed);
    EXPECT_EQ(At(*frame, 840, 360), kGreen);

    // Two ways of hiding at once: the red sprite's own component is switched off, while the green
    // one stays enabled and only its parent is made inactive.
    sprite.SetEnabled(false);
    parent.SetActive(false);
    frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), kClear);
    EXPECT_EQ(At(*frame, 840, 360), kClear);

    // The reverse of the earlier state: the component is enabled again but its object is inactive.
    // Either switch alone must be enough to hide the sprite.
    sprite.GetGameObject().SetActive(false);
    sprite.SetEnabled(true);
    frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), kClear);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderTheLayersTheySee) {
    // The mask has one bit for each layer. The first camera sees only layer 0, where the red
    // sprite is, and the second sees only layer 1, so the colour at the centre tells which camera
    // drew last.
    w.camera->SetCullingMask(1u << 0);
    auto& second = w.world.CreateObject("Camera2").AddComponent<platform::Camera>();
    second.SetCullingMask(1u << 1);
    second.SetClearColor(0xFF00FFFFu);  // only the lowest camera's colour clears
    AddSprite("Red", "red");
    auto& green = AddSprite("Green", "green");
    green.GetGameObject().SetLayer(1);
    green.SetSortingOrder(-100);  // orders sort within a camera, not across cameras

    struct Case {
        int firstDepth, secondDepth;
        Rgb centre, clear;
    };
    // With depths 0 and 1 the second camera draws last, so green covers red and the corner has the
    // first camera's grey. With 2 and 1 the second goes first: red ends up on top and the corner
    // is the second's magenta (255, 0, 255).
    for (const Case& c : {Case{0, 1, kGreen, kClear}, Case{2, 1, kRed, {255, 0, 255}}}) {
        w.camera->SetDepth(c.firstDepth);
        second.SetDepth(c.secondDepth);
        auto frame = w.Draw();
        EXPECT_EQ(At(*frame, 640, 360), c.centre) << c.firstDepth;
        EXPECT_EQ(At(*frame, 10, 10), c.clear) << c.firstDepth;
    }

    // A layer no camera sees is not drawn at all.
    green.GetGameObject().SetLayer(5);
    // The first camera still has depth 2 from the last case, so the second again draws first.
    // Green is on layer 5, which is in neither mask, and red remains at the centre.
    second.SetDepth(-1);
    auto frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), kRed);
}

// The three rules apply in turn, each only when the one before it ties. Both sprites cover the
// centre, so that one pixel names the winner.
TEST_F(RenderSystemTest, SortingOrderThenDistanceThenHierarchyDecideWhatIsOnTop) {
    auto& red = AddSprite("Red", "red");
    auto& green = AddSprite("Green", "green");
    struct Case {
        int redOrder, greenOrder;
        float redZ, greenZ;
        Rgb top;
    };
    // A smaller z is nearer to the camera. In the last case red is five units nearer but has order
    // -1 against 0, so green still wins: distance counts only between equal orders.
    const Case cases[] = {
        {0, 0, 0, 0, kGreen},   // later in the hierarchy
        {1, 0, 0, 0, kRed},     // higher order
        {0, 0, 1, 0, kGreen},   // red farther away
        {0, 0, -1, 0, kRed},    // red nearer
        {-1, 0, -5, 0, kGreen}, // order beats distance
    };
    // Each pass sets order and position of both sprites, so no case depends on what the one before
    // it left behind.
    for (const auto& c : cases) {
        red.SetSortingOrder(c.redOrder);
        green.SetSortingOrder(c.greenOrder);
        red.GetTransform().SetLocalPosition({0, 0, c.redZ});
        green.GetTransform().SetLocalPosition({0, 0, c.greenZ});
        auto frame = w.Draw();
        EXPECT_EQ(At(*frame, 640, 360), c.top) << c.redOrder << " " << c.greenOrder << " " << c.redZ;
    }
}

TEST_F(RenderSystemTest, ColourTintsAndAlphaBlends) {
    // Over black, half alpha and a halved red channel must give the same pixel: 255 x 0.5 is about
    // 128 in both cases. On the usual grey the two would differ.
    w.camera->SetClearColor(0x000000FFu);
    auto& sprite = AddSprite("Red", "red");
    sprite.SetColor(Color{1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(At(*w.Draw(), 640, 360), {128, 0, 0}));
    sprite.SetColor(Color{0.5f, 1, 1, 1});
    EXPECT_TRUE(Near(At(*w.Draw(), 640, 360), {128, 0, 0}));
    // The halved tint from the line above is still set; with alpha 0 the sprite must leave the
    // black background exactly as it was, hence no tolerance.
    sprite.SetAlpha(0);
    EXPECT_EQ(At(*w.Draw(), 640, 360), (Rgb{0, 0, 0}));
}

TEST_F(RenderSystemTest, GrayscaleMaterialMixesTowardsGreyByItsFactor) {
    auto& sprite = AddSprite("Red", "red");
    // Luma of pure red is 76.
    struct Case {
        float factor;
        Rgb expected;
    };
    // Each channel moves from its own value towards the luma by the factor. At 0.5 red goes from
    // 255 to about 166 and the others from 0 to 38. A factor of 3 must give the same result as 1
    // and not overshoot past grey.
    for (const Case& c : {Case{0, kRed}, Case{1, {76, 76, 76}}, Case{0.5f, {166, 38, 38}}, Case{3, {76, 76, 76}}}) {
        sprite.SetMaterial(platform::SpriteMaterial::Grayscale(c.factor));
        const Rgb got = At(*w.Draw(), 640, 360);
        EXPECT_TRUE(Near(got, c.expected)) << c.factor << " gave " << got;
    }
    // Another shader ignores the property.
    platform::SpriteMaterial other;
    // The material carries the same property at full strength but was not made by Grayscale, so
    // the exact red shows that the property alone changes nothing.
    other.SetFloat(platform::SpriteMaterial::kGrayscaleFactor, 1);
    sprite.SetMaterial(other);
    EXPECT_EQ(At(*w.Draw(), 640, 360), kRed);
}

TEST_F(RenderSystemTest, ClipShowsPartOfTheSpriteAndFlipsMirrorAboutThePivot) {
    auto& sprite = AddSprite("Red", "red");  // 32x32 at 624..656
    // The rectangle is in fractions of the sprite. A width of 0.5 keeps the left half, pixels 624
    // to 639, in its place; the half is not stretched to fill the sprite's full width.
    sprite.SetClip(platform::Rect{0, 0, 0.5f, 1});
    auto frame = w.Draw();
    EXPECT_EQ(At(*frame, 630, 360), kRed);
    EXPECT_EQ(At(*frame, 650, 360), kClear);
    // The clip is still set. Mirroring about the pivot at x 640 moves the visible half to the
    // right side, so the two probes swap colours.
    sprite.SetFlipX(true);
    frame = w.Draw();
    EXPECT_EQ(At(*frame, 630, 360), kClear);
    EXPECT_EQ(At(*frame, 650, 360), kRed);
    // "button" is lighter in its upper half; a vertical flip puts the darker half on top.
    auto& button = AddSprite("Button", "button", {-3, 0, 0});
    // Three units left of the centre. The probes at y 345 and 375 lie 15 pixels above and below
    // the middle of the button, one in each half.
    const int x = 640 - 300;
    frame = w.Draw();
    EXPECT_EQ(At(*frame, x, 345), (Rgb{90, 200, 90}));
    EXPECT_EQ(At(*frame, x, 375), (Rgb{60, 170, 60}));
    button.SetFlipY(true);
    frame = w.Draw();
    EXPECT_EQ(At(*frame, x, 345), (Rgb{60, 170, 60}));
    EXPECT_EQ(At(*frame, x, 375), (Rgb{90, 200, 90}));
}

// A picture stretched far past the screen is cut to the screen before it is drawn; what shows must be what
// the whole picture would show: each texel where the stretch puts it, also when flipped. Four columns of
// colour, each 10 units (1000 pixels) wide; texel centres at 177 and 1177 pixels, the smooth ramp between
// them half way at 677.
TEST_F(RenderSystemTest, StretchedFarPastTheScreenEachTexelLandsWhereTheStretchPutsIt) {
    // The raw surface is handed to a SurfacePtr and on to the texture below, so the test does not
    // free it itself.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    const Rgb colours[4] = {kRed, kGreen, Rgb{0, 0, 255}, Rgb{255, 255, 255}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x] =
                render_test::Argb(colours[x].r, colours[x].g, colours[x].b);
    // Four texels at 100 pixels a unit are 0.04 units wide; the scale of 1000 makes that 40 units,
    // or 4000 pixels, about three times the width of the screen.
    auto atlas = platform::SpriteAtlas::Parse(R"({"pixelsPerUnit": 100, "frames": {"bars": {"x": 0, "y": 0, "w": 4, "h": 4}}})", "Bars",
                                              platform::Texture::FromSurface(platform::SurfacePtr(surface)));
    ASSERT_TRUE(atlas);
    auto& object = w.world.CreateObject("Bars");
    object.GetTransform().SetLocalScale({1000, 1000, 1});
    auto& bars = object.AddComponent<Sprite>();
    bars.SetAtlas(atlas);
    ASSERT_TRUE(bars.SetSprite("bars"));
    // The colour the smooth ramp must have half way between two texel centres, rounded down; the
    // tolerance of 4 used below covers that rounding.
    auto mid = [](Rgb a, Rgb b) { return Rgb{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}; };
    struct Row {
        float x;
        bool flipX, flipY;
        int left, right;  // the columns centred at 177 and 1177
    };
    // At x 0.37 the picture's centre is at pixel 677 and its left edge at -1323, so column 1 spans
    // -323 to 677 and column 2 the next 1000 pixels. Moving it 10 units left shifts the view by
    // one column, giving 2 and 3. A horizontal flip swaps 1 and 2, while a vertical flip changes
    // nothing, as all rows are alike.
    for (const Row& row : {Row{0.37f, false, false, 1, 2}, Row{0.37f, true, false, 2, 1}, Row{0.37f, false, true, 1, 2}, Row{0.37f - 10, false, false, 2, 3}}) {
        SCOPED_TRACE(std::to_string(row.x) + " " + std::to_string(row.flipX) + std::to_string(row.flipY));
        object.GetTransform().SetLocalPosition({row.x, 0, 0});
        bars.SetFlipX(row.flipX);
        bars.SetFlipY(row.flipY);
        for (int frameNumber = 0; frameNumber < 2; ++frameNumber) {  // the first draw and the one after it
            auto frame = w.Draw();
            // The top, middle and bottom rows of the screen: the columns are uniform from top to
            // bottom, so a wrong vertical cut would show up as background at one of the ends.
            for (int y : {0, 360, 719}) {
                EXPECT_TRUE(Near(At(*frame, 177, y), colours[row.left], 4)) << At(*frame, 177, y);
                EXPECT_TRUE(Near(At(*frame, 1177, y), colours[row.right], 4)) << At(*frame, 1177, y);
                EXPECT_TRUE(Near(At(*frame, 677, y), mid(colours[row.left], colours[row.right]), 4)) << At(*frame, 677, y);
                // The picture reaches past both sides in each case, so background at either edge
                // would mean that it was cut too short.
                EXPECT_NE(At(*frame, 0, y), kClear);
                EXPECT_NE(At(*frame, 1279, y), kClear);
            }
        }
    }
}

// A piece drawn a little or much larger or smaller than its texels, tinted or not, inside the screen or less
// than a texel over its edge (so it reaches the renderer uncut), on a busy backdrop: the frame is the very one the renderer's own stretched copy of the piece
// gives, on the draw that makes the stretched picture and on the one that reuses it.
TEST_F(RenderSystemTest, StretchedPiecesGiveTheRenderersOwnStretchedPixels) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Random colours in each pixel make a copy that is shifted or filtered differently show up in
    // the comparison. The texture takes over the surface.
    auto noise = [&](int width, int height, bool opaque) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Mixes fully clear, fully opaque and two partly see-through alphas, so that
                // neighbours with different alpha get filtered together when the piece is
                // stretched.
                const Uint32 a = opaque ? 255u : std::array<Uint32, 4>{0u, 255u, 90u, 200u}[random() % 4];
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (a << 24) | (random() & 0xFFFFFFu);
            }
        return platform::Texture::FromSurface(platform::SurfacePtr(s));
    };
    auto backdrop = noise(1280, 720, true);
    auto seeThrough = noise(64, 48, false);
    auto solid = noise(64, 48, true);
    const platform::RenderDevice& device = w.window->Device();
    auto& object = w.world.CreateObject("Piece");
    struct Row {
        const char* what;
        platform::Texture* texture;
        SDL_Rect src, dst;
        Color color;
    };
    // The sizes are mostly one pixel off the 64x48 source, where treating the piece as unscaled
    // would be easiest to miss. The one at (1216, 672) ends at 1281 and 721, a single pixel past
    // the 1280x720 screen.
    const Row rows[] = {
        {"a pixel wider and taller", seeThrough.get(), {0, 0, 64, 48}, {100, 80, 65, 49}, Color::White()},
        {"a pixel narrower and shorter", seeThrough.get(), {0, 0, 64, 48}, {300, 80, 63, 47}, Color::White()},
        {"part of the picture, much larger", seeThrough.get(), {8, 4, 40, 30}, {500, 200, 173, 91}, Color::White()},
        {"a pixel over the left and top edges", seeThrough.get(), {0, 0, 64, 48}, {-1, -1, 65, 49}, Color::White()},
        {"a pixel over the right and bottom edges", seeThrough.get(), {0, 0, 64, 48}, {1216, 672, 65, 49}, Color::White()},
        {"tinted", seeThrough.get(), {0, 0, 64, 48}, {700, 300, 65, 47}, Color{1.0f, 0.58f, 0.13f, 1.0f}},
        {"half see-through", seeThrough.get(), {0, 0, 64, 48}, {700, 400, 63, 49}, Color{1, 1, 1, 0.5f}},
        {"opaque", solid.get(), {0, 0, 64, 48}, {900, 500, 65, 49}, Color::White()},
        {"opaque, a pixel over the bottom edge", solid.get(), {0, 0, 64, 48}, {900, 672, 65, 49}, Color::White()},
    };
    // SDL gathers render commands into batches; the flush makes it carry them out before the frame
    // is read.
    auto capture = [&] {
        SDL_RenderFlush(device.renderer);
        return w.window->CaptureFrame();
    };
    // Both null rectangles mean the whole picture over the whole screen. The noise is opaque here,
    // so it covers what the last draw left and each draw starts from the same pixels.
    auto drawBackdrop = [&] { SDL_RenderCopy(device.renderer, backdrop->Upload(device), nullptr, nullptr); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SDL_Texture* gpu = row.texture->Upload(device);
        ASSERT_NE(gpu, nullptr);
        drawBackdrop();
        CopyAsTheRendererDoes(device, gpu, row.src, row.dst, row.color);
        // The expected frame is captured before anything goes through the render context, and
        // later draws go over a fresh backdrop, so the two ways of drawing never mix in one frame.
        const auto expected = capture();
        const platform::QuadPiece piece = PieceCovering(row.src, row.dst, *row.texture);
        // A new context with the next frame number stands for the next frame, while the texture is
        // the same object, so what the first draw prepared can be used by the second.
        for (std::uint64_t frame : {1u, 2u}) {
            drawBackdrop();
            platform::RenderContext context(device, *w.camera, 1280, 720, nullptr, nullptr, true, frame);
            // The object was never moved, scaled or turned, so the piece's units are world units
            // and PieceCovering's result lands exactly on dst.
            context.DrawPieces(*row.texture, std::span(&piece, 1), object.GetTransform(), row.color);
            const auto drawn = capture();
            ASSERT_TRUE(expected && drawn);
            // No tolerance: a single pixel of the 1280x720 that is off by one in one channel fails
            // the row.
            EXPECT_EQ(DifferingPixels(*expected, *drawn), 0) << "frame " << frame;
        }
    }
}

// A card: a see-through rim of mixed alpha around an opaque left part and a clear right part.
SDL_Surface* CardPicture(std::mt19937& random, int width, int height, int rim) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onRim = x < rim || y < rim || x >= width - rim || y >= height - rim;
            const Uint32 a = onRim ? std::array<Uint32, 4>{0u, 255u, 90u, 200u}[random() % 4] : (x < width / 2 ? 255u : 0u);
            // The clear part gets random colours too. They must stay invisible, so drawing it
            // without regard to alpha would change the frame.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (a << 24) | (random() & 0xFFFFFFu);
        }
    return s;
}

// The search may pick its own rectangles, so the test checks properties and not exact positions:
// whether one was found, that each texel in it has the right alpha, and that it is large enough.
TEST(AlphaCoresTest, FindsAnOpaqueAndAClearRectangleInsideThePartsThatAreSo) {
    std::mt19937 random(5);
    struct Row {
        const char* what;
        int width, height, rim;
        bool opaque, clear;
    };
    // In the 30x20 picture the rim leaves only 9x8 texels of each kind, which must be reported as
    // no rectangle at all.
    const Row rows[] = {
        {"a card with both parts", 120, 90, 6, true, true},
        {"parts too small for copies of their own", 30, 20, 6, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::SurfacePtr s(CardPicture(random, row.width, row.height, row.rim));
        const platform::AlphaCores cores = platform::FindAlphaCores(static_cast<const std::uint32_t*>(s->pixels), s->pitch, row.width, row.height);
        // Checks the alpha byte of each texel in the rectangle. An empty rectangle passes, since
        // the loops do not run; that is why emptiness is checked separately.
        auto every = [&](const platform::TexelRect& r, std::uint32_t alpha) {
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24 != alpha) return false;
            return true;
        };
        EXPECT_EQ(!cores.opaque.Empty(), row.opaque);
        EXPECT_EQ(!cores.clear.Empty(), row.clear);
        EXPECT_TRUE(every(cores.opaque, 0xFF));
        EXPECT_TRUE(every(cores.clear, 0));
        // Most of each part, not a sliver of it (the rim's random pixels may widen a part by a few).
        if (row.opaque) EXPECT_GE(cores.opaque.w * cores.opaque.h, (row.width / 2 - row.rim) * (row.height - 2 * row.rim));
        // For the card the bound is (60 - 6) x (90 - 12) = 4212 texels, the whole clear part
        // inside the rim. A found rectangle may be larger, but not smaller.
        if (row.clear) EXPECT_GE(cores.clear.w * cores.clear.h, (row.width / 2 - row.rim) * (row.height - 2 * row.rim));
    }
}

// Parts that are wholly opaque or wholly clear can be drawn without blending or left out. The
// frame must nevertheless equal one blended copy of the whole picture, whatever the cut, tint,
// alpha or stretch.
TEST_F(RenderSystemTest, PicturesWithOpaqueOrClearPartsGiveTheRenderersOwnBlendedPixels) {
    std::mt19937 random(17);
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) reinterpret_cast<Uint32*>(static_cast<Uint8*>(back->pixels) + y * back->pitch)[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    auto backdrop = platform::Texture::FromSurface(platform::SurfacePtr(back));
    auto card = platform::Texture::FromSurface(platform::SurfacePtr(CardPicture(random, 120, 90, 6)));
    const platform::RenderDevice& device = w.window->Device();
    auto& object = w.world.CreateObject("Card");
    struct Row {
        const char* what;
        SDL_Rect src, dst;
        Color color;
    };
    // The cut rows check that the inner rectangles are cut along with the piece. The partial row
    // takes x 30 to 89 and so crosses the border between opaque and clear at 60. With the half
    // see-through colour not even the opaque part may be drawn unblended.
    const Row rows[] = {
        {"whole", {0, 0, 120, 90}, {100, 80, 120, 90}, Color::White()},
        {"cut by the left and top edges", {0, 0, 120, 90}, {-50, -30, 120, 90}, Color::White()},
        {"cut by the right edge", {0, 0, 120, 90}, {1200, 300, 120, 90}, Color::White()},
        {"part of it, through both parts", {30, 10, 60, 70}, {400, 200, 60, 70}, Color::White()},
        {"tinted", {0, 0, 120, 90}, {600, 300, 120, 90}, Color{1.0f, 0.58f, 0.13f, 1.0f}},
        {"half see-through", {0, 0, 120, 90}, {700, 400, 120, 90}, Color{1, 1, 1, 0.5f}},
        {"stretched a pixel", {0, 0, 120, 90}, {900, 500, 121, 89}, Color::White()},
        {"stretched a pixel, a pixel over the right and bottom edges", {0, 0, 120, 90}, {1160, 630, 121, 91}, Color::White()},
    };
    auto capture = [&] {
        SDL_RenderFlush(device.renderer);
        return w.window->CaptureFrame();
    };
    auto drawBackdrop = [&] { SDL_RenderCopy(device.renderer, backdrop->Upload(device), nullptr, nullptr); };
    // Counts on through all rows and never repeats a number, because the rows share one card and
    // each draw has to count as a new frame for it.
    std::uint64_t frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SDL_Texture* gpu = card->Upload(device);
        ASSERT_NE(gpu, nullptr);
        drawBackdrop();
        // Copies the whole piece in one go with the texture's blending, so the expected frame does
        // not depend on any rectangles found inside the picture.
        CopyAsTheRendererDoes(device, gpu, row.src, row.dst, row.color);
        const auto expected = capture();
        const platform::QuadPiece piece = PieceCovering(row.src, row.dst, *card);
        // The first draw finds the cores of the picture; a stretched copy's are found when it is drawn again.
        for (int draw = 0; draw < 3; ++draw) {
            drawBackdrop();
            platform::RenderContext context(device, *w.camera, 1280, 720, nullptr, nullptr, true, ++frame);
            context.DrawPieces(*card, std::span(&piece, 1), object.GetTransform(), row.color);
            const auto drawn = capture();
            ASSERT_TRUE(expected && drawn);
            EXPECT_EQ(DifferingPixels(*expected, *drawn), 0) << "draw " << draw;
        }
    }
    // Equal pixels alone would also come from blending the whole card each time. These checks show
    // that drawing really did find both rectangles and keep them with the texture.
    ASSERT_NE(card->KnownCores(), nullptr);
    EXPECT_FALSE(card->KnownCores()->opaque.Empty());
    EXPECT_FALSE(card->KnownCores()->clear.Empty());
}

// The picture holds two texels but the frame names only the first. Smooth filtering at the frame's
// edge would mix in the magenta neighbour, and at this stretch the mixture would spread over many
// pixels.
TEST_F(RenderSystemTest, OneTexelStretchedOverOrInsideTheScreenIsItsColourEverywhereItCovers) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // With a single row the texels can be indexed directly, without the pitch.
    auto* texels = static_cast<Uint32*>(surface->pixels);
    texels[0] = render_test::Argb(10, 200, 30);
    texels[1] = render_test::Argb(250, 0, 250);  // the neighbour must not bleed in
    auto atlas = platform::SpriteAtlas::Parse(R"({"pixelsPerUnit": 100, "frames": {"dot": {"x": 0, "y": 0, "w": 1, "h": 1}}})", "Dot",
                                              platform::Texture::FromSurface(platform::SurfacePtr(surface)));
    ASSERT_TRUE(atlas);
    auto& object = w.world.CreateObject("Sheet");
    auto& sheet = object.AddComponent<Sprite>();
    sheet.SetAtlas(atlas);
    ASSERT_TRUE(sheet.SetSprite("dot"));
    struct Row {
        Vec2 scale;
        float alpha;
        Rgb inside;
        bool coversScreen;
    };
    // One texel is 0.01 units, so the scale equals the size in pixels: 2600x1400 covers the
    // screen, 600x300 covers x 340 to 939 and y 210 to 509. At half alpha over the grey of 32 the
    // result is (10 + 32) / 2 = 21, (200 + 32) / 2 = 116 and (30 + 32) / 2 = 31.
    for (const Row& row : {Row{{2600, 1400}, 1.0f, {10, 200, 30}, true}, Row{{2600, 1400}, 0.5f, {21, 116, 31}, true},
                           Row{{600, 300}, 1.0f, {10, 200, 30}, false}}) {
        SCOPED_TRACE(std::to_string(row.scale.x) + " alpha " + std::to_string(row.alpha));
        object.GetTransform().SetLocalScale({row.scale.x, row.scale.y, 1});
        sheet.SetColor(Color{1, 1, 1, row.alpha});
        auto frame = w.Draw();
        for (auto [x, y] : {std::pair{640, 360}, std::pair{400, 250}, std::pair{880, 470}})
            EXPECT_TRUE(Near(At(*frame, x, y), row.inside, 1)) << At(*frame, x, y);
        // Opposite corners show the background exactly when the sheet does not cover the screen,
        // so one comparison serves both kinds of row.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{1279, 719}})
            EXPECT_EQ(At(*frame, x, y) == kClear, !row.coversScreen) << At(*frame, x, y);
    }
}

// A plain sheet over the whole screen (one texel stretched), opaque or see-through, tinted or not and at any
// alpha, drawn over a busy backdrop: the very pixels a copy of its picture (the texel's colour everywhere) gives.
TEST_F(RenderSystemTest, APlainSheetGivesThePixelsOfItsPicturesCopy) {
    std::mt19937 random(5);
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    // All 32 bits are random here, alpha included, unlike the backdrops of the tests above.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) reinterpret_cast<Uint32*>(static_cast<Uint8*>(noise->pixels) + y * noise->pitch)[x] = random();
    auto backdrop = platform::Texture::FromSurface(platform::SurfacePtr(noise));
    const platform::RenderDevice& device = w.window->Device();
    auto drawBackdrop = [&] {
        SDL_Texture* gpu = backdrop->Upload(device);
        // The noise has random alpha, so it is copied without blending; otherwise pixels of the
        // previous draw would shine through and the two captures would start from different
        // backdrops.
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(device.renderer, gpu, nullptr, nullptr);
    };
    auto capture = [&] {
        SDL_RenderFlush(device.renderer);
        return w.window->CaptureFrame();
    };
    auto& object = w.world.CreateObject("Sheet");
    object.GetTransform().SetLocalScale({2600, 1400, 1});
    auto& sheet = object.AddComponent<Sprite>();
    struct Row {
        Uint32 texel;
        Color tint;
    };
    const Color cover = Color::FromRgba32(0xC9, 0xEC, 0xFF);
    const Uint32 white = render_test::Argb(255, 255, 255), seeThrough = render_test::Argb(200, 120, 40, 128);
    std::vector<Row> rows;
    // The alphas include the ends where rounding matters: 0.996 is about 254 of 255, just short of
    // opaque, and 0.004 is about 1. With three tints and two texels this makes 36 rows, and the
    // row's alpha replaces the one in the tint.
    for (float alpha : {1.0f, 0.996f, 0.5f, 0.25f, 0.02f, 0.004f})
        for (Color tint : {cover, Color::White(), Color{0.3f, 0.6f, 0.9f, 1}})
            for (Uint32 texel : {white, seeThrough}) rows.push_back({texel, {tint.r, tint.g, tint.b, alpha}});
    std::uint64_t frame = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.texel << std::dec << " tinted " << row.tint.r << ", " << row.tint.g << ", "
                                        << row.tint.b << ", " << row.tint.a);
        SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        *static_cast<Uint32*>(one->pixels) = row.texel;
        // Each row brings a new atlas with its own texture, so nothing prepared for an earlier
        // texel can be reused. The sprite is chosen again after the atlas has been replaced.
        sheet.SetAtlas(platform::SpriteAtlas::Parse(R"({"pixelsPerUnit": 100, "frames": {"dot": {"x": 0, "y": 0, "w": 1, "h": 1}}})", "Dot",
                                                    platform::Texture::FromSurface(platform::SurfacePtr(one))));
        ASSERT_TRUE(sheet.SetSprite("dot"));
        sheet.SetColor(row.tint);

        // The reference is a picture of the screen's size filled with the texel, so it is copied
        // one to one and no scaling takes part in the expected pixels.
        SDL_Surface* filled = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(filled, nullptr, row.texel);
        auto picture = platform::Texture::FromSurface(platform::SurfacePtr(filled));
        SDL_Texture* gpu = picture->Upload(device);
        drawBackdrop();
        SDL_SetTextureColorMod(gpu, Color::ChannelByte(row.tint.r), Color::ChannelByte(row.tint.g), Color::ChannelByte(row.tint.b));
        SDL_SetTextureAlphaMod(gpu, Color::ChannelByte(row.tint.a));
        // Blending is left out only when both the tint's alpha byte and the texel's alpha are 255.
        // White at 0.996 is therefore blended, as is the see-through texel at full tint alpha.
        const bool opaque = Color::ChannelByte(row.tint.a) == 255 && row.texel >> 24 == 255;
        SDL_SetTextureBlendMode(gpu, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(device.renderer, gpu, nullptr, nullptr);
        const auto expected = capture();

        drawBackdrop();
        platform::RenderContext context(device, *w.camera, 1280, 720, nullptr, nullptr, true, ++frame);
        // Rendered directly and not through w.Draw(), so that the sheet is drawn over the backdrop
        // put there just before.
        sheet.Render(context);
        const auto drawn = capture();
        ASSERT_TRUE(expected && drawn);
        EXPECT_EQ(DifferingPixels(*expected, *drawn), 0);
    }
}

// Follows the number of stored pictures through sharing, a change of size, the destruction of a
// sprite and the passing of frames. The order of the steps matters, as each count builds on the
// one before.
TEST_F(RenderSystemTest, SpritesStretchingOneFrameToOneSizeShareOnePictureWhileAnyHoldsIt) {
    platform::BakedPictures bakes;
    // The last two arguments are the frame number, 0, and the store that the sprites share their
    // stretched pictures through.
    platform::RenderContext context(w.window->Device(), *w.camera, 1280, 720, w.fonts.get(), w.collections.get(), true, 0, &bakes);
    auto stretched = [&](const char* name, float scale) -> Sprite& {
        auto& sprite = AddSprite(name, "circle");
        sprite.GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
        return sprite;
    };
    Sprite& a = stretched("A", 3);
    Sprite& b = stretched("B", 3);
    Sprite& c = stretched("C", 2);
    a.Render(context);
    b.Render(context);
    // Same frame and same size, so the second sprite takes the first one's picture. The third, at
    // scale 2, needs another and brings the count to 2.
    EXPECT_EQ(bakes.Count(), 1u);
    c.Render(context);
    EXPECT_EQ(bakes.Count(), 2u);
    a.GetGameObject().GetTransform().SetLocalScale({2, 2, 1});  // now as c: a's old picture stays b's
    a.Render(context);
    EXPECT_EQ(bakes.Count(), 2u);
    // Destruction is only queued here and carried out by EndFrame, after which the reference b
    // must not be used.
    w.world.QueueDestroy(b.GetGameObject());
    w.world.EndFrame();
    EXPECT_EQ(bakes.Count(), 2u) << "a keeps its old picture as a spare for a couple of frames";
    // Frame 3 is far enough from frame 0 for a to give up its spare. The picture at scale 3 then
    // has no holder left, and only the one that a shares with c remains.
    platform::RenderContext later(w.window->Device(), *w.camera, 1280, 720, w.fonts.get(), w.collections.get(), true, 3, &bakes);
    a.Render(later);
    EXPECT_EQ(bakes.Count(), 1u) << "the picture goes with the last sprite that drew it";

    // A picture is never handed out for another source, nor once its source is gone.
    auto source = platform::Texture::Blank(4, 4), other = platform::Texture::Blank(4, 4), picture = platform::Texture::Blank(8, 8);
    // The key holds the plain address of its source, which does not keep the texture alive. Find
    // is therefore also given the source itself, and the same key with another texture must find
    // nothing.
    const platform::BakeKey key{source.get(), "f", 8, 8, {1, 1}};
    bakes.Keep(key, source, picture);
    EXPECT_EQ(bakes.Find(key, source), picture);
    EXPECT_EQ(bakes.Find(key, other), nullptr);
    // The key still contains the address of the released texture. The test itself still holds the
    // picture, so a miss can only come from the source being gone.
    source.reset();
    EXPECT_EQ(bakes.Find(key, nullptr), nullptr);
}

TEST_F(RenderSystemTest, ScreenScaleOfAMovedObjectDoesNotDependOnWhereItIs) {
    // A card far along a scaled strip: the size a picture is made at must not wobble with the card's place.
    auto& strip = w.world.CreateObject("Strip");
    strip.GetTransform().SetLocalScale({0.7f, 0.7f, 1});
    auto& card = w.world.CreateObject("Card");
    card.SetParent(&strip);
    card.GetTransform().SetLocalScale({0.6f, 0.6f, 1});
    platform::RenderContext context(w.window->Device(), *w.camera, 1280, 720, nullptr, nullptr, true);
    const Vec2 atHome = context.ScreenScaleOf(card.GetTransform());
    // The scales of parent and child multiply: 0.7 x 0.6 = 0.42, times the pixels in a unit.
    EXPECT_NEAR(atHome.x, 0.42f * context.PixelsPerUnit(), 1e-4f);
    // Compared exactly, not with a tolerance. Taking the scale from the difference of two
    // transformed points would lose digits at offsets such as -48123.1 and give a slightly
    // different size at each place.
    for (float x : {3.3f, -17.9f, 251.7f, 3333.3f, -48123.1f}) {
        strip.GetTransform().SetLocalPosition({x, 0.37f, 0});
        card.GetTransform().SetLocalPosition({x * 0.3f, -1.1f, 0});
        const Vec2 moved = context.ScreenScaleOf(card.GetTransform());
        EXPECT_EQ(moved.x, atHome.x) << x;
        EXPECT_EQ(moved.y, atHome.y) << x;
    }
    // Turned a quarter, the object's x axis runs down the screen's y: its scales are still its own.
    strip.GetTransform().SetLocalScale({0.5f, 2.0f, 1});
    // The child has no scale of its own now. Its x axis points along the parent's y after the turn
    // and so takes the factor 2.0, while its y axis takes 0.5.
    card.GetTransform().SetLocalScale({1, 1, 1});
    card.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const Vec2 turned = context.ScreenScaleOf(card.GetTransform());
    EXPECT_NEAR(turned.x, 2.0f * context.PixelsPerUnit(), 1e-2f);
    EXPECT_NEAR(turned.y, 0.5f * context.PixelsPerUnit(), 1e-2f);
}

// Follows one panel through three states: larger than its borders, smaller than both together, and
// with the centre left out.
TEST_F(RenderSystemTest, SlicedSpriteStretchesItsMiddleAndKeepsItsBorders) {
    auto& object = w.world.CreateObject("Panel");
    auto& panel = object.AddComponent<platform::SlicedSprite>("Test", "panel", Vec2{300, 200});
    auto frame = w.Draw();
    // 300x200 centred: x 490..790, y 260..460. The 16-pixel corners are solid blue, the edge 4 pixels.
    const Rgb blue{40, 60, 160};
    EXPECT_EQ(At(*frame, 490, 260), blue);
    EXPECT_EQ(At(*frame, 505, 275), blue);   // inside the top-left corner
    EXPECT_EQ(At(*frame, 775, 445), blue);   // inside the bottom-right corner
    EXPECT_EQ(At(*frame, 640, 262), blue);   // top edge
    EXPECT_NE(At(*frame, 640, 270), blue);   // the edge stays 4 pixels thick when stretched
    // The columns just outside the panel: 490 is its first and 789 its last, so 489 and 790 must
    // be background.
    EXPECT_EQ(At(*frame, 489, 300), kClear);
    EXPECT_EQ(At(*frame, 790, 300), kClear);

    // Smaller than its borders: the borders shrink together and nothing spills outside.
    panel.SetDimensions({20, 20});
    frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), blue);
    EXPECT_EQ(At(*frame, 628, 360), kClear);
    EXPECT_EQ(At(*frame, 652, 360), kClear);
    // Without the centre only the frame is drawn.
    panel.SetDimensions({300, 200});
    panel.SetFillCenter(false);
    frame = w.Draw();
    // The same pixel was blue a moment ago in the small panel, so background here shows that the
    // new size and the missing centre both took effect.
    EXPECT_EQ(At(*frame, 640, 360), kClear);
    EXPECT_EQ(At(*frame, 490, 260), blue);
}

TEST_F(RenderSystemTest, TexturedQuadShowsALoadedPictureUntilReleased) {
    // Here the surface only serves to write the file and is handed to nobody, so the test frees it
    // itself.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, render_test::Argb(0, 0, 255));
    const auto file = w.folder.Path() / "blue.png";
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);

    auto& object = w.world.CreateObject("Picture");
    // One unit each way is 100 pixels, so the 8x8 picture is stretched over 590 to 689 and the
    // probes at 595 and 585 lie on either side of its left edge.
    auto& quad = object.AddComponent<platform::TexturedQuad>(Vec2{1, 1});
    std::string error;
    ASSERT_TRUE(quad.LoadFromFile(file, &error)) << error;
    auto frame = w.Draw();
    EXPECT_EQ(At(*frame, 640, 360), (Rgb{0, 0, 255}));
    EXPECT_EQ(At(*frame, 595, 360), (Rgb{0, 0, 255}));  // stretched to 100x100 pixels
    EXPECT_EQ(At(*frame, 585, 360), kClear);

    // A failed load keeps the picture shown.
    EXPECT_FALSE(quad.LoadFromFile(w.folder.Path() / "missing.png", &error));
    EXPECT_FALSE(error.empty());
    // Loading from bytes may be called without an error string. After two failures of different
    // kinds the quad must still hold the texture it had.
    EXPECT_FALSE(quad.LoadFromBytes("not a picture"));
    EXPECT_TRUE(quad.HasTexture());

    // A weak pointer watches the texture without keeping it alive. That it has expired right after
    // Release shows that the quad was the last owner and did not put off letting go.
    std::weak_ptr<platform::Texture> weak = quad.GetTexture();
    quad.Release();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(quad.HasTexture());
    EXPECT_EQ(At(*w.Draw(), 640, 360), kClear);
}

TEST_F(RenderSystemTest, ProgressBarShowsItsValue) {
    auto& object = w.world.CreateObject("Bar");
    auto& bar = platform::ProgressBar::Create(object, "Test", "bar_bg", "bar_fill", 400, 40);
    std::vector<float> seen;
    // Subscribed before the first SetValue, so the list records each change from the start.
    auto sub = bar.ValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    struct Case {
        float in, stored;
    };
    // Values outside 0 to 1 are brought to the nearer end, and NaN becomes 0. NaN needs its own
    // case because it compares false with both limits and could pass through an ordinary range
    // check.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-1, 0}, Case{2, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{0.5f, 0.5f}})
    {
        bar.SetValue(c.in);
        EXPECT_FLOAT_EQ(bar.Value(), c.stored) << c.in;
    }
    // Listeners get the stored value and not the one passed in: -1 is reported as 0 and 2 as 1.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0, 1, 0, 0.5f}));

    // The bar spans x 440..840; half full, the fill ends at 640.
    auto frame = w.Draw();
    const Rgb fill{255, 200, 0};
    EXPECT_EQ(At(*frame, 460, 360), fill);
    EXPECT_EQ(At(*frame, 630, 360), fill);
    EXPECT_NE(At(*frame, 660, 360), fill);
    EXPECT_NE(At(*frame, 660, 360), kClear);  // the background shows past the fill
    // At 0 the fill must vanish even at x 460, close to the left end, where a leftover sliver
    // would show first.
    bar.SetValue(0);
    frame = w.Draw();
    EXPECT_NE(At(*frame, 460, 360), fill);

    // Clipping instead of widening.
    auto& clipped = w.world.CreateObject("Clipped");
    // Two units up is 200 pixels, so this sprite is centred on y 160, clear of the first bar.
    clipped.GetTransform().SetLocalPosition({0, 2, 0});
    auto& red = clipped.AddComponent<Sprite>("Test", "red");
    auto& clipBar = clipped.AddComponent<platform::ProgressBar>();
    // The sprite keeps its size and place, 624 to 655, and at half value only its left half shows.
    // The bar has no background of its own, so pixel 650 is the camera's clear colour.
    clipBar.SetFill(red, platform::ProgressBar::FillMode::Clip);
    clipBar.SetValue(0.5f);
    frame = w.Draw();
    EXPECT_EQ(At(*frame, 630, 160), kRed);
    EXPECT_EQ(At(*frame, 650, 160), kClear);
}

TEST_F(RenderSystemTest, AnimatorStepsFramesOnVirtualTime) {
    auto& sprite = AddSprite("Animated", "red");
    // The animator sits on the same object as the sprite and changes which frame that sprite
    // shows.
    auto& animator = sprite.GetGameObject().AddComponent<platform::SpriteAnimator>();
    // Ten frames a second, so each lasts 0.1 s; the last argument says whether the clip loops.
    // "once" takes 0.3 s for its three frames.
    animator.AddClip({"blink", {"red", "green"}, 10, true});
    animator.AddClip({"once", {"green", "star", "red"}, 10, false});
    std::vector<std::string> completed;
    auto sub = animator.ClipCompleted.Subscribe([&](const std::string& clip) { completed.push_back(clip); });
    EXPECT_FALSE(animator.Play("missing"));
    // Advances the world's time by hand, so the steps do not depend on how fast the test runs.
    testing_support::FrameDriver frames(w.world);

    ASSERT_TRUE(animator.Play("blink"));
    EXPECT_EQ(sprite.SpriteName(), "red");
    frames.RunFor(0.1);
    EXPECT_EQ(sprite.SpriteName(), "green");
    frames.RunFor(0.1);
    EXPECT_EQ(sprite.SpriteName(), "red");  // looped
    // Going round the loop is not a completion, so nothing may have been reported yet.
    EXPECT_TRUE(completed.empty());

    // Replaces the looping clip while it is still playing. The one second that follows is far
    // longer than the clip's 0.3 s, so a completion reported again on later frames would appear in
    // the list.
    ASSERT_TRUE(animator.Play("once"));
    frames.RunFor(1.0);
    EXPECT_EQ(sprite.SpriteName(), "red");  // stays on its last frame
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(completed, std::vector<std::string>{"once"});
    EXPECT_EQ(At(*w.Draw(), 640, 360), kRed);
}

// A smaller window: the screen is reported to the world and the camera scales the design to it.
TEST(RenderWindowTest, HeadlessWindowReportsItsSizeAndScalesTheDesign) {
    // Half the usual size each way, so a design unit is 50 screen pixels instead of 100.
    render_test::RenderWorld w(640, 360);
    ASSERT_TRUE(w.window) << w.error;
    EXPECT_TRUE(w.window->IsHeadless());
    EXPECT_EQ(w.world.GetScreen().Width(), 640);
    EXPECT_EQ(w.world.GetScreen().Height(), 360);
    auto& object = w.world.CreateObject("Red");
    object.AddComponent<Sprite>("Test", "red");  // 32 design pixels: 16 screen pixels
    auto& labelObject = w.world.CreateObject("Label");
    labelObject.GetTransform().SetLocalPosition({0, 1, 0});
    auto& label = labelObject.AddComponent<platform::TextLabel>("Hi");
    auto frame = w.Draw();
    ASSERT_EQ(frame->Width(), 640);
    EXPECT_EQ(At(*frame, 320, 180), kRed);
    // Sixteen pixels centred on 320 cover 312 to 327, so 313 is just inside and 310 just outside.
    // At full scale the sprite would reach to 304 and fail the last probe.
    EXPECT_EQ(At(*frame, 313, 180), kRed);
    EXPECT_EQ(At(*frame, 310, 180), kClear);
    // Measured at design size whatever the screen; drawn at the screen's scale, half as wide as at full size.
    auto inkSpan = [](const platform::Texture& f, int y0, int y1) {
        // Finds the leftmost and rightmost columns with bright red in rows y0 up to but not
        // including y1. The limit of 0.5 is well above the background's 32 / 255, about 0.13. Both
        // values stay -1 when no ink is found.
        int first = -1, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < f.Width(); ++x)
                if (f.PixelAt(x, y).r > 0.5f) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    render_test::RenderWorld full;
    auto& fullLabelObject = full.world.CreateObject("Label");
    fullLabelObject.GetTransform().SetLocalPosition({0, 1, 0});
    auto& fullLabel = fullLabelObject.AddComponent<platform::TextLabel>("Hi");
    // The second label has not been drawn yet at this point, so its width has to come from
    // measuring the text and not from a frame.
    EXPECT_FLOAT_EQ(label.RenderedWidth(), fullLabel.RenderedWidth());
    // One unit above the centre is y 130 in the small window and 260 in the full one; the bands
    // reach 20 and 40 pixels to either side, the same part of the design in both.
    const auto [first, last] = inkSpan(*frame, 110, 150);
    const auto [fullFirst, fullLast] = inkSpan(*full.Draw(), 220, 300);
    // An empty span of -1 to -1 would count as one pixel wide, and two of them could pass the
    // width check below, so ink must be there first.
    ASSERT_GE(first, 0);
    ASSERT_GE(fullFirst, 0);
    // Glyph edges are smoothed and fall on whole pixels differently at the two scales, so the
    // halved width may be off by up to 2.
    EXPECT_NEAR(last - first + 1, (fullLast - fullFirst + 1) / 2.0, 2);
    EXPECT_NEAR((first + last) / 2.0, 320, 2);
}

}  // namespace
