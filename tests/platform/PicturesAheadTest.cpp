// Stretched pictures made ahead of the frames that draw them: which pictures come out opaque without a look
// at their pixels, and that a picture planned, baked and handed to the renderer ahead is the very one the
// draw then uses, with the pixels the draw would have made itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/BakedPictures.h"
#include "platform/GameObject.h"
#include "platform/RenderContext.h"
#include "platform/SlicedSprite.h"
#include "platform/Sprite.h"

namespace {

using platform::QuadPiece;
using platform::Vec2;

std::shared_ptr<platform::Texture> Noise(int width, int height, bool withSeeThroughTexel) {
    std::mt19937 random(7);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    if (withSeeThroughTexel) static_cast<Uint32*>(s->pixels)[width / 2] = 0x80FFFFFFu;
    return platform::Texture::FromSurface(platform::SurfacePtr(s));
}

bool EveryPixelOpaque(const platform::Texture& picture) {
    const SDL_Surface* s = picture.Surface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24) != 0xFF) return false;
    return true;
}

TEST(PicturesAheadTest, APictureIsKnownOpaqueOnlyWhenOneOpaqueStretchCoversIt) {
    auto opaque = Noise(16, 12, false);
    auto seeThrough = Noise(16, 12, true);
    const QuadPiece whole{{0, 0}, {1, 1}, 0, 0, 1, 1};
    const QuadPiece leftHalf{{0, 0}, {0.5f, 1}, 0, 0, 0.5f, 1};
    const QuadPiece rightHalf{{0.5f, 0}, {1, 1}, 0.5f, 0, 1, 1};
    struct Case {
        const char* what;
        platform::Texture* source;
        int width, height;
        std::vector<QuadPiece> pieces;
        bool known;
    };
    const Case cases[] = {
        {"opaque, stretched up unevenly", opaque.get(), 97, 61, {whole}, true},
        {"opaque, squeezed", opaque.get(), 5, 3, {whole}, true},
        {"opaque, a wide strip", opaque.get(), 1500, 7, {whole}, true},
        {"one see-through texel", seeThrough.get(), 97, 61, {whole}, false},
        {"opaque, but only half covered", opaque.get(), 97, 61, {leftHalf}, false},
        {"opaque, in two pieces", opaque.get(), 97, 61, {leftHalf, rightHalf}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::BakeKey key{c.source, "f", c.width, c.height, {1, 1}};
        const bool known = platform::BakesOpaque(*c.source, key, c.pieces);
        EXPECT_EQ(known, c.known);
        auto picture = platform::BakePicture(*c.source, key, c.pieces, known);
        ASSERT_TRUE(picture);
        // What is known must be so: every pixel of the stretch is opaque, and the picture says so unscanned.
        if (known) {
            EXPECT_TRUE(EveryPixelOpaque(*picture));
        }
        EXPECT_EQ(picture->IsOpaque(0, 0, c.width, c.height), EveryPixelOpaque(*picture));
        picture->SetPixel(0, 0, platform::Color::Clear());
        EXPECT_FALSE(picture->IsOpaque(0, 0, c.width, c.height)) << "changed pixels are looked at again";
    }
}

class PicturesAheadDrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w.window) << w.error; }

    // A stretched circle and a sliced panel (twice, sharing one picture), under `root`, as a scene to come has
    // them; woken in the scene, dormant off it.
    template <class T, class... Args>
    static T& Add(platform::GameObject& object, bool wake, Args&&... args) {
        return wake ? object.AddComponent<T>(std::forward<Args>(args)...) : object.AddComponentDormant<T>(std::forward<Args>(args)...);
    }
    static void Build(platform::GameObject& root, bool wake) {
        auto& circle = root.CreateChild("Circle");
        circle.GetTransform().SetLocalPosition({-2, 0, 0});
        circle.GetTransform().SetLocalScale({3.3f, 2.1f, 1});
        Add<platform::Sprite>(circle, wake, "Test", "circle");
        for (float x : {2.0f, 4.5f}) {
            auto& panel = root.CreateChild("Panel");
            panel.GetTransform().SetLocalPosition({x, 1, 0});
            Add<platform::SlicedSprite>(panel, wake, "Test", "panel", Vec2{230, 170});
        }
    }
    // What a draw of the objects makes by itself, in a world of its own.
    static std::shared_ptr<platform::Texture> DrawnAlone() {
        render_test::RenderWorld fresh;
        if (!fresh.window) return nullptr;
        Build(fresh.world.CreateObject("Scene"), true);
        return fresh.Draw();
    }
    static platform::Camera& AddCamera(platform::GameObject& root) {
        auto& camera = root.CreateChild("Camera").AddComponentDormant<platform::Camera>();
        camera.SetClearColor(0x202020FFu);
        return camera;
    }

    render_test::RenderWorld w;
};

