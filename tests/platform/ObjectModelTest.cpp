#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::Component;
using platform::GameObject;

struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* log, std::string tag = "c") : log(log), tag(std::move(tag)) {}
    std::vector<std::string>* log;
    std::string tag;
    void Inject(platform::Container&) override { log->push_back(tag + " inject"); }
    void Awake() override { log->push_back(tag + " awake"); }
    void OnEnable() override { log->push_back(tag + " enable"); }
    void Start() override { log->push_back(tag + " start"); }
    void Update() override { log->push_back(tag + " update"); }
    void LateUpdate() override { log->push_back(tag + " late"); }
    void OnDisable() override { log->push_back(tag + " disable"); }
    void OnDestroy() override { log->push_back(tag + " destroy"); }
};

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Test", [](platform::Scene&) {});
        EXPECT_TRUE(world.LoadScene("Test"));
        world.ProcessPendingSceneLoad();
    }
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    platform::World world;
    testing_support::FrameDriver frames{world};
};

TEST_F(ObjectModelTest, HooksRunInLifecycleOrder) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"c awake", "c enable"}));
    frames.Frames(1);
    object.Destroy();
    frames.Frames(1);
    // Destroyed at the end of the frame after the request: that frame still updates it.
    EXPECT_EQ(log, (std::vector<std::string>{"c awake", "c enable", "c start", "c update", "c late", "c update", "c late", "c disable",
                                             "c destroy"}));
}

TEST_F(ObjectModelTest, InactiveParentHoldsBackItsChildrenUntilActivated) {
    auto& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>(&log);
    frames.Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    frames.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c awake", "c enable", "c start", "c update", "c late"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c disable"}));
}

TEST_F(ObjectModelTest, HandlesReadAsNoneOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    auto& object = world.CreateObject("A");
    auto& component = object.AddComponent<Recorder>(&log);
    platform::Handle<GameObject> objectHandle = object.GetHandle();
    auto componentHandle = Component::MakeHandle(component);
    object.Destroy();
    // Still there for the rest of the frame that asked for it.
    EXPECT_TRUE(objectHandle);
    frames.Frames(1);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_EQ(world.Find("A"), nullptr);
}

TEST_F(ObjectModelTest, TimedStepsEndWhenTheObjectIsDeactivatedOrDestroyed) {
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    int calls = 0;
    a.AddComponent<Recorder>(&log).Steps().After(1, [&] { ++calls; });
    b.AddComponent<Recorder>(&log).Steps().Every(0.5, [&] { ++calls; });
    a.SetActive(false);
    b.Destroy();
    frames.RunFor(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(ObjectModelTest, WorldPositionFollowsTheParentChain) {
    auto& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    child.GetTransform().SetPosition({0, 0, 0});
    auto back = child.GetTransform().Position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(ObjectModelTest, FindWalksPathsOfNamesAndReparentingMovesOwnership) {
    auto& window = world.CreateObject("Window");
    auto& tabs = window.CreateChild("Tabs");
    auto& tab = tabs.CreateChild("Tab1");
    auto& other = world.CreateObject("Other");
    EXPECT_EQ(world.Find("Window/Tabs/Tab1"), &tab);
    EXPECT_EQ(world.Find("Window/Nope"), nullptr);
    tab.SetParent(&other);
    EXPECT_EQ(world.Find("Other/Tab1"), &tab);
    EXPECT_EQ(tabs.ChildCount(), 0u);
    EXPECT_EQ(tab.Path(), "Other/Tab1");
    tab.SetParent(&tab);  // refused, not a cycle
    EXPECT_EQ(tab.Parent(), &other);
}

TEST_F(ObjectModelTest, TemplatesMakeNamedCopies) {
    world.RegisterPrefab("Cards/Card", [this](GameObject& root) {
        root.AddComponentDormant<Recorder>(&log, "card");
        root.CreateChild("Picture");
    });
    auto* copy = world.ProjectContainer().InstantiatePrefab("Cards/Card");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    ASSERT_NE(copy->Find("Picture"), nullptr);
    // Injected before its creation hook.
    EXPECT_EQ(log, (std::vector<std::string>{"card inject", "card awake", "card enable"}));
    EXPECT_EQ(world.ProjectContainer().InstantiatePrefab("Cards/Missing"), nullptr);
}

TEST_F(ObjectModelTest, LastingObjectsSurviveASceneChange) {
    auto& lasting = world.CreateObject("Lasting");
    lasting.AddComponent<Recorder>(&log, "lasting");
    world.DontDestroyOnLoad(lasting);
    world.CreateObject("Local").AddComponent<Recorder>(&log, "local");
    frames.Frames(1);
    ASSERT_TRUE(world.LoadScene("Test"));
    log.clear();
    frames.Frames(1);
    EXPECT_NE(world.Find("Lasting"), nullptr);
    EXPECT_EQ(world.Find("Local"), nullptr);
    // The change waits for the end of the frame that asked for it.
    EXPECT_EQ(log, (std::vector<std::string>{"lasting update", "local update", "lasting late", "local late", "local disable",
                                             "local destroy"}));
}

TEST_F(ObjectModelTest, DisablingAComponentStopsItsUpdatesButKeepsItsSteps) {
    auto& component = world.CreateObject("A").AddComponent<Recorder>(&log);
    int calls = 0;
    component.Steps().After(1, [&] { ++calls; });
    frames.Frames(1);
    component.SetEnabled(false);
    log.clear();
    frames.RunFor(2);
    EXPECT_EQ(log, (std::vector<std::string>{}));
    EXPECT_EQ(calls, 1);
}

}  // namespace
