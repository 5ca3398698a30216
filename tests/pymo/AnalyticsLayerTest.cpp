// The analytics layer as its installers bind it beside the ad facade: the event groups' arguments in their
// order, the modules switch, the screen and ad-show groups, the user properties, and the time ranges.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/IAnalyticsService.h"
#include "framework/IAnalyticsUserProperties.h"
#include "pymo/AdsFacadeTestWorld.h"
#include "pymo/IAnalyticsModulesSettings.h"
#include "pymo/analytics/AnalyticsEventsSender.h"
#include "pymo/analytics/AnalyticsInstallers.h"
#include "pymo/analytics/AnalyticsTimeRanges.h"
#include "pymo/analytics/AnalyticsTimers.h"
#include "pymo/analytics/AnalyticsUserProperties.h"
#include "pymo/analytics/DeveloperLogAnalyticsService.h"
#include "pymo/analytics/EventsGroups.h"
#include "support/FakeLocalization.h"

namespace {

using framework::AnalyticsParameters;
using framework::AnalyticsUserPropertyId;
using pymo::AdType;
using namespace pymo::analytics;

struct Sent {
    std::string name;
    AnalyticsParameters parameters;
    // Lets a test compare a whole list of events in one step, names and parameters together.
    friend bool operator==(const Sent&, const Sent&) = default;
};

struct PropertySet {
    AnalyticsUserPropertyId id;
    std::string value;
    // Whether the property had a value before this call: false the first time it is set, true when
    // it is set again.
    bool alreadyHasValue;
    friend bool operator==(const PropertySet&, const PropertySet&) = default;
};

// A service that stores what reaches it, so tests can compare whole calls. It reports itself as
// initialized from the beginning, so a sender that asks has nothing to wait for.
class RecordingAnalytics final : public framework::IAnalyticsService {
public:
    void Initialize() override {}
    std::string Name() const override { return "Recording"; }
    std::string Version() const override { return "1"; }
    bool IsInitialized() const override { return true; }
    // This overload and the next record nothing, so an event sent through either is missing from
    // sent and fails a comparison that expects it.
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const std::vector<std::string>&) override {}
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override { sent.push_back({std::string(name), parameters}); }
    // The value is copied into a string, because a view may not outlive the call.
    void SetUserProperty(AnalyticsUserPropertyId id, std::string_view value, bool alreadyHasValue) override {
        properties.push_back({id, std::string(value), alreadyHasValue});
    }

    std::vector<Sent> sent;
    std::vector<PropertySet> properties;
};

class SwitchedModules final : public pymo::IAnalyticsModulesSettings {
public:
    // The set holds std::string and its default comparison takes no view, hence the conversion.
    bool IsModuleActive(std::string_view moduleId) const override { return active.contains(std::string(moduleId)); }
    // All five modules start switched on. A test removes an id to silence a group and puts it back
    // afterwards.
    std::set<std::string> active{"FE", "BF", "ASO", "GD", "MO"};
};

// Sets the language property while it is being made, as the language controller does.
class EarlyLanguageSetter {
public:
    // Runs while the container is making the object, so the properties service has to accept a
    // value that early.
    void Inject(platform::Container& c) {
        c.Resolve<framework::IAnalyticsUserProperties>().SetPropertyValue(AnalyticsUserPropertyId::Language, "ar");
    }
};

class AnalyticsLayerTest : public ::testing::Test {
protected:
    // The lambda binds language and modules by reference while world is being set up. Both are
    // declared before world and so already exist by then. Moving world above them would give the
    // container objects not yet constructed.
    AnalyticsLayerTest()
        : world(pymo_testing::AdsFacadeOptions{.more = [this](platform::Container& c) {
              c.Bind<framework::ILocalizationController>().To<testing_support::FakeLocalization>().FromInstance(language);
              c.Bind<pymo::IAnalyticsModulesSettings>().To<SwitchedModules>().FromInstance(modules);
              AnalyticsInstaller::Install<RecordingAnalytics>(c);
              AnalyticsAdvanceEventsInstaller::Install(c);
              // Nothing resolves this type, so NonLazy is what gets it made and its property set
              // during the start.
              c.Bind<EarlyLanguageSetter>().AsSingle().NonLazy();
          }}) {}

    platform::Container& Project() { return world.popups.Project(); }
    RecordingAnalytics& Backend() { return Project().Resolve<RecordingAnalytics>(); }
    AnalyticsAdvanceEventsSender& Sender() { return Project().Resolve<AnalyticsAdvanceEventsSender>(); }
    // Returns the events and leaves the list empty, so each check sees only what was sent since
    // the previous one.
    std::vector<Sent> TakeSent() { return std::exchange(Backend().sent, {}); }

