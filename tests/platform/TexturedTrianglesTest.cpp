// Turned pictures drawn straight into the software renderer's picture give the very pixels SDL_RenderGeometry
// gives for the same triangles, or are left to the renderer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/RenderContext.h"
#include "platform/TexturedTriangles.h"

namespace {

using platform::SurfacePtr;

// Fills a picture with random colours, drawing from the caller's generator, so a fixed seed gives
// the same pictures on each run. When not opaque, alpha is picked from six values that include
// both ends and their neighbours 1 and 254, where rounding in a blend shows most easily.
SurfacePtr Noise(std::mt19937& random, int width, int height, bool opaque) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint32 a = opaque ? 255u : std::array<Uint32, 6>{0u, 255u, 90u, 200u, 1u, 254u}[random() % 6];
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (a << 24) | (random() & 0xFFFFFFu);
        }
    return s;
}

// The duplicate call takes a non-const pointer although the source is just read, hence the cast.
// The caller owns the new surface.
SurfacePtr Copy(const SDL_Surface& s) { return SurfacePtr(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&s))); }

// Counts pixels that differ in any of their 32 bits, alpha included. It walks the first picture's
// size, so the second must be at least as large, and both need four bytes a pixel. Each row is
// found by that surface's own pitch.
int Differing(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch)[x] !=
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch)[x])
                ++differing;
    return differing;
}

// A quad as the render context makes one: the picture's part (u0, v0)-(u1, v1) turned by `degrees` about
// its centre, `width` x `height` pixels before turning (negative mirrors it).
struct Quad {
    float cx, cy, width, height, degrees;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    SDL_Color color{255, 255, 255, 255};
};

// Gives the corners clockwise from the top left as they stand before turning. With no turn, a 64
// by 48 quad at (100, 80) runs from (68, 56) to (132, 104). A negative width swaps left and right
// while the texture points stay, which mirrors the picture and reverses the winding.
std::vector<SDL_Vertex> Corners(const Quad& q) {
    const float r = q.degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    auto at = [&](float x, float y) { return SDL_FPoint{q.cx + c * x - s * y, q.cy + s * x + c * y}; };
    const float hw = q.width / 2, hh = q.height / 2;
    return {SDL_Vertex{at(-hw, -hh), q.color, {q.u0, q.v0}}, SDL_Vertex{at(hw, -hh), q.color, {q.u1, q.v0}},
            SDL_Vertex{at(hw, hh), q.color, {q.u1, q.v1}}, SDL_Vertex{at(-hw, hh), q.color, {q.u0, q.v1}}};
}

// Two triangles that share the diagonal from corner 0 to corner 2. Pixels along it must be drawn
// once, or a see-through picture would show a seam.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

class TexturedTrianglesTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 200;

    // The renderer's own pixels for the triangles over the backdrop.
    SurfacePtr AsTheRendererDraws(const SDL_Surface& picture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
        // Draws on a copy, so the backdrop stays unchanged for the run it will be compared with.
        SurfacePtr target = Copy(*backdrop);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&picture));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
        // The renderer may hold draws back in a queue; the flush makes sure the pixels are in the
        // surface before it is returned.
        SDL_RenderFlush(renderer);
        // The texture goes first because destroying the renderer frees the textures that belong to
        // it.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        return target;
    }

    // Must stay declared above the two pictures, whose initialisers draw from it in turn. Changing
    // the order or the seed changes the pixels of every test here.
    std::mt19937 random{23};
    // See-through pixels in the backdrop too: the blend sums the target's alpha as well.
    SurfacePtr backdrop = Noise(random, kWidth, kHeight, false);
    SurfacePtr picture = Noise(random, 64, 48, false);
};

