#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../FakeDeviceServices.h"
#include "framework/DeviceInfo.h"
#include "framework/ui/CameraAnchor.h"
#include "framework/ui/SafeAreaAnchor.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/EnumNames.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using framework::AnchorPoint;
using framework::CameraAnchor;
using framework::DeviceInfo;
using framework::SafeAreaAnchor;
using platform::Vec2;

// A scene with a 1280x720 fit-height camera at the origin and DeviceInfo ticked by the project container.
class AnchorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreen(1280, 720);
        world.SetProjectInstaller([this](platform::Container& c) {
            c.Bind<platform::IDeviceServices>().To<platform::IDeviceServices>().FromInstance(device);
            c.BindInterfacesAndSelfTo<DeviceInfo>()
                .FromMethod([](platform::Container& c) { return std::make_shared<DeviceInfo>(c.Resolve<platform::IDeviceServices>()); })
                .NonLazy();
        });
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->SetDesignResolution(1280, 720);
        camera->SetAutoScale(platform::AutoScale::FitHeight);
    }
    void TearDown() override { world.Shutdown(); }

    void SetScreen(int width, int height) {
        world.GetScreen().SetSize(width, height);
        device.width = width;
        device.height = height;
    }
    CameraAnchor& AddAnchor(AnchorPoint point, Vec2 offset = {}, bool withSafeArea = false, bool offsetX = true, bool offsetY = true) {
        auto& object = world.CreateObject(std::string(platform::EnumToString(point)));
        auto& anchor = object.AddComponent<CameraAnchor>(point, offset);
        if (withSafeArea) world.ActiveScene()->GetContainer().InstantiateComponent<SafeAreaAnchor>(object, offsetX, offsetY);
        return anchor;
    }
    static Vec2 PositionOf(const CameraAnchor& anchor) {
        auto p = anchor.GetGameObject().GetTransform().Position();
        return {p.x, p.y};
    }
    // The anchor point of a view `halfWidth` x 3.6 units from the centre: columns left, centre, right; rows
    // lower, middle, upper.
    static Vec2 Expected(int point, float halfWidth) {
        return {-halfWidth + halfWidth * static_cast<float>(point % 3), -3.6f + 3.6f * static_cast<float>(point / 3)};
    }

    device_testing::FakeDeviceServices device;
    platform::World world;
    testing_support::FrameDriver frames{world};
    platform::Camera* camera = nullptr;
};

TEST_F(AnchorTest, NinePointsFollowTheViewOnBothScreensWithTheOffsetInCameraPixels) {
    CameraAnchor* anchors[9];
    for (int p = 0; p < 9; ++p) {
        anchors[p] = &AddAnchor(static_cast<AnchorPoint>(p), {10, -20});
        anchors[p]->SetAnchorCamera(camera);
    }
    // 1280x720: 12.8 x 7.2 units.
    for (int p = 0; p < 9; ++p) {
        const Vec2 expected = Expected(p, 6.4f) + Vec2{0.1f, -0.2f};
        EXPECT_NEAR(PositionOf(*anchors[p]).x, expected.x, 1e-4f) << p;
        EXPECT_NEAR(PositionOf(*anchors[p]).y, expected.y, 1e-4f) << p;
    }
    // 2400x1080 at fit height: 150 pixels a unit, 16 x 7.2 units; the anchors follow on the next frame.
    SetScreen(2400, 1080);
    frames.Frames(1);
    for (int p = 0; p < 9; ++p) {
        const Vec2 expected = Expected(p, 8.0f) + Vec2{0.1f, -0.2f};
        EXPECT_NEAR(PositionOf(*anchors[p]).x, expected.x, 1e-4f) << p;
        EXPECT_NEAR(PositionOf(*anchors[p]).y, expected.y, 1e-4f) << p;
    }
}

TEST_F(AnchorTest, SafeAreaAnchorsStayInsideASimulatedNotchAtAllNinePoints) {
    // Insets left 120, top 54, right 120, bottom 27. Landscape left keeps 0.9 of the left inset and 0.3 of
    // the right: the safe area is x 108, y 54, width 2256, height 999 on the screen.
    SetScreen(2400, 1080);
    device.insets = {120, 54, 120, 27};
    CameraAnchor* anchors[9];
    for (int p = 0; p < 9; ++p) {
        anchors[p] = &AddAnchor(static_cast<AnchorPoint>(p), {10, -20}, true);
        anchors[p]->SetAnchorCamera(camera);
    }
    frames.Frames(1);
    // In camera pixels (100 to a unit on a 16 x 7.2 view): left +72, right -24, bottom +18, top -36.
    const float shiftX[3] = {72, 0, -24};
    const float shiftY[3] = {18, 0, -36};
    for (int p = 0; p < 9; ++p) {
        const Vec2 offset = anchors[p]->AnchorOffsetPixels();
        EXPECT_FLOAT_EQ(offset.x, 10 + shiftX[p % 3]) << p;
        EXPECT_FLOAT_EQ(offset.y, -20 + shiftY[p / 3]) << p;
        const Vec2 expected = Expected(p, 8.0f) + Vec2{offset.x / 100, offset.y / 100};
        EXPECT_NEAR(PositionOf(*anchors[p]).x, expected.x, 1e-4f) << p;
        EXPECT_NEAR(PositionOf(*anchors[p]).y, expected.y, 1e-4f) << p;
    }
}

