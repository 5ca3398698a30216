#include "framework/GenericPool.h"

#include <gtest/gtest.h>

#include "framework/TransformExtensions.h"
#include "platform/Random.h"
#include "support/TestProject.h"

namespace {

struct Card : platform::Component {
    int injected = 0;
    void Inject(platform::Container&) override { ++injected; }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        project.SetInstaller();
        project.world.RegisterScene("Menu", [](platform::Scene&) {});
        project.world.RegisterPrefab("Cards/Card", [](platform::GameObject& root) { root.AddComponentDormant<Card>(); });
        project.Load("Menu");
    }
    testing_support::TestProject project;
};

TEST_F(PoolTest, GrowsWhenEmptyReusesReleasedAndReleasesAll) {
    framework::GenericPool<Card> pool(project.world, &project.Project(), "Cards/Card", 3);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 3u);
    std::vector<Card*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(pool.GetObjectFromPool());
    EXPECT_EQ(pool.ActiveObjectsCount(), 4u);
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 0u);
    // Instances take the template's name, injected through the container.
    EXPECT_EQ(cards[0]->Name(), "Card");
    EXPECT_EQ(cards[3]->injected, 1);
    EXPECT_TRUE(cards[3]->GetGameObject().ActiveSelf());

    pool.ReleaseObject(cards[1]);
    pool.ReleaseObject(cards[1]);  // released once per hand-out
    EXPECT_EQ(pool.FreeToUseObjectsCount(), 1u);
    EXPECT_FALSE(cards[1]->GetGameObject().ActiveSelf());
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
    card->GetGameObject().SetName("abc");
    pool.ReleaseObject(card);
    EXPECT_EQ(pool.GetObjectFromPool()->Name(), "abc");
}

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
    for (const Row& row : std::vector<Row>{{1, {0}}, {3, {-2, 0, 2}}, {4, {-3, -1, 1, 3}}}) {
        platform::World world;
        auto& parent = world.CreateObject("Row");
        for (int i = 0; i < row.children; ++i) parent.CreateChild("c" + std::to_string(i));
        parent.CreateChild("hidden").SetActive(false);
        framework::TransformExtensions::AlignChildsByX(parent, 2, true);
        for (int i = 0; i < row.children; ++i) EXPECT_FLOAT_EQ(parent.Child(i)->GetTransform().LocalPosition().x, row.expected[i]);
    }
}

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
    EXPECT_FLOAT_EQ(path[0].x, 2);
    // y = 1 +/- s, s in [0.5, 1]
    EXPECT_GE(std::abs(path[0].y - 1), 0.5f - 1e-5f);
    EXPECT_LE(std::abs(path[0].y - 1), 1.0f + 1e-5f);
    EXPECT_EQ(path[1], (platform::Vec3{4, 2, 1}));
}

}  // namespace
