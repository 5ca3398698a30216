/*
 * Sets up a running scene and turns world coordinates into pointer input for tests of the
 * interface manager. SetUp binds the input and the manager, loads an empty scene and adds the
 * default camera; tests then add boxes and touch them with the pointer helpers. Each helper
 * converts its point to a pixel, queues the event and runs the frames needed to deliver it, so
 * events can be checked as soon as it returns.
 */
#pragma once
// A live world with input, the interface manager and one camera at the origin that maps 100 pixels of a
// 1280x720 window to one world unit, so pixel (640, 360) is world (0, 0).

#include <gtest/gtest.h>

#include <string>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/InterfaceItem.h"
#include "platform/InterfaceManager.h"
#include "platform/World.h"
#include "support/FrameDriver.h"

namespace interface_testing {

class InterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The installer is set before the scene is loaded. ExtraBindings is reached through a
        // virtual call, which works here because gtest calls SetUp after the derived fixture is
        // fully built.
        world.SetProjectInstaller([this](platform::Container& c) {
            c.BindInstance(input);
            c.BindInstance(manager);
            ExtraBindings(c);
        });
        world.RegisterScene("Test", [](platform::Scene&) {});
        ASSERT_TRUE(world.LoadScene("Test"));
        // LoadScene only requests the load; this carries it out, so ActiveScene and CreateObject
        // can be used without running a frame first.
        world.ProcessPendingSceneLoad();
        camera = &AddCamera("UiCamera", 0, 0xFFFFFFFFu, {0, 0, -10});
    }
    virtual void ExtraBindings(platform::Container&) {}

    platform::Container& SceneContainer() { return world.ActiveScene()->GetContainer(); }

    platform::Camera& AddCamera(std::string name, int depth, std::uint32_t mask, platform::Vec3 position) {
        auto& object = world.CreateObject(std::move(name));
        object.GetTransform().SetLocalPosition(position);
        auto& cam = object.AddComponent<platform::Camera>();
        cam.SetDesignResolution(1280, 720);
        cam.SetDepth(depth);
        cam.SetCullingMask(mask);
        return cam;
    }

    // A box hit area, with an interface item unless `withItem` is false.
    platform::GameObject& AddBox(std::string name, platform::Vec3 position, platform::Vec2 size = {1, 1}, bool withItem = true,
                                 platform::GameObject* parent = nullptr, int layer = 0) {
        auto& object = parent ? parent->CreateChild(std::move(name)) : world.CreateObject(std::move(name));
        // The position is local: with a parent given, it is relative to that parent and subject to
        // its scale.
        object.GetTransform().SetLocalPosition(position);
        object.SetLayer(layer);
        if (withItem) object.AddComponent<platform::InterfaceItem>();
        object.AddComponent<platform::Collider>(size);
        return object;
    }

    // The window pixel over a world point of the default camera.
    static platform::Vec2 PixelOf(float x, float y) { return {640 + x * 100, 360 - y * 100}; }
    // Needs two frames because a press and its release are delivered in consecutive ones.
    // Tap(1.4f, 0) touches pixel (780, 360); pixel y grows downwards, so a positive world y gives
    // a smaller pixel y.
    void Tap(float x, float y) {
        const auto p = PixelOf(x, y);
        inject.TapPixel(p.x, p.y);
        frames.Frames(2);
    }
    void Down(float x, float y) {
        const auto p = PixelOf(x, y);
        inject.PointerDown(p.x, p.y);
        frames.Frames(1);
    }
    void MoveTo(float x, float y) {
        const auto p = PixelOf(x, y);
        inject.PointerMove(p.x, p.y);
        frames.Frames(1);
    }
    void Up(float x, float y) {
        const auto p = PixelOf(x, y);
        inject.PointerUp(p.x, p.y);
        frames.Frames(1);
    }

    // The order matters: input needs the world, and the manager needs both.
    platform::World world;
    platform::Input input{world};
    platform::InterfaceManager manager{world, input};
    platform::InputInjector inject{input};
    testing_support::FrameDriver frames{world};
    // Null until SetUp has run.
    platform::Camera* camera = nullptr;
};

}  // namespace interface_testing
