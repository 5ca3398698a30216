// See-through rectangles blended straight into the software renderer's picture give the very pixels the
// renderer's own filled rectangle gives.

#include <gtest/gtest.h>

#include <SDL.h>

#include <random>

#include "platform/BlendedFill.h"
#include "platform/Texture.h"

namespace {

using platform::SurfacePtr;

// Draws each rectangle twice over the same random backdrop, once with SDL's software renderer and
// once with BlendFillRect, and counts the pixels that differ. One differing pixel fails the row.
TEST(BlendedFillTest, GivesTheRenderersOwnFilledRectangle) {
    constexpr int kWidth = 320, kHeight = 200;
    // The fixed seed gives the same backdrop on each run, so a failure can be repeated.
    std::mt19937 random(41);
    // Every value in every channel, alpha too, many times over.
    SurfacePtr backdrop(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width times
    // four.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) reinterpret_cast<Uint32*>(static_cast<Uint8*>(backdrop->pixels) + y * backdrop->pitch)[x] = random();
    struct Row {
        const char* what;
        SDL_Rect rect;
        SDL_Color color;
    };
    const Row rows[] = {
        {"the whole picture, half see-through", {0, 0, kWidth, kHeight}, {201, 236, 255, 128}},
        {"inside, an odd width from an odd column, nearly opaque", {21, 30, 103, 50}, {10, 200, 30, 254}},
        {"inside, nearly clear", {20, 30, 100, 50}, {255, 255, 255, 1}},
        {"clear", {20, 30, 100, 50}, {255, 0, 0, 0}},
        {"over every edge", {-30, -20, kWidth + 60, kHeight + 40}, {90, 17, 250, 77}},
        {"no width or height (one pixel)", {40, 40, 0, -3}, {0, 0, 0, 200}},
        {"wholly outside", {kWidth + 5, 10, 30, 30}, {0, 0, 0, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both pictures start from a fresh copy, so no row sees what an earlier one drew.
        SurfacePtr expected(SDL_DuplicateSurface(backdrop.get()));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected.get());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, row.color.r, row.color.g, row.color.b, row.color.a);
        SDL_RenderFillRect(renderer, &row.rect);
        // SDL may queue draw commands; the flush makes sure that the pixels are written before
        // they are compared.
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        SurfacePtr drawn(SDL_DuplicateSurface(backdrop.get()));
        // True is expected even for the clear and the wholly outside rectangle, so the result
        // tells whether the format was handled, not whether a pixel changed.
        ASSERT_TRUE(platform::BlendFillRect(*drawn, row.rect, row.color));
        int differing = 0;
        // Whole 32-bit values are compared, so a difference in alpha counts as much as one in
        // colour.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch)[x] !=
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch)[x])
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
    // This format also takes 32 bits per pixel but has no alpha channel, so the pixel size alone
    // must not be enough to accept it.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888));
    EXPECT_FALSE(platform::BlendFillRect(*rgb, SDL_Rect{0, 0, 8, 8}, SDL_Color{1, 2, 3, 100})) << "another format is left to the renderer";
}

}  // namespace
