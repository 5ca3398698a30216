/*
 * Tests object pooling, placing and moving of transforms, the Catmull-Rom curve and the holder of
 * a single tween. The pool tests share a fixture that loads a scene and registers one prefab
 * before each body, while the others build their own world or project. Where a tween is involved,
 * the engine is attached to the world first and a frame driver then advances that world, so values
 * change only as frames are run. Random movement is made checkable by seeding generators with
 * fixed numbers.
 */
#include "framework/GenericPool.h"

#include <gtest/gtest.h>

#include "framework/SceneCameras.h"
#include "framework/SingleTween.h"
#include "framework/TransformExtensions.h"
#include "platform/Camera.h"
#include "platform/CatmullRomPath.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "platform/Random.h"
#include "support/TestProject.h"

namespace {

// Counts its injections, so a test can tell an instance that was injected once from one that was
// missed or injected again.
struct Card : platform::Component {
    int injected = 0;
    void Inject(platform::Container&) override { ++injected; }
};

class PoolTest : public ::testing::Test {
protected:
    // The installer, the scene and the prefab are all registered before Load, which opens the
    // scene by its registered name.
    void SetUp() override {
        project.SetInstaller();
        project.world.RegisterScene("Menu", [](platform::Scene&) {});
        project.world.RegisterPrefab("Cards/Card", [](platform::GameObject& root) { root.AddComponentDormant<Card>(); });
        project.Load("Menu");
    }
    testing_support::TestProject project;
};

TEST_F(PoolTest, GrowsWhenEmptyReusesReleasedAndReleasesAll) {
    // Three objects are made up front and four are taken, so the fourth hand-out finds the pool
    // empty and has to create its card.
    framework::GenericPool<Card> pool(project.world, &project.Project(), "Cards/Card", 3);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 3u);
    std::vector<Card*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(pool.GetObjectFromPool());
    EXPECT_EQ(pool.ActiveObjectsCount(), 4u);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 0u);
    // Instances take the template's name, injected through the container.
    EXPECT_EQ(cards[0]->Name(), "Card");
    // This card was made on demand, which shows that growth injects and activates an instance just
    // as the prefill and hand-out do.
    EXPECT_EQ(cards[3]->injected, 1);
    EXPECT_TRUE(cards[3]->GetGameObject().ActiveSelf());

    pool.ReleaseObject(cards[1]);
    pool.ReleaseObject(cards[1]);  // released once per hand-out
    // If the second release had added another entry, the count would be 2 and the same card could
    // go to two users at once.
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 1u);
    EXPECT_FALSE(cards[1]->GetGameObject().ActiveSelf());
    // One card is free, so this hand-out must return that very pointer. It also puts all four
    // cards back in use for the release below.
    EXPECT_EQ(pool.GetObjectFromPool(), cards[1]);

    pool.ReleaseAllObjects();
    EXPECT_EQ(pool.ActiveObjectsCount(), 0u);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 4u);
    for (auto* card : cards) EXPECT_EQ(card->GetGameObject().Parent(), pool.PoolParent());
    EXPECT_EQ(pool.PoolParent()->Name(), "CardPool");
}

TEST_F(PoolTest, NameWithoutTheCloneSuffixIsKeptWhole) {
    project.world.RegisterPrefab("Short", [](platform::GameObject& root) { root.AddComponentDormant<Card>(); });
    framework::GenericPool<Card> pool(project.world, nullptr, "Short", 1);
    auto* card = pool.GetObjectFromPool();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Short");
    // The pool holds a single object, so the next hand-out is this same card. Its name would come
    // back shortened if releasing or reusing it cut off a fixed number of characters.
    card->GetGameObject().SetName("abc");
    pool.ReleaseObject(card);
    EXPECT_EQ(pool.GetObjectFromPool()->Name(), "abc");
}

// A failed template lookup leaves the pool empty despite the requested prefill of 2, and callers
// get null from a hand-out, which they have to check for.
TEST_F(PoolTest, UnknownTemplateGivesNoneInsteadOfACrash) {
    framework::GenericPool<Card> pool(project.world, &project.Project(), "Nowhere", 2);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 0u);
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_EQ(pool.GetOrigin(), nullptr);
}