TEST_F(TexturedTrianglesTest, TurnedQuadsGiveTheRenderersOwnPixels) {
    struct Row {
        const char* what;
        Quad quad;
    };
    // The rows vary turn, scale, winding, clipping and tint, one or two at a time, so a failing
    // row points at the part of the drawing that went wrong.
    const Row rows[] = {
        {"turned a little", {100, 80, 64, 48, 6}},
        {"turned the other way", {100, 80, 64, 48, -6}},
        {"at 45 degrees, larger", {160, 100, 150, 110, 45}},
        {"upside down, smaller", {60, 60, 40, 30, 180.5f}},
        {"nearly a quarter turn", {200, 90, 64, 48, 89.9f}},
        {"mirrored (the other winding)", {150, 100, -90, 70, 20}},
        {"part of the picture, much larger", {160, 100, 200, 160, 30, 0.125f, 0.25f, 0.75f, 0.875f}},
        {"over the left and top edges", {10, 5, 80, 60, 33}},
        {"over the right and bottom edges", {310, 195, 80, 60, -71}},
        {"larger than the screen", {160, 100, 700, 500, 12}},
        {"wholly off the screen", {-200, 100, 64, 48, 10}},
        {"a sliver", {160, 100, 120, 2, 17}},
        {"at fractional pixels", {100.37f, 80.81f, 63.3f, 47.6f, 3.3f}},
        {"tinted", {120, 90, 64, 48, 25, 0, 0, 1, 1, {255, 148, 33, 255}}},
        {"half see-through", {120, 90, 64, 48, -25, 0, 0, 1, 1, {255, 255, 255, 128}}},
        {"tinted and faded", {120, 90, 64, 48, 140, 0, 0, 1, 1, {40, 200, 90, 77}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto vertices = Corners(row.quad);
        const auto expected = AsTheRendererDraws(*picture, vertices, kQuadIndices);
        SurfacePtr drawn = Copy(*backdrop);
        // A false result would mean the draw had been declined, leaving the bare backdrop, so it
        // ends the test before the pixels are compared.
        ASSERT_TRUE(platform::DrawTexturedTriangles(*drawn, *picture, vertices, kQuadIndices));
        EXPECT_EQ(Differing(*expected, *drawn), 0);
    }
}

TEST_F(TexturedTrianglesTest, ManyQuadsAtRandomPlacesTurnsAndTintsGiveTheRenderersOwnPixels) {
    // The places reach past all sides of the 320 by 200 target: x runs from -40 to 360, and y,
    // scaled by 0.6, from -24 to 216. Negative sizes give mirrored quads.
    std::uniform_real_distribution<float> place(-40, 360), size(-160, 160), turn(-360, 360), fraction(0, 1);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int k = 0; k < 40; ++k) {
        Quad q{place(random), place(random) * 0.6f, size(random), size(random), turn(random)};
        // The first texture point falls in the lower half and the second in the upper half, so the
        // part is the right way round and inside the picture.
        if (k % 3 == 0) {
            q.u0 = fraction(random) * 0.5f;
            q.v0 = fraction(random) * 0.5f;
            q.u1 = 0.5f + fraction(random) * 0.5f;
            q.v1 = 0.5f + fraction(random) * 0.5f;
        }
        if (k % 4 == 0) q.color = SDL_Color{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random())};
        SCOPED_TRACE("quad " + std::to_string(k));
        const auto corners = Corners(q);
        const auto expected = AsTheRendererDraws(*picture, corners, kQuadIndices);
        SurfacePtr drawn = Copy(*backdrop);
        ASSERT_TRUE(platform::DrawTexturedTriangles(*drawn, *picture, corners, kQuadIndices));
        EXPECT_EQ(Differing(*expected, *drawn), 0);
        // The joined draw needs one colour throughout, since mixed vertex colours are declined, so
        // just the plain white quads are collected.
        if (q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255) {
            // Indices are shifted by the vertices already stored, so this has to come before the
            // insert. The second quad gets 4, 5, 6, 4, 6, 7.
            for (int i : kQuadIndices) indices.push_back(static_cast<int>(vertices.size()) + i);
            vertices.insert(vertices.end(), corners.begin(), corners.end());
        }
    }
    // Many pieces in one draw, each over the ones before.
    SCOPED_TRACE("all the untinted ones in one draw");
    const auto expected = AsTheRendererDraws(*picture, vertices, indices);
    SurfacePtr drawn = Copy(*backdrop);
    ASSERT_TRUE(platform::DrawTexturedTriangles(*drawn, *picture, vertices, indices));
    EXPECT_EQ(Differing(*expected, *drawn), 0);
}