    testing_support::FakeLocalization language;
    SwitchedModules modules;
    pymo_testing::AdsFacadeTestWorld world;
};

TEST_F(AnalyticsLayerTest, EachGroupSendsItsTitleWithItsArgumentsInOrderWhileItsModuleIsOn) {
    auto& s = Sender();
    // The groups are reached through pointers used below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(s.FeaturedEventsGroup() && s.BackfillEventsGroup() && s.AsoEventsGroup() && s.ScreenEventsGroup());
    struct Case {
        const char* name;
        // Called twice per case, once with the module on and once with it off, so it must be
        // repeatable.
        std::function<void()> log;
        // Its name also serves as the module id that the loop switches off.
        Sent expected;
    };
    // The icon settings {30, 5, 2} are joined into "cooldown-30_limitshow-5_clickDisable-2".
    // Without settings the parameter is left out altogether, and not sent empty.
    const Case cases[] = {
        {"featured show", [&] { s.FeaturedEventsGroup()->ShowFeatured("com.a", AdType::Interstitial); },
         {"FE", {{"action", "show"}, {"bundle_id", "com.a"}, {"ad_type", "Interstitial"}, {"ad_format", "ads"}}}},
        {"featured click", [&] { s.FeaturedEventsGroup()->ClickFeatured("com.a", AdType::Banner); },
         {"FE", {{"action", "click"}, {"bundle_id", "com.a"}, {"ad_type", "Banner"}, {"ad_format", "ads"}}}},
        {"icon show with settings", [&] { s.FeaturedEventsGroup()->ShowIcon("com.b", "Big", FeaturedEventsGroup::IconSettings{30, 5, 2}); },
         {"FE",
          {{"action", "show"}, {"bundle_id", "com.b"}, {"ad_type", "Big"}, {"ad_format", "icon"}, {"settings", "cooldown-30_limitshow-5_clickDisable-2"}}}},
        {"icon click without settings", [&] { s.FeaturedEventsGroup()->ClickIcon("com.b", "Small", std::nullopt); },
         {"FE", {{"action", "click"}, {"bundle_id", "com.b"}, {"ad_type", "Small"}, {"ad_format", "icon"}}}},
        {"back-fill show", [&] { s.BackfillEventsGroup()->ShowBackfill("com.c", AdType::Rewarded); },
         {"BF", {{"action", "show"}, {"bundle_id", "com.c"}, {"ad_type", "Rewarded"}}}},
        {"back-fill click", [&] { s.BackfillEventsGroup()->ClickBackfill("com.c", AdType::Interstitial); },
         {"BF", {{"action", "click"}, {"bundle_id", "com.c"}, {"ad_type", "Interstitial"}}}},
        {"push", [&] { s.AsoEventsGroup()->LogPushAction(AsoEventsGroup::ActionType::Agree); },
         {"ASO", {{"activity", "Push"}, {"cycle_id", "0"}, {"action", "Agree"}}}},
        {"rate", [&] { s.AsoEventsGroup()->LogRateAction(AsoEventsGroup::ActionType::Break); },
         {"ASO", {{"activity", "Rate"}, {"cycle_id", "0"}, {"action", "Break"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.log();
        EXPECT_EQ(TakeSent(), std::vector<Sent>{c.expected});
        // Only this group's module goes off while the other four stay on, so silence shows that
        // the group looks at its own id.
        modules.active.erase(c.expected.name);
        c.log();
        EXPECT_TRUE(TakeSent().empty()) << "the group's module is off";
        // Several cases share a module, so it must be on again before the next one.
        modules.active.insert(c.expected.name);
    }
}

TEST_F(AnalyticsLayerTest, TheScreenGroupSendsOnlyStartsAndFinishesOfAScreenIdAndTheAdGroupOnlyFullScreenShowsAndFailedRewards) {
    auto& screens = *Sender().ScreenEventsGroup();
    screens.StartScreen("");
    // The main menu has no entry among the scene ids yet, so there is no screen id to send.
    screens.StartScreen(framework::LevelId::MainMenu);
    EXPECT_TRUE(TakeSent().empty()) << "an empty id, and a scene without an id, send nothing";
    EXPECT_EQ(Sender().CurrentScreenId(), "");

    // From here the scene translates to "menu", and the same call as above now sends a start.
    Project().Resolve<AdvanceEventsData>().ScenesIds[framework::LevelId::MainMenu] = "menu";
    screens.StartScreen(framework::LevelId::MainMenu);
    // Changes the current screen without sending anything, which is why the finish below names
    // "player" and not "menu". The empty id that follows leaves "player" in place.
    screens.ContinueScreen("player");
    screens.ContinueScreen("");
    screens.CompleteScreen();
    const std::vector<Sent> screenEvents{{"GD", {{"screen_id", "menu"}, {"cycle_number", "0"}, {"status", "start"}}},
                                         {"GD", {{"screen_id", "player"}, {"cycle_number", "0"}, {"status", "finish"}}}};
    EXPECT_EQ(TakeSent(), screenEvents);

    auto ads = Project().Instantiate<AdsEventsGroup>();
    // Comes before the raises, so the group is set up when the first event arrives.
    ads->Init();
    // Five events go in and three come out: the banner show and the interstitial's failure are
    // dropped, while the rewarded ad counts both when shown and when failed.
    world.master.RaiseShowed("AdUnitNet<z1>", AdType::Banner);
    world.master.RaiseShowed("AdUnitNet<z2>", AdType::Interstitial);
    world.master.RaiseFailedShowed("AdUnitNet<z2>", AdType::Interstitial);
    world.master.RaiseShowed("AdUnitNet<z3>", AdType::Rewarded);
    world.master.RaiseFailedShowed("AdUnitNet<z3>", AdType::Rewarded);
    // The facade hands events to its listeners on the main loop, so the group can send nothing
    // until frames have run.
    world.Frames();
    // The screen id is still "player", so completing a screen does not clear the current one.
    const std::vector<Sent> adEvents{{"MO", {{"action", "interstitial_showed"}, {"screen_id", "player"}, {"cycle_number", "0"}}},
                                     {"MO", {{"action", "rewarded_showed"}, {"screen_id", "player"}, {"cycle_number", "0"}}},
                                     {"MO", {{"action", "rewarded_failed"}, {"screen_id", "player"}, {"cycle_number", "0"}}}};
    EXPECT_EQ(TakeSent(), adEvents);
}

TEST_F(AnalyticsLayerTest, UserPropertiesAreStoredAndForwardedTellingWhetherAValueExistedBefore) {
    auto& properties = Project().Resolve<framework::IAnalyticsUserProperties>();
    EXPECT_EQ(properties.GetPropertyValue(AnalyticsUserPropertyId::Language), "ar") << "set while the setter was being made";
    EXPECT_EQ(properties.GetPropertyValue(AnalyticsUserPropertyId::Platform), "Android");
    // Reading with the default "none" shows that nothing is stored yet, which makes the first set
    // below a truly new value.
    EXPECT_EQ(world.popups.preferences.GetString("ANALYTICS_USER_PROPERTY_MONETIZATIONTYPE", "none"), "none");

    std::vector<AnalyticsUserPropertyId> announced;
    auto token = properties.OnUserPropertyUpdated().Subscribe([&announced](AnalyticsUserPropertyId id) { announced.push_back(id); });
    // Forgets the properties forwarded during the start, so only the calls below are compared.
    Backend().properties.clear();
    properties.SetPropertyValue(AnalyticsUserPropertyId::MonetizationType, "AdsPriority");
    // Setting an equal value is not skipped: it is forwarded and announced again, and only the
    // flag changes, from false to true.
    properties.SetPropertyValue(AnalyticsUserPropertyId::MonetizationType, "AdsPriority");
    // The number 2 is not a property the service accepts. It is neither forwarded nor announced,
    // and reading it later gives a fixed text.
    properties.SetPropertyValue(static_cast<AnalyticsUserPropertyId>(2), "ignored");
    const std::vector<PropertySet> forwarded{{AnalyticsUserPropertyId::MonetizationType, "AdsPriority", false},
                                             {AnalyticsUserPropertyId::MonetizationType, "AdsPriority", true}};
    EXPECT_EQ(Backend().properties, forwarded);
    EXPECT_EQ(announced, (std::vector<AnalyticsUserPropertyId>{AnalyticsUserPropertyId::MonetizationType, AnalyticsUserPropertyId::MonetizationType}));
    // The storage key is the fixed prefix followed by the property's name in capitals. Changing
    // either would lose values already saved.
    EXPECT_EQ(world.popups.preferences.GetString("ANALYTICS_USER_PROPERTY_MONETIZATIONTYPE", ""), "AdsPriority");
    EXPECT_EQ(properties.GetPropertyValue(static_cast<AnalyticsUserPropertyId>(2)), "Unavailable property");

    std::vector<std::string> logged;
    for (const auto& line : world.devLog)
        if (line.find("PROPERTY: set") != std::string::npos) logged.push_back(line);
    // The last logged line is read next, and calling back on an empty vector is undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("PROPERTY: set MonetizationType to value AdsPriority"), std::string::npos);
}

TEST_F(AnalyticsLayerTest, TimersRunWhileUnpausedAndOnlySavedOnesOutliveTheBackground) {
    // Made as a component on a game object, so the timers advance with the world's frames.
    auto& timers = Project().InstantiateComponentOnNewGameObject<AnalyticsAdvanceEventsTimers>("Timers");
    // The second argument marks a timer as saved, which decides whether it survives the background
    // below.
    timers.StartTimer("session", true);
    timers.StartTimer("level", false);
    world.RunFor(2);
    timers.PauseTimer("level");
    world.RunFor(3);
    timers.ContinueTimer("level");
    world.RunFor(1);
    // Two units before the pause and one after it make 3. The three units spent paused do not
    // count, and the tolerance covers the frame steps.
    EXPECT_NEAR(timers.CompleteTimer("level"), 3, 0.05);
    EXPECT_EQ(timers.CompleteTimer("level"), 0) << "a completed timer is gone";
    timers.StartTimer("level", false);
    // Passes false on purpose: the saved flag from the first start has to win.
    timers.StartTimer("session", false);
    EXPECT_TRUE(timers.Timers().at("session").Saved()) << "a restart keeps the saved flag and starts from 0";
    // Session had already run 2 + 3 + 1 = 6 before its restart, so a value near 4 at the end
    // proves that it began again from 0.
    world.RunFor(4);

    // Going to the background is what stores the saved timers.
    world.popups.world.SendApplicationPause(true);
    world.popups.world.SendApplicationPause(false);
    // A second component stands in for the next launch and has only the stored values to start
    // from.
    auto& again = Project().InstantiateComponentOnNewGameObject<AnalyticsAdvanceEventsTimers>("TimersAgain");
    // Has to stop the test on a mismatch, since at() throws for a missing name.
    ASSERT_EQ(again.Timers().size(), 1u) << "the unsaved timer is lost";
    EXPECT_NEAR(again.Timers().at("session").TimerValue(), 4, 0.05);
}

TEST(AnalyticsTimeRanges, ATimeFallsIntoTheFirstRangeThatHoldsItWithOpenEndsBelowAndAbove) {
    // The negative bound is dropped, so 10, 30 and 60 give four ranges: less_10, 10_30, 30_60 and
    // 60_plus.
    const AnalyticsTimeRanges ranges({10, -5, 30, 60});
    // A lower bound belongs to its range and an upper one to the next: 10 gives "10_30", 29.9 is
    // still "10_30", and 60 gives "60_plus". A time below zero fits no range and gets the error
    // label.
    const std::pair<float, const char*> cases[] = {{0, "less_10"},  {5, "less_10"},   {10, "10_30"},   {29.9f, "10_30"},
                                                   {45, "30_60"},   {60, "60_plus"},  {1e6f, "60_plus"}, {-1, "diapason_error"}};
    for (const auto& [time, label] : cases) EXPECT_EQ(ranges.GetDiapason(time), label) << time;

    // With no bounds a single range remains, whose upper end is the largest 32-bit int, and its
    // label takes the "less" form and not the "plus" form.
    const AnalyticsTimeRanges none({});
    EXPECT_EQ(none.GetDiapason(100), "less_2147483647") << "the only range counts as the first";

    const AnalyticsPeriodData period(1.5f, 3, "");
    // Comparing a period with a time accepts its lower end and refuses its upper one, in line with
    // the ranges above.
    EXPECT_TRUE(period == 1.5f);
    EXPECT_FALSE(period == 3.0f);
    // With an empty label the text is built from the two ends. The line below shows that a given
    // label replaces them.
    EXPECT_EQ(period.ToString(), "1.5-3");
    EXPECT_EQ(AnalyticsPeriodData(0, 1, "short").ToString(), "short");
    // An empty optional equals no value, so a missing period does not pass for one that starts at
    // 0.
    EXPECT_FALSE(std::optional<AnalyticsPeriodData>() == 0.0f);
}

TEST(DeveloperLogAnalyticsService, WritesAnEventsArgumentsInTheirOrder) {
    pymo_testing::AdsFacadeTestWorld world(
        {.more = [](platform::Container& c) { c.BindInterfacesAndSelfTo<DeveloperLogAnalyticsService, framework::IAnalyticsService>(); }});
    // The keys are deliberately not in alphabetical order, so a sorting container would change the
    // line. The values also cover a string, an integer and a bool, which is written as "true".
    world.popups.Project().Resolve<framework::IAnalyticsService>().LogEvent("FE", AnalyticsParameters{{"zeta", "1"}, {"alpha", 2LL}, {"mid", true}});
    ASSERT_FALSE(world.devLog.empty());
    EXPECT_NE(world.devLog.back().find("EVENT: FE zeta=1 alpha=2 mid=true"), std::string::npos) << world.devLog.back();
}

}  // namespace
