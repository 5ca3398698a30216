/*
 * Checks how the container binds, makes, injects, starts, ticks and disposes services. Most tests
 * bind into the world's project container and then call Start, Tick or Dispose by hand, while the
 * last one lets a loaded scene and frames do it. Services report through a shared log or a
 * counter, so the tests can check the order of calls as well as the results. Bindings come first:
 * Unbind is refused once Start has run or the instance has been handed out.
 */
#include "platform/Container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "support/FrameDriver.h"

namespace {

using platform::Container;
using platform::InjectionError;
using Log = std::vector<std::string>;

struct IService {
    virtual ~IService() = default;
    virtual std::string Who() const = 0;
};

// Records its hooks; which of them the container calls depends on how it is bound.
struct Hooked : IService, platform::IInitializable, platform::ITickable, platform::IDisposable {
    // Static because the container constructs the object itself and passes nothing in. It must be
    // set before the first construction, since the constructor already logs.
    static inline Log* log = nullptr;
    std::string name = "hooked";
    Hooked() { log->push_back("construct"); }
    std::string Who() const override { return name; }
    void Initialize() override { log->push_back("initialize"); }
    void Tick() override { log->push_back("tick"); }
    void Dispose() override { log->push_back("dispose"); }
};

// Has no default constructor, so a binding to it needs a factory; the validation test relies on
// this.
struct Named : IService {
    explicit Named(std::string n) : n(std::move(n)) {}
    std::string n;
    std::string Who() const override { return n; }
};

struct B;
// A and B each ask for the other in Inject, which forms a cycle. No test calls Inject, so a filled
// pointer shows that the container did.
struct A {
    B* b = nullptr;
    void Inject(Container& c);
};
struct B {
    A* a = nullptr;
    void Inject(Container& c) { a = &c.Resolve<A>(); }
};
// Defined after B so that Resolve is given a complete type.
void A::Inject(Container& c) { b = &c.Resolve<B>(); }

struct Disposer : platform::IDisposable {
    static inline Log* log = nullptr;
    std::string name;
    void Dispose() override { log->push_back("dispose " + name); }
};
// Two separate types, because binding one type twice without identifiers would be refused as a
// repeat.
struct FirstDisposer : Disposer {
    FirstDisposer() { name = "first"; }
};
struct SecondDisposer : Disposer {
    SecondDisposer() { name = "second"; }
};

// Serves as an identifier, beside the plain strings that other bindings use.
enum class Slot { Left, Right };

class ContainerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the static pointers are set again here;
    // otherwise they would point at the log of a finished test.
    ContainerTest() {
        Hooked::log = &log;
        Disposer::log = &log;
    }
    Log log;  // outlives the world, whose teardown still logs
    platform::World world;
    Container& project = world.ProjectContainer();
};

TEST_F(ContainerTest, SelfAndInterfacesGetEveryHookTheyDerive) {
    // Besides Hooked and IService, this registers the hook interfaces that Hooked derives from,
    // though they are not listed. Having hooks also gets it constructed at Start with no Resolve.
    project.BindInterfacesAndSelfTo<Hooked, IService>();
    project.Start();
    project.Tick();
    project.Dispose();
    EXPECT_EQ(log, (Log{"construct", "initialize", "tick", "dispose"}));
    EXPECT_EQ(project.Resolve<IService>().Who(), "hooked");
}

TEST_F(ContainerTest, AClassBoundUnderOneInterfaceGetsNoHookAndIsMadeOnDemand) {
    // Only IService is a contract here, so the container does not call the hooks although Hooked
    // has them. The log stays empty until Resolve, and afterwards holds only the construction.
    project.Bind<IService>().To<Hooked>();
    project.Start();
    project.Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(project.Resolve<IService>().Who(), "hooked");
    project.Tick();
    project.Dispose();
    EXPECT_EQ(log, (Log{"construct"}));
}

TEST_F(ContainerTest, HooksNamedAmongTheContractsAreRegistered) {
    // Only the initialise hook is named, so Start makes and initialises the object while Tick
    // passes it by.
    project.Bind<IService, platform::IInitializable>().To<Hooked>();
    project.Start();
    project.Tick();
    EXPECT_EQ(log, (Log{"construct", "initialize"}));
}

TEST_F(ContainerTest, EagerBindingsAreMadeAtStartAndLazyOnesOnFirstUse) {
    // Counts factory calls: 1 after Start for the NonLazy binding, then 2 after the first Resolve
    // of the other. The two later resolves return the same object and add nothing.
    int made = 0;
    project.Bind<IService>().To<Named>().FromMethod([&](Container&) {
        ++made;
        return std::make_shared<Named>("eager");
    }).NonLazy();
    project.Bind<Named>().FromMethod([&](Container&) {
        ++made;
        return std::make_shared<Named>("lazy");
    });
    project.Start();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(project.Resolve<Named>().Who(), "lazy");
    EXPECT_EQ(&project.Resolve<Named>(), &project.Resolve<Named>());
    EXPECT_EQ(made, 2);
}

