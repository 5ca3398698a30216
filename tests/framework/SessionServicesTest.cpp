#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/AppTimeCounterService.h"
#include "framework/AskForConsent.h"
#include "framework/COPPA.h"
#include "framework/DummyAnalyticsService.h"
#include "framework/WithOutConsent.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "support/TestProject.h"

namespace {

// A project with the age store, the consent store on a fixed region and the session counter.
class SessionProject {
public:
    // The region is fixed at construction, so a test covering several regions builds one project
    // for each. Nothing is resolved here: the installer is only handed over, and it captures
    // `this`, so the object must stay at the same address for as long as the project can run it.
    explicit SessionProject(std::string region = "FR") : locale(platform::DeviceLocale{"en", std::move(region)}) {
        project.world.RegisterScene("Logo", [](platform::Scene&) {});
        project.SetInstaller([this](platform::Container& c) {
            c.BindInstance(clock);
            c.Bind<platform::IClock>().To<platform::VirtualClock>().FromInstance(clock);
            c.Bind<platform::ILocaleProvider>().To<platform::FixedLocaleProvider>().FromInstance(locale);
            c.Bind<framework::COPPA>().AsSingle();
            c.Bind<framework::AskForConsent>().AsSingle();
            c.BindInterfacesAndSelfTo<framework::AppTimeCounterService>().FromNewComponentOnNewGameObject();
        });
    }
    // Tests that need an earlier total write it to the preferences before this call, as the time
    // tests do with their 10 s and 599 h starting values.
    void Start() { project.Load("Logo"); }
    framework::COPPA& Coppa() { return project.Project().Resolve<framework::COPPA>(); }
    framework::AskForConsent& Consent() { return project.Project().Resolve<framework::AskForConsent>(); }
    framework::AppTimeCounterService& Counter() { return project.Project().Resolve<framework::AppTimeCounterService>(); }
    // The app leaves for `seconds` of wall-clock time and comes back.
    void Background(double seconds) {
        // The clock moves between the two signals, so the return sees exactly `seconds` of
        // absence. No frames are run here, so the trip adds no foreground time.
        project.world.SendApplicationPause(true);
        clock.Advance(seconds);
        project.world.SendApplicationPause(false);
    }

