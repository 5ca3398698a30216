#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/World.h"

namespace {

using platform::Physics;
using platform::Vec3;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
    }
    platform::GameObject& Box(std::string name, Vec3 position, platform::Vec2 size = {1, 1}, int layer = 0) {
        auto& object = world.CreateObject(std::move(name));
        object.GetTransform().SetLocalPosition(position);
        object.SetLayer(layer);
        object.AddComponent<platform::Collider>(size);
        return object;
    }
    std::vector<std::string> Cast(Vec3 origin, float radius, float maxDistance = Physics::Infinity,
                                  platform::LayerMask mask = Physics::DefaultRaycastLayers) {
        std::vector<std::string> names;
        for (const auto& hit : Physics::SphereCastAll(world, origin, radius, maxDistance, mask))
            names.push_back(hit.collider->GetGameObject().Name());
        return names;
    }
    platform::World world;
};

TEST_F(PhysicsTest, ASphereHitsTheBoxesWithinItsRadiusNearestFirst) {
    using Names = std::vector<std::string>;
    Box("Far", {0, 0, 5});
    Box("Near", {0.2f, 0, 1});
    Box("Edge", {0.9f, 0, 2});    // its edge 0.4 from the line
    Box("Beside", {1.1f, 0, 2});  // its edge 0.6 away
    Box("Corner", {0.8f, 0.8f, 3});  // its corner about 0.42 away
    Box("Behind", {0, 0, -2});
    EXPECT_EQ(Cast({0, 0, 0}, 0.5f), (Names{"Near", "Edge", "Corner", "Far"}));
    EXPECT_EQ(Cast({0, 0, 0}, 0.5f, 2.0f), (Names{"Near", "Edge"}));
    // A box the sphere overlaps at its start is hit at distance 0.
    const auto hits = Physics::SphereCastAll(world, {0, 0, 1.2f}, 0.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().collider->GetGameObject().Name(), "Near");
    EXPECT_EQ(hits.front().distance, 0.0f);
}

TEST_F(PhysicsTest, TurnedScaledHiddenAndMaskedBoxes) {
    using Names = std::vector<std::string>;
    auto& turned = Box("Turned", {1.2f, 0, 1}, {2, 0.2f});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin: its edge 1.1 away
    auto& wide = Box("Wide", {1.2f, 0, 2}, {0.2f, 0.2f});
    wide.GetTransform().SetLocalScale({12, 1, 1});  // reaches 0
    auto& hidden = Box("Hidden", {0, 0, 3});
    hidden.SetActive(false);
    auto& off = Box("Off", {0, 0, 3});
    off.GetComponent<platform::Collider>()->SetEnabled(false);
    Box("IgnoreRaycast", {0, 0, 4}, {1, 1}, 2);
    Box("Layer5", {0, 0, 5}, {1, 1}, 5);
    EXPECT_EQ(Cast({0, 0, 0}, 0.5f), (Names{"Wide", "Layer5"}));
    EXPECT_EQ(Cast({0, 0, 0}, 0.5f, Physics::Infinity, 1u << 5), (Names{"Layer5"}));
    EXPECT_EQ(Cast({0, 0, 0}, 0.5f, Physics::Infinity, ~0u), (Names{"Wide", "IgnoreRaycast", "Layer5"}));
}

}  // namespace
