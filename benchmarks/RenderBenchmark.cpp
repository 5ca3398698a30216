// CPU time of one headless frame of a menu-sized scene: 200 sprites (plain and sliced) and 100 labels, after
// the labels' pictures are cached, and the same frame when every label changes its text; and of a frame
// under a see-through sheet of one texel stretched far past the screen (a dimming or covering screen); and
// of one turned picture the size of the logo's sun rays, handed to the software renderer's triangles or drawn
// straight into its picture.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <string>

#include "platform/Camera.h"
#include "platform/Fonts.h"
#include "platform/RenderContext.h"
#include "platform/RenderSystem.h"
#include "platform/ResourceStore.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpriteCollections.h"
#include "platform/TextLabel.h"
#include "platform/Texture.h"
#include "platform/Window.h"
#include "platform/World.h"

namespace {

// A 256x256 atlas of four 64x64 frames made in memory.
std::shared_ptr<platform::SpriteAtlas> MakeAtlas() {
    // One row of four 64-pixel cells, 4 * 64 = 256 wide. The frames in the JSON below use the same
    // offsets, so the two must change together.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // The top byte is alpha, and SDL_FillRect stores it without blending: the first and third
    // cells are opaque, the second (0xC0 = 192) and fourth (0x80 = 128) see-through.
    const Uint32 colours[4] = {0xFFFF8800u, 0xC02060C0u, 0xFF30B030u, 0x80FFFFFFu};
    for (int i = 0; i < 4; ++i) {
        // The fill is inset by 2 pixels, so a clear edge stays round each cell: for i = 1 it
        // covers x 66 to 125 of the cell's 64 to 127.
        SDL_Rect r{i * 64 + 2, 2, 60, 60};
        SDL_FillRect(s, &r, colours[i]);
    }
    auto texture = platform::Texture::FromSurface(platform::SurfacePtr(s));
    // The frame "dot" is one texel at (140, 10), inside the opaque fill of "c" (x 130 to 189); in
    // the 2-pixel margin it would be clear.
    const char* json = R"({"pixelsPerUnit": 100, "frames": {
        "a": {"x": 0, "y": 0, "w": 64, "h": 64}, "b": {"x": 64, "y": 0, "w": 64, "h": 64, "border": [16, 16, 16, 16]},
        "c": {"x": 128, "y": 0, "w": 64, "h": 64}, "d": {"x": 192, "y": 0, "w": 64, "h": 64, "border": [20, 20, 20, 20]},
        "dot": {"x": 140, "y": 10, "w": 1, "h": 1}}})";
    return platform::SpriteAtlas::Parse(json, "Bench", texture);
}

// The scene must stay where it was built: the project installer keeps `this`, and the label and
// camera pointers refer to components that live in the world. The constructor registers the atlas
// and processes the scene load before it creates any object.
struct MenuScene {
    MenuScene() {
        fonts = std::make_unique<platform::Fonts>(store);
        collections.Register("Bench", MakeAtlas());
        platform::WindowOptions options;
        options.headless = true;
        window = platform::Window::Open(options).window;
        renderer = std::make_unique<platform::RenderSystem>(*window, fonts.get(), &collections);
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(*fonts);
            c.BindInstance(collections);
        });
        world.RegisterScene("Menu", [](platform::Scene&) {});
        (void)world.LoadScene("Menu");
        world.ProcessPendingSceneLoad();
        window->Attach(world);
        camera = &world.CreateObject("Camera").AddComponent<platform::Camera>();
        camera->SetClearColor(0x87CEEBFFu);

        // The fixed seed gives the same layout at each run with the same standard library, so
        // timings can be compared. Braced initialisers run left to right, so x is drawn before y
        // for each object.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(-3.3f, 3.3f);
        for (int i = 0; i < 200; ++i) {
            auto& object = world.CreateObject("Sprite" + std::to_string(i));
            object.GetTransform().SetLocalPosition({x(random), y(random), 0});
            // The remainder by 4 picks the frame: 0 is a plain "a", 1 a sliced "b", 2 a plain "c"
            // and 3 a sliced "d", fifty of each.
            if (i % 2 == 0)
                object.AddComponent<platform::Sprite>("Bench", i % 4 == 0 ? "a" : "c");
            else
                object.AddComponent<platform::SlicedSprite>("Bench", i % 4 == 1 ? "b" : "d", platform::Vec2{180, 90});
        }
        const char* texts[] = {"Episode", "Серия", "Watch now", "Смотреть", "Season 2", "Download"};
        for (int i = 0; i < 100; ++i) {
            auto& object = world.CreateObject("Label" + std::to_string(i));
            object.GetTransform().SetLocalPosition({x(random), y(random), 0});
            // The number makes the hundred texts all different. Label 7 reads "Серия 7" (7 % 6 =
            // 1) at size 30 (24 + 7 % 3 * 6).
            auto& label = object.AddComponent<platform::TextLabel>(std::string(texts[i % 6]) + " " + std::to_string(i));
            label.SetFontSize(24.0f + static_cast<float>(i % 3) * 6.0f);
            label.SetColor(platform::Color::Black());
            labels.push_back(&label);
        }
    }

    // The world moves on by a fixed 1/60 s however long the frame really took, so the simulated
    // work does not depend on the machine's speed.
    void Frame() {
        world.Update(1.0 / 60.0);
        renderer->Render(world);
        world.EndFrame();
    }

    // The order of the members matters, as they are destroyed from the last to the first: the
    // world goes before the renderer, the renderer before the window, collections and fonts it was
    // given, and the fonts before the store they were built on.
    platform::ResourceStore store{platform::ResourceStore::BuildRoots()};
    std::unique_ptr<platform::Fonts> fonts;
    platform::SpriteCollections collections;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::RenderSystem> renderer;
    platform::World world;
    std::vector<platform::TextLabel*> labels;
    platform::Camera* camera = nullptr;
};