TEST_F(TexturedTrianglesTest, LeavesToTheRendererWhatItCannotDrawAsTheRendererDoes) {
    Quad turned{100, 80, 64, 48, 10};
    auto mixedColours = Corners(turned);
    mixedColours[2].color = SDL_Color{255, 0, 0, 255};
    auto outsideThePicture = Corners(turned);
    outsideThePicture[1].tex_coord.x = 1.5f;
    // Not turned: the renderer copies the two triangles as one rectangle.
    const auto straight = Corners(Quad{100, 80, 64, 48, 0});
    const auto farAway = Corners(Quad{3e7f, 80, 64, 48, 10});
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    struct Row {
        const char* what;
        std::vector<SDL_Vertex> vertices;
        SDL_Surface* target;
    };
    // A null target stands for a fresh copy of the backdrop; just the last row brings its own
    // surface.
    const Row rows[] = {
        {"vertices of more than one colour", mixedColours, nullptr},
        {"texture points outside the picture", outsideThePicture, nullptr},
        {"a rectangle", straight, nullptr},
        {"positions past the renderer's integers", farAway, nullptr},
        {"a target of another format", Corners(turned), rgb.get()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SurfacePtr drawn = Copy(*backdrop);
        SDL_Surface* target = row.target ? row.target : drawn.get();
        SurfacePtr before = Copy(*target);
        EXPECT_FALSE(platform::DrawTexturedTriangles(*target, *picture, row.vertices, kQuadIndices));
        // Declining has to leave the target untouched, because the renderer then draws the same
        // piece on it, and a half-done blend would be counted twice.
        EXPECT_EQ(Differing(*before, *target), 0) << "drew something";
    }
}

// Through the render context: a turned piece over a copy still queued at the renderer lands over it, as when the
// renderer draws the piece itself (a device that names no target picture leaves every piece to it).
TEST(TexturedTrianglesInTheFrame, ATurnedPieceOverQueuedDrawsGivesTheRenderersFrame) {
    render_test::RenderWorld w;
    ASSERT_TRUE(w.window) << w.error;
    std::mt19937 random(31);
    auto backdrop = platform::Texture::FromSurface(Noise(random, 1280, 720, true));
    auto picture = platform::Texture::FromSurface(Noise(random, 64, 48, false));
    const platform::RenderDevice& device = w.window->Device();
    // Without a target picture both runs would take the renderer's path, and the comparison would
    // prove nothing.
    ASSERT_NE(device.target, nullptr);
    platform::RenderDevice rendererOnly = device;
    rendererOnly.target = nullptr;
    auto& object = w.world.CreateObject("Turned");
    object.GetTransform().SetLocalPosition({0.4f, 0.3f, 0});
    object.GetTransform().SetLocalScale({1.7f, 1.3f, 1});
    platform::QuadPiece piece;
    // At 100 pixels a unit this is 64 by 48 pixels, the picture's own size, and the object's scale
    // makes it about 109 by 62 on screen.
    piece.min = {-0.32f, -0.24f};
    piece.max = {0.32f, 0.24f};
    for (float degrees : {7.0f, -33.0f, 135.0f}) {
        SCOPED_TRACE(degrees);
        object.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        std::shared_ptr<platform::Texture> frames[2];
        for (int i = 0; i < 2; ++i) {
            // Covers the whole frame, which also wipes the piece from the run before. It is left
            // in the queue on purpose: a piece written straight into the target before this copy
            // is carried out would end up hidden under it.
            SDL_RenderCopy(device.renderer, backdrop->Upload(device), nullptr, nullptr);
            // The first run leaves the piece to the renderer and the second has a target to draw
            // into; the rest of the two runs is the same.
            platform::RenderContext context(i == 0 ? rendererOnly : device, *w.camera, 1280, 720, nullptr, nullptr, true, 1);
            context.DrawPieces(*picture, std::span(&piece, 1), object.GetTransform(), platform::Color{1, 0.8f, 0.6f, 0.9f});
            SDL_RenderFlush(device.renderer);
            frames[i] = w.window->CaptureFrame();
            ASSERT_TRUE(frames[i]);
        }
        EXPECT_EQ(Differing(*frames[0]->Surface(), *frames[1]->Surface()), 0);
    }
}

}  // namespace
