/*
 * Draws a small sprite atlas in code, saves it as PNG and JSON at two scales, and builds a world
 * that renders from it off screen. One frame table drives both the drawing and the JSON, so
 * picture and description agree at either scale. The world's constructor writes the atlas first,
 * builds the store, fonts, collections, window and renderer on top of it, then loads an empty
 * scene and adds a camera. A test adds its objects to the world and asks for a drawn frame, which
 * comes back as a texture.
 */
#pragma once
// Shared by the render tests: a temporary resource folder with a small generated atlas (1x and 2x), and a
// headless world with a camera, fonts, atlases and a render system.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/Camera.h"
#include "platform/Fonts.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/SpriteCollections.h"
#include "platform/Texture.h"
#include "platform/Window.h"
#include "platform/World.h"
#include "support/ScratchFolder.h"

namespace render_test {


// Frames of the test atlas at 1x, in pixels: {name, x, y, w, h, border l t r b}.
struct TestFrame {
    const char* name;
    int x, y, w, h;
    int border[4];
};
// Frames must lie inside the 256 x 128 sheet that DrawAtlas allocates, because its pixel writes
// have no bounds check. The name also picks the drawing branch there; a frame without a branch
// stays transparent.
inline constexpr TestFrame kFrames[] = {
    {"circle", 0, 0, 64, 64, {0, 0, 0, 0}},     {"panel", 64, 0, 64, 64, {16, 16, 16, 16}}, {"button", 128, 0, 64, 64, {20, 20, 20, 20}},
    {"star", 192, 0, 64, 64, {0, 0, 0, 0}},     {"red", 0, 64, 32, 32, {0, 0, 0, 0}},        {"green", 32, 64, 32, 32, {0, 0, 0, 0}},
    {"bar_bg", 64, 64, 64, 32, {12, 12, 12, 12}}, {"bar_fill", 128, 64, 64, 32, {12, 12, 12, 12}},
};

// Packs the channels as 0xAARRGGBB to match the ARGB8888 surface, so Argb(255, 140, 0) gives
// 0xFFFF8C00. The values are not masked and must stay within 0 to 255, or they spill into the
// neighbouring channel.
inline Uint32 Argb(int r, int g, int b, int a = 255) {
    return (static_cast<Uint32>(a) << 24) | (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) | static_cast<Uint32>(b);
}

// Draws the test art at `k` pixels per 1x pixel (1 or 2), analytically, so both sets show the same shapes.
inline SDL_Surface* DrawAtlas(int k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256 * k, 128 * k, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    auto put = [&](int x, int y, Uint32 c) { reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c; };
    // Shades are sampled at pixel centres in 1x units: the first pixel is asked for at 0.5 when k
    // is 1 and at 0.25 when k is 2. The thresholds below therefore hold for both sizes.
    auto fill = [&](const TestFrame& f, const std::function<Uint32(float, float)>& shade) {
        for (int y = 0; y < f.h * k; ++y)
            for (int x = 0; x < f.w * k; ++x) put(f.x * k + x, f.y * k + y, shade((x + 0.5f) / k, (y + 0.5f) / k));
    };
    for (const auto& f : kFrames) {
        const std::string name = f.name;
        if (name == "circle") {
            fill(f, [](float x, float y) {
                const float d = std::hypot(x - 32, y - 32);
                if (d > 30) return Uint32{0};
                return d > 26 ? Argb(120, 40, 0) : Argb(255, 140, 0);
            });
        } else if (name == "panel") {
            fill(f, [](float x, float y) {
                const bool edge = x < 4 || y < 4 || x > 60 || y > 60;
                const bool corner = (x < 16 || x > 48) && (y < 16 || y > 48);
                if (corner) return Argb(40, 60, 160);
                return edge ? Argb(40, 60, 160) : Argb(250, 250, 240, 230);
            });
        } else if (name == "button") {
            fill(f, [](float x, float y) {
                // Clamping finds the nearest point of the inner square from 20 to 44, and the
                // distance to it gives a rounded rectangle. Halfway down the left edge x is 0.5,
                // the nearest point is at 20 and the distance of 19.5 exceeds 19, so the outermost
                // pixel is transparent.
                const float cx = std::clamp(x, 20.0f, 44.0f), cy = std::clamp(y, 20.0f, 44.0f);
                const float d = std::hypot(x - cx, y - cy);
                if (d > 19) return Uint32{0};
                if (d > 15) return Argb(20, 110, 20);
                return y < 32 ? Argb(90, 200, 90) : Argb(60, 170, 60);
            });
        } else if (name == "star") {
            fill(f, [](float x, float y) {
                const float dx = x - 32, dy = y - 32;
                const float a = std::atan2(dy, dx);
                const float r = std::hypot(dx, dy);
                // The outline's radius swings between 8 and 28 five times per turn, which makes
                // five points, one of them facing right at angle 0.
                const float edge = 18 + 10 * std::cos(5 * a);
                return r < edge ? Argb(255, 220, 0) : Uint32{0};
            });
        } else if (name == "red") {
            fill(f, [](float, float) { return Argb(255, 0, 0); });
        } else if (name == "green") {
            fill(f, [](float, float) { return Argb(0, 200, 0); });
        } else if (name == "bar_bg") {
            fill(f, [](float x, float y) {
                const bool inside = x >= 2 && x <= 62 && y >= 2 && y <= 30;
                return inside ? Argb(60, 60, 60) : Argb(20, 20, 20);
            });
        } else if (name == "bar_fill") {
            fill(f, [](float x, float y) {
                const bool inside = x >= 4 && x <= 60 && y >= 4 && y <= 28;
                return inside ? Argb(255, 200, 0) : Uint32{0};
            });
        }
    }
    // The caller owns the surface and frees it, as WriteTestAtlas does.
    return s;
}

inline std::string AtlasJson(const std::string& texture, int k) {
    // Density grows with k just as the coordinates do, so a 64-pixel frame measures 0.64 units in
    // both sets: 64 / 100 and 128 / 200.
    std::string json = "{\"texture\": \"" + texture + "\", \"pixelsPerUnit\": " + std::to_string(100 * k) + ", \"frames\": {";
    bool first = true;
    for (const auto& f : kFrames) {
        if (!first) json += ", ";
        first = false;
        json += "\"" + std::string(f.name) + "\": {\"x\": " + std::to_string(f.x * k) + ", \"y\": " + std::to_string(f.y * k) +
                ", \"w\": " + std::to_string(f.w * k) + ", \"h\": " + std::to_string(f.h * k) + ", \"border\": [" + std::to_string(f.border[0] * k) +
                ", " + std::to_string(f.border[1] * k) + ", " + std::to_string(f.border[2] * k) + ", " + std::to_string(f.border[3] * k) +
                "], \"pivot\": [0.5, 0.5]}";
    }
    return json + "}}";
}

// Writes GraphicPlatforms/AtlasesData/Test.x1 and .x2 with their pictures under `root`.
inline void WriteTestAtlas(const std::filesystem::path& root, const std::string& name = "Test") {
    std::filesystem::create_directories(root / "GraphicPlatforms/AtlasesData");
    std::filesystem::create_directories(root / "GraphicPlatforms/Atlases");
    for (int k : {1, 2}) {
        const std::string suffix = k == 1 ? "x1" : "x2";
        const std::string texture = "GraphicPlatforms/Atlases/" + name + "." + suffix;
        SDL_Surface* s = DrawAtlas(k);
        IMG_SavePNG(s, (root / (texture + ".png")).string().c_str());
        SDL_FreeSurface(s);
        // The temporary stream closes at the end of the statement, so the JSON is complete on disk
        // before a store can index it.
        std::ofstream(root / ("GraphicPlatforms/AtlasesData/" + name + "." + suffix + ".json")) << AtlasJson(texture, k);
    }
}

// A headless world at the given size with one camera (design 1280x720, fit height) at the origin.
class RenderWorld {
public:
    explicit RenderWorld(int width = 1280, int height = 720) {
        // The atlas has to be on disk before the store is built, because the store indexes its
        // roots at construction.
        WriteTestAtlas(folder.Path());
        auto roots = platform::ResourceStore::BuildRoots();
        // In first place the generated files win over resources of the same path in the ordinary
        // roots.
        roots.insert(roots.begin(), folder.Path());
        store = std::make_unique<platform::ResourceStore>(roots);
        fonts = std::make_unique<platform::Fonts>(*store);
        collections = std::make_unique<platform::SpriteCollections>(store.get());
        platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        // Opening can fail and leave no window; then no renderer is made either. A test must check
        // window before calling Draw, which dereferences both.
        auto opened = platform::Window::Open(options);
        window = std::move(opened.window);
        error = opened.error;
        if (window) {
            renderer = std::make_unique<platform::RenderSystem>(*window, fonts.get(), collections.get());
            window->Attach(world);
        }
        // Set before the scene loads, so that the bindings are in place for it. The container gets
        // references to members of this object, and the lambda holds this, so the object must not
        // move.
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(*fonts);
            c.BindInstance(*collections);
            if (renderer) c.BindInstance(*renderer);
        });
        world.RegisterScene("Render", [](platform::Scene&) {});
        (void)world.LoadScene("Render");
        world.ProcessPendingSceneLoad();
        auto& cameraObject = world.CreateObject("Camera");
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->SetClearColor(0x202020FFu);
    }

    // One frame drawn and read back.
    std::shared_ptr<platform::Texture> Draw() {
        world.Update(1.0 / 60.0);
        renderer->Render(world);
        auto frame = window->CaptureFrame();
        world.EndFrame();
        return frame;
    }

    // Members are destroyed in reverse order: the world goes first, then the renderer, then the
    // window, collections, fonts and store it was built from, and the folder last. Keep that order
    // when adding members.
    testing_support::ScratchFolder folder{"render-test"};
    std::unique_ptr<platform::ResourceStore> store;
    std::unique_ptr<platform::Fonts> fonts;
    std::unique_ptr<platform::SpriteCollections> collections;
    std::unique_ptr<platform::Window> window;
    std::string error;
    std::unique_ptr<platform::RenderSystem> renderer;
    platform::World world;
    platform::Camera* camera = nullptr;
};

}  // namespace render_test