struct Ordered : platform::IInitializable {
    Log* log = nullptr;
    std::string name;
    void Initialize() override { log->push_back(name); }
};

TEST_F(ContainerTest, InitialiseHooksRunInExecutionOrderThenBindingOrder) {
    // The factory runs at Start, after this lambda has returned, so it captures id by copy. WithId
    // is needed as well: the four bindings share their contracts and would otherwise be refused as
    // repeats.
    auto bind = [this](const std::string& id, int order) {
        auto builder = project.Bind<Ordered, platform::IInitializable>()
                           .To<Ordered>()
                           .FromMethod([this, id](Container&) {
                               auto made = std::make_shared<Ordered>();
                               made->log = &log;
                               made->name = id;
                               return made;
                           })
                           .WithId(id);
        // Skipped for 0 so that these bindings keep the default order. Sorted by -5, 0, 0, 10, the
        // two equal ones stay as they were bound.
        if (order != 0) builder.WithExecutionOrder(order);
    };
    bind("late", 10);
    bind("first", 0);
    bind("early", -5);
    bind("second", 0);
    project.Start();
    EXPECT_EQ(log, (Log{"early", "first", "second", "late"}));
}

TEST_F(ContainerTest, IdentifiersKeepBindingsOfOneTypeApart) {
    project.Bind<IService>().To<Named>().FromMethod([](Container&) { return std::make_shared<Named>("left"); }).WithId(Slot::Left);
    project.Bind<IService>().To<Named>().FromMethod([](Container&) { return std::make_shared<Named>("back"); }).WithId("BackButton");
    EXPECT_EQ(project.Resolve<IService>(Slot::Left).Who(), "left");
    EXPECT_EQ(project.Resolve<IService>("BackButton").Who(), "back");
    EXPECT_EQ(project.TryResolve<IService>(Slot::Right), nullptr);
    // A request without an identifier does not fall back to a binding that has one.
    EXPECT_EQ(project.TryResolve<IService>(), nullptr);
}