TEST(TransformExtensions, AlignChildsCentresThemOnZero) {
    struct Row {
        int children;
        std::vector<float> expected;
    };
    // Neighbours are 2 apart and the row is centred on zero: four children span (4 - 1) * 2 = 6,
    // so they start at -3, while three span 4 and start at -2.
    for (const Row& row : std::vector<Row>{{1, {0}}, {3, {-2, 0, 2}}, {4, {-3, -1, 1, 3}}}) {
        platform::World world;
        auto& parent = world.CreateObject("Row");
        for (int i = 0; i < row.children; ++i) parent.CreateChild("c" + std::to_string(i));
        // An inactive child must not take a place. If it were counted, the row of three would be
        // laid out as four and start at -3 instead of -2.
        parent.CreateChild("hidden").SetActive(false);
        framework::TransformExtensions::AlignChildsByX(parent, 2, true);
        for (int i = 0; i < row.children; ++i) EXPECT_FLOAT_EQ(parent.Child(i)->GetTransform().LocalPosition().x, row.expected[i]);
    }
}

// Depth counts objects, not the links between them: a root is 1, and Root, A, B gives 3.
TEST(TransformExtensions, DepthCountsBothEnds) {
    platform::World world;
    auto& root = world.CreateObject("Root");
    auto& leaf = root.CreateChild("A").CreateChild("B");
    EXPECT_EQ(framework::TransformExtensions::GetDepthLevel(root), 1);
    EXPECT_EQ(framework::TransformExtensions::GetDepthLevel(leaf), 3);
}

TEST(TransformExtensions, PathBendsHalfwayAndEndsAtTheTarget) {
    platform::World world;
    platform::Random random(7);
    auto& object = world.CreateObject("Mover");
    object.GetTransform().SetLocalPosition({0, 0, 5});
    auto path = framework::TransformExtensions::GetPathToPosition(object.GetTransform(), {4, 2, 1}, random);
    ASSERT_EQ(path.size(), 2u);
    // The move goes from x 0 to 4 and y 0 to 2, so the midpoint is (2, 1). Its x is exact, as the
    // random bend shifts y.
    EXPECT_FLOAT_EQ(path[0].x, 2);
    // y = 1 +/- s, s in [0.5, 1]
    EXPECT_GE(std::abs(path[0].y - 1), 0.5f - 1e-5f);
    EXPECT_LE(std::abs(path[0].y - 1), 1.0f + 1e-5f);
    // The path itself keeps the target's z of 1 and not the object's 5; holding the depth is left
    // to MoveBySpline.
    EXPECT_EQ(path[1], (platform::Vec3{4, 2, 1}));
}

TEST(TransformExtensions, MoveBySplineCurvesThroughTheMidwayPointToTheEndAtItsOwnDepth) {
    platform::World world;
    platform::TweenEngine tweens;
    tweens.AttachTo(world);
    testing_support::FrameDriver frames(world);
    // Both generators share a seed and so draw the same numbers. One predicts the path, and the
    // other is left untouched for the real move; a draw taken from it beforehand would bend the
    // curve differently.
    platform::Random random(3), sameDraws(3);
    auto& object = world.CreateObject("Mover");
    object.GetTransform().SetLocalPosition({0, 0, 5});
    // The prediction uses z 5, the mover's own depth, although the move below is asked to end at z
    // -3.
    const auto expectedPath = framework::TransformExtensions::GetPathToPosition(object.GetTransform(), {4, 2, 5}, sameDraws);
    auto tween = framework::TransformExtensions::MoveBySpline(object.GetTransform(), tweens, random, {4, 2, -3}, 1.0);
    tween.SetEase(platform::Ease::Linear);
    bool passedMidway = false;
    for (int i = 0; i < 60; ++i) {
        frames.Frames(1);
        const auto p = object.GetTransform().Position();
        EXPECT_FLOAT_EQ(p.z, 5);  // the end point's z gives way to the mover's own
        // Positions are sampled once a frame and seldom land exactly on the midway point, so
        // coming within 0.2 of it on both axes counts as passing.
        if (std::abs(p.x - expectedPath[0].x) < 0.2f && std::abs(p.y - expectedPath[0].y) < 0.2f) passedMidway = true;
    }
    // Two spare frames carry the clock past the end of the tween, so rounding in the summed frame
    // times cannot leave it just short.
    frames.Frames(2);
    EXPECT_TRUE(passedMidway);
    EXPECT_EQ(object.GetTransform().Position(), (platform::Vec3{4, 2, 5}));
    EXPECT_FALSE(tween.IsAlive());
}