TEST_F(AnchorTest, UpperAnchorMovesDownByTheTopInsetUnlessVerticalShiftIsOff) {
    // A camera 10 units high; a top inset of 5 % of the screen height.
    SetScreen(2000, 1000);
    camera->SetDesignResolution(2000, 1000);
    device.insets = {0, 50, 0, 0};
    auto& shifted = AddAnchor(AnchorPoint::UpperCenter, {}, true);
    auto& kept = AddAnchor(AnchorPoint::UpperCenter, {}, true, true, false);
    shifted.SetAnchorCamera(camera);
    kept.SetAnchorCamera(camera);
    frames.Frames(2);
    EXPECT_FLOAT_EQ(shifted.AnchorOffsetPixels().y, -50);
    EXPECT_NEAR(PositionOf(shifted).y, 5.0f - 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(kept.AnchorOffsetPixels().y, 0);
    EXPECT_NEAR(PositionOf(kept).y, 5.0f, 1e-4f);
}

TEST_F(AnchorTest, RefreshAddsToTheStartOffsetSoRepeatsDoNotAccumulate) {
    SetScreen(2000, 1000);
    device.insets = {100, 0, 0, 0};
    auto& anchor = AddAnchor(AnchorPoint::MiddleLeft, {5, 7}, true);
    anchor.SetAnchorCamera(camera);
    frames.Frames(1);
    auto* safe = anchor.GetGameObject().GetComponent<SafeAreaAnchor>();
    const Vec2 once = anchor.AnchorOffsetPixels();
    for (int i = 0; i < 3; ++i) safe->Refresh();
    EXPECT_EQ(anchor.AnchorOffsetPixels(), once);
    EXPECT_EQ(safe->StartOffset(), (Vec2{5, 7}));
    EXPECT_EQ(safe->Offset(), once);
    EXPECT_TRUE(safe->Initialized());
}

TEST_F(AnchorTest, WithoutACameraNothingMovesUntilTheCameraIsSet) {
    SetScreen(2000, 1000);
    device.insets = {100, 0, 0, 0};
    auto& anchor = AddAnchor(AnchorPoint::LowerLeft, {5, 7}, true);
    anchor.GetGameObject().GetTransform().SetLocalPosition({1, 2, 3});
    int cameraEvents = 0;
    auto token = anchor.OnSetCamera.Subscribe([&] { ++cameraEvents; });
    frames.Frames(2);
    EXPECT_EQ(anchor.AnchorOffsetPixels(), (Vec2{5, 7}));
    EXPECT_EQ(anchor.GetGameObject().GetTransform().Position(), (platform::Vec3{1, 2, 3}));

    anchor.SetAnchorCamera(camera);  // the popups set their anchors' camera when shown
    EXPECT_EQ(cameraEvents, 1);
    // The left inset, 90 after the landscape scaling, on a view 14.4 units wide: 90 / 2000 * 1440 = 64.8.
    EXPECT_FLOAT_EQ(anchor.AnchorOffsetPixels().x, 5 + 65);
    EXPECT_EQ(anchor.GetGameObject().GetTransform().Position().z, 3);  // depth kept
}

TEST_F(AnchorTest, EnabledAnchorsFollowSafeAreaChangesAndDisabledOnesDoNot) {
    SetScreen(2000, 1000);
    device.insets = {0, 0, 0, 0};
    auto& following = AddAnchor(AnchorPoint::LowerCenter, {}, true);
    auto& parked = AddAnchor(AnchorPoint::LowerCenter, {}, true);
    following.SetAnchorCamera(camera);
    parked.SetAnchorCamera(camera);
    frames.Frames(1);
    parked.GetGameObject().GetComponent<SafeAreaAnchor>()->SetEnabled(false);

    device.insets.bottom = 100;  // 10 % of the height on a 720-pixel-high view
    frames.Frames(1);
    EXPECT_FLOAT_EQ(following.AnchorOffsetPixels().y, 72);
    EXPECT_FLOAT_EQ(parked.AnchorOffsetPixels().y, 0);

    // Enabling again refreshes at once.
    parked.GetGameObject().GetComponent<SafeAreaAnchor>()->SetEnabled(true);
    EXPECT_FLOAT_EQ(parked.AnchorOffsetPixels().y, 72);
}

}  // namespace