TEST_F(ContainerTest, ASecondBindingOfOneContractAndIdentifierIsRefusedByName) {
    // Returns a factory for a Named with the given name, so that each binding below is a distinct
    // one.
    auto named = [](const char* who) { return [who](Container&) { return std::make_shared<Named>(who); }; };
    project.Bind<IService>().To<Named>().FromMethod(named("first"));
    // Another identifier, or another contract of the same class, is a binding of its own.
    project.Bind<IService>().To<Named>().FromMethod(named("left")).WithId(Slot::Left);
    project.Bind<Named>().FromMethod(named("self"));
    // This is the repeat: IService without an identifier is already bound to Named. The error is
    // not raised on this line, since a chain may still go on to add an identifier.
    project.Bind<IService, platform::ITickable>().To<Hooked>();
    try {
        project.Bind<A>().AsSingle();  // the chain before it has ended: the repeat is found here
        FAIL() << "expected an error";
    } catch (const InjectionError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("IService is bound twice"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Named, then to"));
    }
    // The context stays refused until the repeat goes.
    EXPECT_THROW(project.Start(), InjectionError);
    // Validate returns the problem as text where Start throws it.
    EXPECT_THAT(project.Validate(), ::testing::ElementsAre(::testing::HasSubstr("bound twice")));
}

TEST_F(ContainerTest, UnbindReplacesABindingBeforeAnythingIsMadeFromIt) {
    project.BindInterfacesAndSelfTo<Hooked, IService>();
    project.Bind<IService>().To<Named>().FromMethod([](Container&) { return std::make_shared<Named>("left"); }).WithId(Slot::Left);
    // The count is of bindings, not contracts, so 1 is returned although Hooked was bound under
    // several.
    EXPECT_EQ(project.Unbind<IService>(), 1u);  // with every contract of that binding, the identified one stays
    EXPECT_EQ(project.TryResolve<Hooked>(), nullptr);
    project.Bind<IService>().To<Named>().FromMethod([](Container&) { return std::make_shared<Named>("replacement"); });
    EXPECT_EQ(project.Resolve<IService>().Who(), "replacement");
    EXPECT_EQ(project.Resolve<IService>(Slot::Left).Who(), "left");
    // Named is only the class behind these bindings and not a contract, so nothing matches.
    EXPECT_EQ(project.Unbind<Named>(), 0u);
    // What was handed out cannot be taken back.
    EXPECT_THROW(project.Unbind<IService>(Slot::Left), InjectionError);
    project.Start();
    // After Start even a type that was not bound is refused, so the call throws rather than
    // returning 0.
    EXPECT_THROW(project.Unbind<A>(), InjectionError);
    // Hooked was removed before anything asked for it, so its constructor did not run.
    EXPECT_TRUE(log.empty());
}

TEST_F(ContainerTest, MissingRequiredInjectionNamesTypeAndIdentifier) {
    // Caught by hand rather than with EXPECT_THROW, because the text of the message is what
    // matters.
    try {
        (void)project.Resolve<IService>("CloseAppButton");
        FAIL() << "expected an error";
    } catch (const InjectionError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("IService"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("CloseAppButton"));
    }
    // TryResolve answers a missing binding with null where Resolve throws.
    EXPECT_EQ(project.TryResolve<IService>(), nullptr);
}

TEST_F(ContainerTest, ServicesThatInjectEachOtherAreBothMade) {
    project.Bind<A>().AsSingle();
    project.Bind<B>().AsSingle();
    // Making A injects B, and B asks for A while A is still being injected. The container must
    // hand out that same unfinished A; making another would recurse without end.
    auto& a = project.Resolve<A>();
    ASSERT_NE(a.b, nullptr);
    EXPECT_EQ(a.b->a, &a);
}

TEST_F(ContainerTest, SceneLooksUpThroughTheProjectButNotTheOtherWay) {
    project.Bind<IService>().To<Named>().FromMethod([](Container&) { return std::make_shared<Named>("project"); });
    // The second argument is the parent: what the scene does not bind itself is looked up in the
    // project.
    Container scene(world, &project, nullptr, "scene");
    scene.Bind<Named>().FromMethod([](Container&) { return std::make_shared<Named>("scene"); });
    EXPECT_EQ(scene.Resolve<IService>().Who(), "project");
    EXPECT_EQ(scene.Resolve<Named>().Who(), "scene");
    // The scene's binding stays out of the project's sight, and the project's own Named is bound
    // only as IService.
    EXPECT_EQ(project.TryResolve<Named>(), nullptr);
    // The container injects itself: the context that asks.
    EXPECT_EQ(scene.TryResolve<Container>(), &scene);
}

TEST_F(ContainerTest, DisposeRunsInReverseOrderOfBinding) {
    project.BindInterfacesAndSelfTo<FirstDisposer>();
    project.BindInterfacesAndSelfTo<SecondDisposer>();
    project.Start();
    project.Dispose();
    // The second call must add nothing, so the log holds each disposer once.
    project.Dispose();
    EXPECT_EQ(log, (Log{"dispose second", "dispose first"}));
}

TEST_F(ContainerTest, ValidationReportsBindingsThatCannotBeMade) {
    project.Bind<IService>().To<Named>();  // no default constructor and no factory
    project.Bind<A>().AsSingle();          // needs B, which nothing binds
    // Problems are collected instead of stopping at the first, and come in the order of the
    // bindings.
    auto errors = project.Validate();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Named"));
    EXPECT_THAT(errors[1], ::testing::HasSubstr("B"));
}

// Both a component, owned by a game object, and a tickable, called by the container, so the test
// can follow it through both.
struct Counter : platform::Component, platform::ITickable {
    int ticks = 0;
    void Tick() override { ++ticks; }
};

TEST_F(ContainerTest, ComponentOnANewObjectLivesInTheWorldAndReadsAsNoneOnceDestroyed) {
    world.RegisterScene("S", [](platform::Scene& scene) {
        // No name is given, so the new object is named after its type, which is how
        // Find("Counter") reaches it below.
        scene.AddInstaller([](Container& c) { c.BindInterfacesAndSelfTo<Counter>().FromNewComponentOnNewGameObject(); });
    });
    ASSERT_TRUE(world.LoadScene("S"));
    // LoadScene only requests the scene; its container can be used after this step.
    world.ProcessPendingSceneLoad();
    Container& scene = world.ActiveScene()->GetContainer();
    auto* counter = scene.TryResolve<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_NE(world.Find("Counter"), nullptr);
    testing_support::FrameDriver(world).Frames(3);
    EXPECT_EQ(counter->ticks, 3);
    counter->GetGameObject().Destroy();
    // One more frame lets the destruction take effect. The container must then answer null rather
    // than a pointer to the dead component, and the test no longer reads counter.
    testing_support::FrameDriver(world).Frames(1);
    EXPECT_EQ(scene.TryResolve<Counter>(), nullptr);
}

}  // namespace