TEST(CatmullRomPathTest, PassesThroughItsPointsAtAnEvenSpeed) {
    // The segments are 1 and 2 long. Half of the length lies at x = 1.5, whereas half of the
    // segments would give x = 1.
    const platform::CatmullRomPath straight({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(straight.Length(), 3.0f, 1e-3f);
    EXPECT_NEAR(straight.At(0.5f).x, 1.5f, 0.02f);  // half the length, not half the segments
    EXPECT_EQ(straight.At(0), (platform::Vec3{0, 0, 0}));
    EXPECT_NEAR(straight.At(1).x, 3.0f, 1e-4f);
    const platform::CatmullRomPath bent({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}});
    EXPECT_NEAR(bent.OnSegment(1, 0).y, 1.0f, 1e-5f);  // through the middle point, in all three axes
    EXPECT_NEAR(bent.OnSegment(1, 0).z, 1.0f, 1e-5f);
    // A lone point forms no segment and has no length, so the path answers with the point itself.
    EXPECT_EQ(platform::CatmullRomPath({{7, 7, 7}}).At(0.5f), (platform::Vec3{7, 7, 7}));
}

TEST(TransformExtensions, LayersByNameAndTopZBeforeTheScenesMainCamera) {
    testing_support::TestProject project;
    project.SetInstaller();
    platform::Camera* camera = nullptr;
    project.world.RegisterScene("Menu", [&camera](platform::Scene& scene) {
        auto& cameraObject = scene.CreateRoot("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponentDormant<platform::Camera>();
        auto& cameras = scene.CreateRoot("Cameras").AddComponentDormant<framework::SceneCameras>();
        cameras.SetMainCamera(framework::BaseSceneCamera(*camera));
        // The cameras are bound in the scene's container, which is why SetTopZ succeeds with that
        // container below and returns false with the project's.
        scene.AddInstaller([&cameras](platform::Container& c) { c.BindInstance(cameras); });
    });
    project.Load("Menu");
    auto& root = project.world.CreateObject("Root");
    auto& leaf = root.CreateChild("A").CreateChild("B");
    EXPECT_TRUE(framework::TransformExtensions::SetLayerRecursively(root, "Popup"));
    EXPECT_EQ(leaf.Layer(), platform::Layers::kPopup);
    // An unknown layer name is reported by the result, and the layer set before it stays in place.
    EXPECT_FALSE(framework::TransformExtensions::SetLayerRecursively(root, "NoSuchLayer"));
    EXPECT_EQ(root.Layer(), platform::Layers::kPopup);

    auto& sceneContainer = project.world.ActiveScene()->GetContainer();
    EXPECT_TRUE(framework::TransformExtensions::SetTopZ(leaf.GetTransform(), sceneContainer));
    // The camera stands at z -10, and the object is put one unit in front of it: -10 + 1 = -9.
    EXPECT_FLOAT_EQ(leaf.GetTransform().Position().z, -9);
    EXPECT_FALSE(framework::TransformExtensions::SetTopZ(leaf.GetTransform(), project.Project()));
}

TEST(SingleTweenTest, AStartKillsThePreviousTweenWithoutItsCompletion) {
    platform::World world;
    platform::TweenEngine tweens;
    tweens.AttachTo(world);
    testing_support::FrameDriver frames(world);
    float a = 0, b = 0;
    std::vector<std::string> completed;
    framework::SingleTween single;
    auto first = tweens.To([&a] { return a; }, [&a](float v) { a = v; }, 1, 1.0).OnComplete([&completed] { completed.push_back("first"); });
    single.Start(first);
    // Stops the first tween halfway through its one second, so that it is still alive when the
    // second takes its place.
    frames.RunFor(0.5);
    auto second = tweens.To([&b] { return b; }, [&b](float v) { b = v; }, 1, 0.5).OnComplete([&completed] { completed.push_back("second"); });
    single.Start(second);
    EXPECT_FALSE(first.IsAlive());
    frames.RunFor(1.0);
    // The clock has reached 1.5 s, past the first tween's full second, so its callback would be in
    // the list too had it kept running.
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
    EXPECT_FALSE(single.Current().IsAlive());
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_LT(a, 1);
}

}  // namespace
