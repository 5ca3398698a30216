/*
 * Checks when a World runs each stage of a scene load and of the frame after it, and what a
 * refused load leaves behind. The services and components append a line to a log as each callback
 * arrives, so the order of calls can be compared as a list. LoadScene only queues a scene.
 * ProcessPendingSceneLoad, or the end of a frame, then carries the load out, so a test has to
 * reach one of them before it looks at the result. The logs are locals that the components reach
 * by pointer, so they are declared before the world that writes to them.
 */
#include "platform/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FrameDriver.h"

namespace {

using platform::Container;
using Log = std::vector<std::string>;

struct Step : platform::IInitializable, platform::ITickable {
    // The parameter hides the member pointer, so the body writes through the reference. The name
    // needs this-> because the parameter of the same name has already been moved from.
    Step(Log& log, std::string name) : log(&log), name(std::move(name)) { log.push_back(this->name + " made"); }
    Log* log;
    std::string name;
    bool ticked = false;
    void Initialize() override { log->push_back(name + " initialize"); }
    void Tick() override {
        if (!ticked) log->push_back(name + " tick");
        // Keeps the log to one tick line however many frames are run.
        ticked = true;
    }
};
struct ProjectService : Step {
    explicit ProjectService(Log& log) : Step(log, "project") {}
};
struct SceneService : Step {
    explicit SceneService(Log& log) : Step(log, "scene") {}
};

struct SceneComponent : platform::Component {
    explicit SceneComponent(Log& log) : log(&log) {}
    Log* log;
    bool updated = false;
    void Inject(Container& c) override {
        log->push_back("component inject");
        EXPECT_NE(c.TryResolve<ProjectService>(), nullptr);
    }
    void Awake() override { log->push_back("component awake"); }
    void OnEnable() override { log->push_back("component enable"); }
    void Start() override { log->push_back("component start"); }
    void Update() override {
        if (!updated) log->push_back("component update");
        updated = true;
    }
};

TEST(World, StartUpFollowsTheFixedOrder) {
    Log log;
    platform::World world;
    world.SetProjectInstaller([&](Container& c) {
        log.push_back("project installer");
        // The lambda runs when the container builds the service, not when it is bound, which is
        // why "project made" comes after "project installer".
        c.BindInterfacesAndSelfTo<ProjectService>().FromMethod([&](Container&) { return std::make_shared<ProjectService>(log); });
    });
    world.RegisterScene("Logo", [&](platform::Scene& scene) {
        // The component is added before the scene's installer runs, yet its first line, the
        // inject, comes after "scene installer".
        scene.CreateRoot("Object").AddComponentDormant<SceneComponent>(log);
        scene.AddInstaller([&](Container& c) {
            log.push_back("scene installer");
            c.BindInterfacesAndSelfTo<SceneService>().FromMethod([&](Container&) { return std::make_shared<SceneService>(log); });
        });
    });
    auto loaded = world.SceneLoaded.Subscribe([&](const std::string& name) { log.push_back("loaded " + name); });
    ASSERT_TRUE(world.LoadScene("Logo"));
    world.ProcessPendingSceneLoad();
    testing_support::FrameDriver(world).Frames(1);
    // The load ends at "loaded Logo", after Awake and OnEnable. Start belongs to the first frame,
    // followed by the ticks, project before scene, and then Update.
    EXPECT_EQ(log, (Log{"project installer", "project made", "project initialize", "scene installer", "component inject", "scene made",
                        "scene initialize", "component awake", "component enable", "loaded Logo", "component start", "project tick",
                        "scene tick", "component update"}));
    EXPECT_EQ(world.ActiveSceneName(), "Logo");
}

TEST(World, UnknownSceneIsAClearErrorAndChangesNothing) {
    std::vector<std::string> errors;
    platform::World world([&](std::string_view e) { errors.emplace_back(e); });
    world.RegisterScene("Logo", [](platform::Scene&) {});
    ASSERT_TRUE(world.LoadScene("Logo"));
    world.ProcessPendingSceneLoad();
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    // The refusal comes from LoadScene itself, so nothing is queued that a later frame could act
    // on.
    EXPECT_FALSE(world.IsSceneLoadPending());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Nowhere"));
    EXPECT_EQ(world.ActiveSceneName(), "Logo");
}

struct Loader : platform::Component {
    std::vector<std::string>* seen;
    explicit Loader(std::vector<std::string>& s) : seen(&s) {}
    void Update() override {
        (void)GetWorld().LoadScene("B");
        // The scene is replaced at the end of the frame, never inside this call.
        seen->push_back(GetWorld().ActiveSceneName());
    }
};

TEST(World, SceneChangeHappensAtTheEndOfTheFrameAndDisposesTheOldSceneContext) {
    std::vector<std::string> seen;
    Log log;
    struct Disposing : platform::IDisposable {
        // Null until the factory below sets it, so Dispose depends on the object having been made
        // there.
        Log* log = nullptr;
        void Dispose() override { log->push_back("scene A disposed"); }
    };
    platform::World world;
    world.RegisterScene("A", [&](platform::Scene& scene) {
        scene.CreateRoot("Loader").AddComponentDormant<Loader>(seen);
        scene.AddInstaller([&](Container& c) {
            c.BindInterfacesAndSelfTo<Disposing>().FromMethod([&](Container&) {
                auto d = std::make_shared<Disposing>();
                d->log = &log;
                return d;
            });
        });
    });
    world.RegisterScene("B", [](platform::Scene&) {});
    ASSERT_TRUE(world.LoadScene("A"));
    world.ProcessPendingSceneLoad();
    testing_support::FrameDriver(world).Frames(2);
    // Two frames leave one entry. The first Update records A, then B replaces the scene at the end
    // of that frame, and the loader is not there to record a second.
    EXPECT_EQ(seen, (std::vector<std::string>{"A"}));
    EXPECT_EQ(world.ActiveSceneName(), "B");
    EXPECT_EQ(log, (Log{"scene A disposed"}));
}

}  // namespace