void BM_MenuFrameCached(benchmark::State& state) {
    MenuScene scene;
    if (!scene.window) {
        state.SkipWithError("no headless window");
        return;
    }
    scene.Frame();  // makes every label's picture once
    for (auto _ : state) scene.Frame();
    // Read once after the loop, so the counter describes the last frame and not a sum over the
    // iterations.
    state.counters["drawn"] = static_cast<double>(scene.renderer->LastFrame().drawn);
}
BENCHMARK(BM_MenuFrameCached)->Unit(benchmark::kMillisecond);

void BM_MenuFrameEveryLabelChanged(benchmark::State& state) {
    MenuScene scene;
    if (!scene.window) {
        state.SkipWithError("no headless window");
        return;
    }
    // The number grows with each iteration, so no label is given the text it already has. No frame
    // runs before the loop, so the first timed one also carries the scene's first-time work.
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (auto* label : scene.labels) label->SetText("Episode " + std::to_string(n));
        scene.Frame();
    }
}
BENCHMARK(BM_MenuFrameEveryLabelChanged)->Unit(benchmark::kMillisecond);

void BM_MenuFrameUnderAStretchedSheet(benchmark::State& state) {
    MenuScene scene;
    if (!scene.window) {
        state.SkipWithError("no headless window");
        return;
    }
    auto& sheet = scene.world.CreateObject("Sheet");
    // At 100 pixels per unit one texel is 0.01 units wide, so a scale of 6000 stretches it to 60
    // units, against the 12 by 6.6 units the other objects are spread over.
    sheet.GetTransform().SetLocalScale({6000, 6000, 1});
    sheet.GetTransform().SetLocalPosition({0, 0, -1});
    auto& sprite = sheet.AddComponent<platform::Sprite>("Bench", "dot");
    sprite.SetColor(platform::Color{0.1f, 0.1f, 0.2f, 0.5f});
    scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_MenuFrameUnderAStretchedSheet)->Unit(benchmark::kMillisecond);

// A picture of rays: clear between them and round the edge, soft at their sides, like the logo's.
std::shared_ptr<platform::Texture> RaysPicture(int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) - side / 2.0f, dy = static_cast<float>(y) - side / 2.0f;
            // The distance r is 1 at the middle of each side, so the corners lie beyond it. The
            // cosine of 12 times the angle peaks twelve times in a turn, which makes twelve rays.
            const float r = std::hypot(dx, dy) / (side / 2.0f), ray = std::cos(12 * std::atan2(dy, dx));
            // Alpha climbs from 0 at a cosine of 0.2 to 1 at about 0.53, which softens the sides
            // of a ray: 0.4 gives 0.6, while 0.7 gives 1.5 and is clamped to 1.
            const float a = r > 1 ? 0 : std::clamp((ray - 0.2f) * 3, 0.0f, 1.0f);
            // The pitch counts bytes and may exceed side * 4, so the row is found through a byte
            // pointer before x indexes whole pixels. Clear pixels carry the ray's colour too.
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (static_cast<Uint32>(a * 255) << 24) | 0xFFC020u;
        }
    return platform::Texture::FromSurface(platform::SurfacePtr(s));
}

// Arg 0: through the renderer's own triangles; 1: straight into its picture. The picture turns a little at
// each draw, as the rays do.
void BM_TurnedPicture(benchmark::State& state) {
    MenuScene scene;
    if (!scene.window) {
        state.SkipWithError("no headless window");
        return;
    }
    auto rays = RaysPicture(800);
    // A copy of the window's device, so clearing its target below leaves the window's own
    // untouched.
    platform::RenderDevice device = scene.window->Device();
    if (state.range(0) == 0) device.target = nullptr;
    auto& object = scene.world.CreateObject("Rays");
    object.GetTransform().SetLocalScale({0.9f, 0.9f, 1});
    platform::QuadPiece piece;
    piece.min = {-2, -2};
    piece.max = {2, 2};
    float degrees = 0;
    for (auto _ : state) {
        // The angle changes before every draw, so no two successive draws are alike; a full turn
        // takes 600 of them.
        degrees -= 0.6f;
        object.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        platform::RenderContext context(device, *scene.camera, 1280, 720, nullptr, nullptr, true, 1);
        context.DrawPieces(*rays, std::span(&piece, 1), object.GetTransform(), platform::Color::White());
        // SDL may queue draw commands, so without the flush inside the loop the time could cover
        // queuing them and not drawing them.
        SDL_RenderFlush(device.renderer);
    }
}
BENCHMARK(BM_TurnedPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
