/*
 * Checks keyframe animation at two levels: the static Sample function, which gives a track's value
 * at a time, and an Animator running in a world, where triggers switch clips and frames advance
 * them. The second test loads a scene, lets the default clip act for a frame, fires a trigger and
 * inspects the animated child 0.5 and 1.5 seconds later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::AnimatedProperty;
using platform::AnimationTrack;
using platform::Ease;

TEST(AnimatorTest, TracksSampleBetweenTheirKeysWithTheKeysEase) {
    // At 3.0 the last segment of rise is half done; InQuad turns 0.5 into 0.25, so the value is 10
    // - 10 * 0.25 = 7.5. For spin the time wraps at the last key: 5 becomes 1, a quarter of -360,
    // and 8 becomes 0, so the end value -360 does not appear there.
    const AnimationTrack rise{"", AnimatedProperty::PositionY, {{0.5f, 0}, {1.5f, 10}, {2.5f, 10, Ease::InQuad}, {3.5f, 0, Ease::InQuad}}};
    const AnimationTrack spin{"", AnimatedProperty::RotationZ, {{0, 0}, {4, -360}}, true};
    struct Case {
        const AnimationTrack* track;
        double time;
        float value;
    };
    const std::vector<Case> cases{
        {&rise, 0.0, 0},     // before the first key: its value
        {&rise, 1.0, 5},     // linear half way
        {&rise, 2.0, 10},    // two equal keys hold
        {&rise, 3.0, 7.5f},  // InQuad a quarter down half way
        {&rise, 9.0, 0},     // after the last key: its value
        {&spin, 1.0, -90},
        {&spin, 5.0, -90},   // a looping track starts again at its period
        {&spin, 8.0, 0},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(platform::Animator::Sample(*k.track, k.time), k.value, 1e-3) << platform::EnumToString(k.track->property) << " at " << k.time;
}

TEST(AnimatorTest, TriggersSwitchClipsAndOnlyTheirTracksMove) {
    platform::World world;
    world.RegisterScene("Test", [](platform::Scene& scene) {
        auto& root = scene.CreateRoot("Logo");
        auto& sun = root.CreateChild("Sun");
        sun.GetTransform().SetLocalPosition({1, 2, 3});
        sun.AddComponentDormant<platform::Sprite>("Logo", "LogoSun");
        auto& animator = root.AddComponentDormant<platform::Animator>();
        animator.AddClip({"hidden", {{"Sun", AnimatedProperty::Scale, {{0, 0}}}}});
        animator.AddClip({"show",
                          {{"Sun", AnimatedProperty::Scale, {{0, 0}, {1, 1, Ease::OutBack}}},
                           {"Sun", AnimatedProperty::Alpha, {{0, 0}, {0.5f, 1}}},
                           {"Sun", AnimatedProperty::RotationZ, {{0, 0}, {2, 360}}, true}}});
        animator.AddTrigger("showLogo", "show");
        animator.SetDefaultClip("hidden");
    });
    ASSERT_TRUE(world.LoadScene("Test"));
    world.ProcessPendingSceneLoad();
    testing_support::FrameDriver frames(world);
    frames.Frames(1);
    auto& animator = *world.Find("Logo")->GetComponent<platform::Animator>();
    auto& sun = *world.Find("Logo/Sun");
    EXPECT_EQ(animator.CurrentClip(), "hidden");
    EXPECT_EQ(sun.GetTransform().LocalScale().x, 0);

    std::vector<std::string> triggers;
    auto token = animator.TriggerSet.Subscribe([&](const std::string& t) { triggers.push_back(t); });
    // An unknown trigger returns false and raises no event, so the list ends up holding showLogo
    // alone.
    EXPECT_FALSE(animator.SetTrigger("nothing"));
    EXPECT_TRUE(animator.SetTrigger("showLogo"));
    EXPECT_EQ(triggers, std::vector<std::string>{"showLogo"});
    EXPECT_EQ(animator.CurrentClip(), "show");
    frames.RunFor(0.5);
    EXPECT_NEAR(sun.GetComponent<platform::Sprite>()->GetColor().a, 1.0f, 1e-3);
    // A full turn takes 2 seconds, so 0.5 gives 90 degrees; the wide tolerance leaves room for
    // time that advances in whole frames.
    EXPECT_NEAR(sun.GetTransform().LocalEulerAngles().z, 90.0f, 1.0f);
    // The scale track runs until 1 second, so the clip is still open here and finished at 1.5.
    EXPECT_FALSE(animator.ClipFinished());
    frames.RunFor(1.0);
    EXPECT_NEAR(sun.GetTransform().LocalScale().x, 1.0f, 1e-3);
    EXPECT_TRUE(animator.ClipFinished()) << "the looping turn does not hold the clip open";
    EXPECT_EQ(sun.GetTransform().LocalPosition(), (platform::Vec3{1, 2, 3})) << "no track, no change";
    world.Shutdown();
}

}  // namespace