TEST_F(PicturesAheadDrawTest, PicturesMadeAheadAreTheOnesTheDrawTakesWithTheSamePixels) {
    const auto expected = DrawnAlone();

    auto before = w.Draw();
    std::vector<platform::BakeJob> jobs;
    {
        platform::GameObject ahead(w.world, "Ahead");
        Build(ahead, false);
        jobs = w.renderer->PlanBakes(ahead, AddCamera(ahead));
    }
    ASSERT_EQ(jobs.size(), 2u) << "the circle's picture and the panels' one";
    SDL_RenderFlush(w.window->Device().renderer);
    auto afterPlan = w.window->CaptureFrame();
    ASSERT_TRUE(before && afterPlan);
    EXPECT_EQ(SDL_memcmp(before->Surface()->pixels, afterPlan->Surface()->pixels, static_cast<std::size_t>(before->Surface()->pitch) * 720), 0)
        << "planning draws nothing";

    constexpr std::uint64_t kHold = 5;
    std::vector<std::shared_ptr<platform::Texture>> made;
    for (const auto& job : jobs) {
        made.push_back(platform::BakePicture(*job.source, job.key, job.pieces, job.opaque));
        w.renderer->Adopt(job, made.back(), kHold);
    }
    EXPECT_EQ(w.renderer->Baked().HeldCount(), 2u);
    // Handed over as the read-ahead hands them: from here on only the renderer holds them.
    std::vector<std::weak_ptr<platform::Texture>> adopted(made.begin(), made.end());
    {
        platform::GameObject ahead(w.world, "Ahead");
        Build(ahead, false);
        for (const auto& job : w.renderer->PlanStretches(ahead, AddCamera(ahead), std::move(made)))
            w.renderer->Adopt(job, job.picture->StretchedPixels(job.x, job.y, job.w, job.h, job.width, job.height), kHold);
    }
    EXPECT_EQ(w.renderer->Baked().HeldCount(), 2u) << "planning the copies only looks at the pictures: they stay held for the sprites";

    Build(w.world.CreateObject("Scene"), true);
    auto drawn = w.Draw();
    ASSERT_TRUE(expected && drawn);
    EXPECT_EQ(SDL_memcmp(expected->Surface()->pixels, drawn->Surface()->pixels, static_cast<std::size_t>(drawn->Surface()->pitch) * 720), 0);
    EXPECT_EQ(w.renderer->Baked().HeldCount(), 0u) << "the sprites took the pictures made ahead: the draw baked none of its own";
    EXPECT_EQ(w.renderer->Baked().Count(), 2u);
    for (const auto& picture : adopted) EXPECT_FALSE(picture.expired()) << "a picture made ahead is the one drawn";
}

TEST_F(PicturesAheadDrawTest, APictureNoSpriteAsksForGoesWhenItsTimeIsUp) {
    std::vector<platform::BakeJob> jobs;
    {
        platform::GameObject ahead(w.world, "Ahead");
        Build(ahead, false);
        jobs = w.renderer->PlanBakes(ahead, AddCamera(ahead));
    }
    ASSERT_FALSE(jobs.empty());
    constexpr std::uint64_t kHold = 3;
    for (const auto& job : jobs) w.renderer->Adopt(job, platform::BakePicture(*job.source, job.key, job.pieces, job.opaque), kHold);
    for (std::uint64_t i = 0; i < kHold; ++i) (void)w.Draw();
    EXPECT_EQ(w.renderer->Baked().Count(), jobs.size());
    (void)w.Draw();
    EXPECT_EQ(w.renderer->Baked().HeldCount(), 0u);
    EXPECT_EQ(w.renderer->Baked().Count(), 0u);
}

TEST_F(PicturesAheadDrawTest, ASpriteWhollyOffTheScreenBakesNothingUntilItComesOn) {
    const auto expected = DrawnAlone();
    auto& scene = w.world.CreateObject("Scene");
    Build(scene, true);
    for (float x : {-30.0f, 30.0f}) {
        scene.GetTransform().SetLocalPosition({x, 0, 0});
        (void)w.Draw();
        EXPECT_EQ(w.renderer->Baked().Count(), 0u) << "beside the screen at " << x;
    }
    scene.GetTransform().SetLocalPosition({0, 0, 0});
    auto drawn = w.Draw();
    EXPECT_EQ(w.renderer->Baked().Count(), 2u);
    ASSERT_TRUE(expected && drawn);
    EXPECT_EQ(SDL_memcmp(expected->Surface()->pixels, drawn->Surface()->pixels, static_cast<std::size_t>(drawn->Surface()->pitch) * 720), 0);
}

}  // namespace