    // Declaration order matters: members are destroyed in reverse, so the project goes first,
    // while the clock and locale that its installer refers to are still alive.
    platform::VirtualClock clock;
    platform::FixedLocaleProvider locale;
    testing_support::TestProject project;
};

// Without a stored age the reading is 0 and counts as under age, so AgeExists is what tells "never
// asked" from a stored 0.
TEST(CoppaTest, AgeStoreReadsPresenceAndUnderAge) {
    SessionProject s;
    s.Start();
    auto& coppa = s.Coppa();
    EXPECT_FALSE(coppa.AgeExists());
    EXPECT_EQ(coppa.UserAge(), 0);
    EXPECT_TRUE(coppa.IsUnderAge());

    int updates = 0;
    auto token = coppa.OnAgeUpdate.Subscribe([&] { ++updates; });
    struct Case {
        int age;
        bool underAge;
    };
    // 12 and 13 sit on either side of the limit, so a comparison that is off by one fails here.
    for (const auto& k : {Case{0, true}, Case{12, true}, Case{13, false}, Case{40, false}}) {
        coppa.SetAge(k.age);
        EXPECT_TRUE(coppa.AgeExists()) << "a stored 0 is still a stored age";
        EXPECT_EQ(coppa.UserAge(), k.age);
        EXPECT_EQ(coppa.IsUnderAge(), k.underAge) << k.age;
    }
    // One notification per SetAge call, four in all; the last value, 40, is the one left in the
    // preferences.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(s.project.preferences.GetInt("USER_AGE"), 40);
}

// A stored age below the limit outranks both the stored answer and the region: consent counts as
// answered, and the answer is no.
TEST(ConsentTest, StoredChildAgeMeansAnsweredNoInEveryRegion) {
    // FR is a region where the question is asked. The other two would report a yes without asking,
    // so there the no can come from the age alone.
    for (const char* region : {"FR", "JP", ""}) {
        SessionProject s(region);
        s.Start();
        s.Coppa().SetAge(10);
        // A stored yes is written straight to the preferences, so the expected no cannot be
        // explained by a missing answer.
        s.project.preferences.SetInt("ADS_CONSENT_EXISTS", 1);
        s.project.preferences.SetInt("ADS_CONSENT_RESULT", 1);
        EXPECT_TRUE(s.Consent().ConsentExists()) << region;
        EXPECT_FALSE(s.Consent().ConsentResult()) << region;
    }
}

// Follows one consent object through unanswered, yes, no and cleared. Before an answer both
// ConsentExists and ConsentResult are false, so callers need the first to tell "not asked" from
// "refused".
TEST(ConsentTest, ListedRegionFollowsTheStoredAnswer) {
    SessionProject s("FR");
    s.Start();
    auto& consent = s.Consent();
    EXPECT_TRUE(consent.NeedToAsk());
    EXPECT_FALSE(consent.ConsentExists());
    EXPECT_FALSE(consent.ConsentResult());

    std::vector<bool> answers;
    auto token = consent.OnConsentAnswer().Subscribe([&](bool a) { answers.push_back(a); });
    consent.SetConsentResult(true);
    EXPECT_TRUE(consent.ConsentExists());
    EXPECT_TRUE(consent.ConsentResult());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(s.project.preferences.GetInt("ADS_CONSENT_EXISTS"), 1);

    // An adult's age does not override the answer.
    s.Coppa().SetAge(30);
    // A refusal still counts as an answer: ConsentExists stays true and only the result changes.
    consent.SetConsentResult(false);
    EXPECT_TRUE(consent.ConsentExists());
    EXPECT_FALSE(consent.ConsentResult());

    consent.ClearValues();
    // Clearing removes the keys instead of writing 0, which brings back the unanswered state.
    EXPECT_FALSE(s.project.preferences.HasKey("ADS_CONSENT_EXISTS"));
    EXPECT_FALSE(s.project.preferences.HasKey("ADS_CONSENT_RESULT"));
    EXPECT_FALSE(consent.ConsentExists());
    // The two entries are the earlier yes and no.
    EXPECT_EQ(answers.size(), 2u) << "clearing raises nothing";
}

// Where no question is needed, consent reads as already given, although nothing has been stored.
TEST(ConsentTest, RegionsOutsideTheListNeedNoQuestion) {
    struct Case {
        const char* region;
        bool listed;
    };
    // Lower-case "fr" is not matched while "FR" is, so the comparison is case-sensitive. EL and GR
    // are both expected in the list, so dropping either one as a duplicate fails here.
    for (const auto& k : {Case{"JP", false}, Case{"", false}, Case{"fr", false}, Case{"EL", true}, Case{"GR", true}, Case{"MX", true}}) {
        SessionProject s(k.region);
        s.Start();
        EXPECT_EQ(s.Consent().NeedToAsk(), k.listed) << k.region;
        if (!k.listed) {
            EXPECT_TRUE(s.Consent().ConsentExists()) << k.region;
            EXPECT_TRUE(s.Consent().ConsentResult()) << k.region;
        }
    }
    // Pins the length of the list, so adding or removing a code means changing this number too.
    EXPECT_EQ(framework::AskForConsent::_countryCodes.size(), 36u);
}

// This variant needs no container or preferences. Setting a yes and clearing both leave it at an
// answered no, and subscribers hear nothing.
TEST(ConsentTest, WithOutConsentIsAnsweredNoForGood) {
    framework::WithOutConsent consent;
    int answers = 0;
    auto token = consent.OnConsentAnswer().Subscribe([&](bool) { ++answers; });
    consent.SetConsentResult(true);
    consent.ClearValues();
    EXPECT_TRUE(consent.ConsentExists());
    EXPECT_FALSE(consent.ConsentResult());
    EXPECT_EQ(answers, 0);
}

// Calls go through the interface reference, so the overloads for a bare name, a list and a
// parameter map are all reached the way client code reaches them.
TEST(AnalyticsTest, DummyBackEndAcceptsEverything) {
    framework::DummyAnalyticsService service;
    framework::IAnalyticsService& analytics = service;
    analytics.Initialize();
    analytics.LogEvent("start");
    analytics.LogEvent("list", std::vector<std::string>{"a", "b"});
    analytics.LogEvent("map", framework::AnalyticsParameters{{"n", 1LL}, {"s", std::string("x")}});
    analytics.SetUserProperty(framework::AnalyticsUserPropertyId::Language, "en", false);
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(analytics.Name(), "Dummy");
    EXPECT_EQ(analytics.Version(), "");
}

TEST(AnalyticsTest, ProjectBindingsGiveTheNoOpBackEndAndTheConsentStub) {
    testing_support::TestProject project;
    project.world.RegisterScene("Logo", [](platform::Scene&) {});
    project.SetInstaller([](platform::Container& c) {
        c.BindInterfacesAndSelfTo<framework::DummyAnalyticsService, framework::IAnalyticsService, framework::IVersionHolder>();
        c.Bind<framework::IAskForConsent>().To<framework::WithOutConsent>();
    });
    project.Load("Logo");
    auto& c = project.Project();
    // Comparing addresses shows that the interface and the concrete type resolve to one shared
    // object, not to two equal ones.
    EXPECT_EQ(&c.Resolve<framework::IAnalyticsService>(), &c.Resolve<framework::DummyAnalyticsService>());
    EXPECT_EQ(c.Resolve<framework::IVersionHolder>().Name(), "Dummy");
    EXPECT_TRUE(c.Resolve<framework::IAskForConsent>().ConsentExists());
    EXPECT_FALSE(c.Resolve<framework::IAskForConsent>().ConsentResult());
}

// The session starts at 0 while the total starts from the stored 10 s, so 90 s of frames give 90
// and 100.
TEST(SessionTimeTest, ForegroundTimeAddsUpInSessionAndTotal) {
    SessionProject s;
    s.project.preferences.SetFloat("Common.TotalSessionTimer", 10.0f);
    s.Start();
    s.project.frames.RunFor(90);
    EXPECT_NEAR(s.Counter().CurrentSessionTimer(), 90.0f, 0.1f);
    EXPECT_NEAR(s.Counter().TotalSessionTimer(), 100.0f, 0.1f);
    // The key is written once a second of foreground time.
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.TotalSessionTimer"), 100.0f, 1.0f);
    EXPECT_NEAR(s.Counter().TotalSessionTimerMin(), 100.0f / 60.0f, 0.02f);
    // The periodic write may lag by up to a second, hence the tolerance of 1 above. Leaving the
    // app stores the exact total, so 0.1 is enough here.
    s.Background(1);
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.TotalSessionTimer"), 100.0f, 0.1f) << "a trip away writes the total";
}

TEST(SessionTimeTest, TotalKeepsGrowingPastTheFloatStallOfFrameSums) {
    // Beyond 2^19 s (145.6 h) a 32-bit float no longer grows by 1/60 s; the counter must.
    constexpr double kHours = 599;
    SessionProject s;
    // 599 h is 2,156,400 s, where neighbouring floats lie 0.25 s apart. Adding 1/60 s to such a
    // float rounds back to the same value, so a total kept that way would still read 2,156,400
    // after the 60 s run instead of 2,156,460.
    s.project.preferences.SetFloat("Common.TotalSessionTimer", static_cast<float>(kHours * 3600));
    s.Start();
    s.project.frames.RunFor(60);
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.TotalSessionTimer"), kHours * 3600 + 60, 1.0);
}

// Feeds the counter directly with 600 * 3600 * 60 = 129,600,000 frame steps, because running the
// whole world for that many frames would be far slower. The expected sum is 2,160,000 s and the
// allowed drift is 0.1 percent, or 2,160 s.
TEST(SessionTimeTest, SixHundredHoursOfFramesAddUpWithinATenthOfAPercent) {
    SessionProject s;
    s.Start();
    constexpr double kFrame = 1.0 / 60;
    constexpr long kFrames = 600L * 3600 * 60;
    auto& counter = s.Counter();
    for (long i = 0; i < kFrames; ++i) counter.AddForegroundTime(kFrame);
    // Stores the sum explicitly, so the preference checked below does not depend on when the last
    // periodic write happened.
    counter.StoreTotal();
    const double expected = 600.0 * 3600;
    EXPECT_NEAR(counter.TotalSessionTimer(), expected, expected * 0.001);
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.TotalSessionTimer"), expected, expected * 0.001);
}

// The counter must notice that the stored total changed under it and continue from there: 5000 + 5
// = 5005. If it trusted its own running sum, it would write about 15 over the new value.
TEST(SessionTimeTest, ATotalWrittenByAnotherHandIsTakenOver) {
    SessionProject s;
    s.Start();
    s.project.frames.RunFor(10);
    s.project.preferences.SetFloat("Common.TotalSessionTimer", 5000.0f);
    s.project.frames.RunFor(5);
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.TotalSessionTimer"), 5005.0f, 1.0f);
}

// An absence of 100 s continues the session and one of 121 s ends it. In both cases the session
// length at departure is kept as the last session.
TEST(SessionTimeTest, ShortTripKeepsTheSessionLongTripStartsANewOne) {
    SessionProject s;
    s.Start();
    std::vector<float> interrupts;
    auto token = s.Counter().OnSessionInterrupt.Subscribe([&](float minutes) { interrupts.push_back(minutes); });
    s.project.frames.RunFor(60);

    s.Background(100);
    EXPECT_NEAR(s.Counter().LastSessionTimer(), 60.0f, 0.1f);
    EXPECT_NEAR(s.Counter().CurrentSessionTimer(), 60.0f, 0.1f) << "100 s away: the session goes on";
    EXPECT_TRUE(interrupts.empty());

    s.project.frames.RunFor(30);
    // The session has reached 60 + 30 = 90 s by now. The long trip resets it to 0, stores 90 as
    // the last session and reports it to subscribers in minutes, 90 / 60 = 1.5.
    s.Background(121);
    EXPECT_EQ(s.Counter().CurrentSessionTimer(), 0.0f);
    EXPECT_NEAR(s.project.preferences.GetFloat("Common.LastSessionTimer"), 90.0f, 0.1f);
    ASSERT_EQ(interrupts.size(), 1u);
    EXPECT_NEAR(interrupts[0], 1.5f, 0.01f);
}

// A resume signal with no pause before it leaves no departure time to measure from. The counter
// then starts a new session and raises the interrupt once.
TEST(SessionTimeTest, ReturnWithoutDepartureCountsAsLongAbsence) {
    SessionProject s;
    s.Start();
    s.project.frames.RunFor(5);
    int interrupts = 0;
    auto token = s.Counter().OnSessionInterrupt.Subscribe([&](float) { ++interrupts; });
    s.project.world.SendApplicationPause(false);
    EXPECT_EQ(s.Counter().CurrentSessionTimer(), 0.0f);
    EXPECT_EQ(interrupts, 1);
}

}  // namespace
