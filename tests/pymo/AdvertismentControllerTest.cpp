// The app's ad facade: its start behind the age and the consent, its events handed from any thread to the
// main loop in order, its shows and the show with a fall-back format.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "pymo/AdsFacadeTestWorld.h"
#include "pymo/MediationRecords.h"
#include "pymo/MediationTestProject.h"
#include "pymo/ads/MediationManualLoader.h"
#include "pymo/ads/MediationWaterfall.h"

namespace {

using pymo::AdType;
using pymo_testing::AdsFacadeOptions;
using pymo_testing::AdsFacadeTestWorld;
using Lines = std::vector<std::string>;

// Follows the facade's nine events as lines, noting any that arrives off the main thread.
struct FacadeEvents {
    // The thread that builds this object is taken as the main one, so a test has to create it on
    // the thread that runs the loop. Each handler captures this, so the object must stay where it
    // was built.
    explicit FacadeEvents(pymo::mediation::AdvertismentController& facade) : mainThread(std::this_thread::get_id()) {
        // Builds one handler per event name for the seven events that carry an id and an ad type.
        // The name is kept as a bare pointer, which is fine for string literals, as they live as
        // long as the program. "Closed" with PlacementNet<p1> and Interstitial gives "Closed
        // PlacementNet<p1> Interstitial".
        auto note = [this](const char* what) {
            return [this, what](const std::string& id, AdType adType) { Add(fmt::format("{} {} {}", what, id, platform::EnumToString(adType))); };
        };
        tokens += facade.OnAdvertismentInit.Subscribe([this](const std::string& id) { Add("Init " + id); });
        tokens += facade.OnLoaded.Subscribe(note("Loaded"));
        tokens += facade.OnFailedLoad.Subscribe(note("FailedLoad"));
        tokens += facade.OnClosed.Subscribe(note("Closed"));
        tokens += facade.OnFinished.Subscribe(note("Finished"));
        tokens += facade.OnShowed.Subscribe(note("Showed"));
        tokens += facade.OnFailedShowed.Subscribe(note("FailedShowed"));
        tokens += facade.OnClicked.Subscribe(note("Clicked"));
        // A reward carries a tag instead of an ad type. The brackets keep an empty tag visible, as
        // in "Reward X []".
        tokens += facade.OnRewardRecieved.Subscribe([this](const std::string& id, const std::string& tag) { Add(fmt::format("Reward {} [{}]", id, tag)); });
    }
    void Add(std::string line) {
        // A call from another thread is counted and its line still recorded, so a test can check
        // order and thread separately.
        if (std::this_thread::get_id() != mainThread) ++offMain;
        lines.push_back(std::move(line));
    }
    std::thread::id mainThread;
    Lines lines;
    int offMain = 0;
    // Declared last and so destroyed first, while the members its handlers write to still exist.
    platform::SubscriptionSet tokens;
};

TEST(AdvertismentController, EventsRaisedOnAWorkerThreadReachListenersOnTheMainLoopInOrderWithTheirLogLines) {
    AdsFacadeTestWorld world;
    FacadeEvents events(*world.facade);
    // The events start on another thread, so the facade has to carry them over before a listener
    // may see them.
    pymo_testing::FakeMaster::RaiseFromWorker([&] { world.master.RaiseEveryEvent("PlacementNet<p1>"); });
    EXPECT_TRUE(events.lines.empty());  // nothing before the main loop runs
    world.Frames();
    // One line for each of the nine subscriptions, in the order they were raised. An event that
    // overtook another would change the list even if nothing were lost.
    EXPECT_EQ(events.lines, (Lines{"Init PlacementNet<p1>", "Loaded PlacementNet<p1> Interstitial", "FailedLoad PlacementNet<p1> Rewarded",
                                   "Closed PlacementNet<p1> Interstitial", "Finished PlacementNet<p1> Rewarded", "Showed PlacementNet<p1> Banner",
                                   "FailedShowed PlacementNet<p1> Interstitial", "Clicked PlacementNet<p1> Banner", "Reward PlacementNet<p1> [coins]"}));
    EXPECT_EQ(events.offMain, 0);
    Lines relayed = world.AdsLines();
    // The log also holds lines of the facade's own start, so only those naming this placement are
    // compared.
    std::erase_if(relayed, [](const std::string& line) { return line.find("PlacementNet<p1>") == std::string::npos; });
    // The log wording differs from the event lines above, and the failed load here also gives its
    // error, "No fill".
    EXPECT_EQ(relayed, (Lines{"PlacementNet<p1> initialized", "PlacementNet<p1> on loaded: Interstitial",
                              "PlacementNet<p1> on failed load: Rewarded with error: No fill", "PlacementNet<p1> on closed: Interstitial",
                              "PlacementNet<p1> on finished: Rewarded", "PlacementNet<p1> on showed: Banner",
                              "PlacementNet<p1> on failed showed: Interstitial", "PlacementNet<p1> On click: Banner",
                              "PlacementNet<p1> reward recieved: coins"}));
}

TEST(AdvertismentController, StartsTheMasterOnlyOnceTheAgeIsKnownAndAConsentAnswerExists) {
    struct Row {
        bool ageKnown, consentAnswered;
    };
    // All four combinations, each with a fresh world, because a facade starts its master once and
    // could not be used for a second row.
    for (const Row row : {Row{true, true}, Row{false, true}, Row{true, false}, Row{false, false}}) {
        SCOPED_TRACE(fmt::format("age known {}, consent answered {}", row.ageKnown, row.consentAnswered));
        // When both conditions already hold, the start happens while the world is being built,
        // before FacadeEvents can subscribe. That is why this row expects no Init line further
        // down.
        AdsFacadeTestWorld world({.ageKnown = row.ageKnown, .consentAnswered = row.consentAnswered});
        FacadeEvents events(*world.facade);
        const bool atOnce = row.ageKnown && row.consentAnswered;
        EXPECT_EQ(world.facade->IsInitialized(), atOnce);
        EXPECT_EQ(world.master.initiated, atOnce);
        // Supplying the age completes the start only if the consent is already answered. In the
        // row where both are missing, the facade must still be waiting here, and the consent below
        // starts it.
        if (!row.ageKnown) {
            world.coppa->SetAge(9);
            EXPECT_EQ(world.facade->IsInitialized(), row.consentAnswered);
        }
        // The answer given is a refusal, so the start depends on there being an answer and not on
        // its value.
        if (!row.consentAnswered) world.consent->SetConsentResult(false);  // any answer will do
        EXPECT_TRUE(world.facade->IsInitialized());
        // The facade's own start is announced at once, not through the main loop.
        EXPECT_EQ(events.lines, atOnce ? Lines{} : Lines{"Init Master"});
        // Checked in every row, so the log line appears whether the start came during construction
        // or later.
        EXPECT_THAT(world.AdsLines(), ::testing::Contains("AdvertismentController start initiating..."));
        // A later age or answer starts nothing again.
        world.coppa->SetAge(10);
        // Both setters have now run again after the start, so a facade still listening without a
        // guard would add a second Init to the calls.
        world.consent->SetConsentResult(true);
        EXPECT_EQ(world.master.calls, (Lines{"Init"}));
    }
}

TEST(AdvertismentController, ShowsWhatTheBuildAndTheMasterAllow) {
    // Under this build the plain shows are refused even though the master has both formats ready,
    // which separates the build's rule from the master's availability.
    AdsFacadeTestWorld disabled({.build = {pymo::BuildType::Freemium, false, true}});
    disabled.master.available = {AdType::Interstitial, AdType::Rewarded};
    disabled.facade->Show(AdType::Interstitial, "menu");
    disabled.facade->Show(AdType::Interstitial, AdType::Rewarded, "menu");
    // Neither overload of Show reached the master: the only call is the Init from the start.
    EXPECT_EQ(disabled.master.calls, Lines{"Init"});
    // Forced shows ignore the build, but never take a banner.
    disabled.facade->ShowForced(AdType::Banner, "menu");
    // The banner before it left no trace, so the forced rewarded show is the single call added.
    disabled.facade->ShowForced(AdType::Rewarded, "menu");
    EXPECT_EQ(disabled.master.calls, (Lines{"Init", "Show Rewarded [menu]"}));
    // A banner counts as available, loaded or not.
    EXPECT_TRUE(disabled.facade->IsAvailable(AdType::Banner));
    // Availability follows the master and not the build, so it is true although a plain show was
    // refused above. Clearing the master's set turns the same question to false.
    EXPECT_TRUE(disabled.facade->IsAvailable(AdType::Interstitial));
    disabled.master.available.clear();
    EXPECT_FALSE(disabled.facade->IsAvailable(AdType::Interstitial));
    // True with a master present even though nothing is available any more. The masterless facade
    // below answers false.
    EXPECT_TRUE(disabled.facade->CheckAdBehavior());

    // Without a master each kind of show has to return quietly. There is no call list to compare
    // here, so the check is that these calls go through and the state questions still get answers.
    AdsFacadeTestWorld masterless({.master = false});
    masterless.facade->Show(AdType::Interstitial, "menu");
    masterless.facade->ShowForced(AdType::Rewarded, "menu");
    masterless.facade->Show(AdType::Interstitial, AdType::Rewarded, "menu");
    // The banner's answer does not consult the master, so it stays true here while the rewarded
    // one turns false.
    EXPECT_TRUE(masterless.facade->IsAvailable(AdType::Banner));
    EXPECT_FALSE(masterless.facade->IsAvailable(AdType::Rewarded));
    EXPECT_FALSE(masterless.facade->CheckAdBehavior());
    EXPECT_FALSE(masterless.facade->IsInitialized());
}

TEST(AdvertismentController, TheFallBackShowTakesTheSecondFormatOnTheMainLoopWhenTheFirstFailsToShow) {
    // The endings of the two logged errors, saying that a banner and that identical ad types are
    // not supported. They are matched as text, so they must stay letter for letter as the facade
    // writes them.
    const std::string kBanner = "не поддерживает баннера!";
    const std::string kSame = "не поддерживает одинковые AdType";
    // The formats in failing answer a show with a failure. The list shows holds the calls the
    // master must receive, and errors the endings of the messages expected in the engine log.
    struct Row {
        const char* name;
        AdType first, second;
        std::set<AdType> available, failing;
        Lines shows;
        std::vector<std::string> errors;
    };
    const AdType I = AdType::Interstitial, R = AdType::Rewarded, B = AdType::Banner;
    // In the second row both formats are available and Interstitial fails: the master gets "Show
    // Interstitial [t]", the failure comes back through the main loop, and then "Show Rewarded
    // [t]" follows with the same tag. When the first format is not available at all, the second is
    // shown directly, without a failure in between.
    const std::vector<Row> rows = {
        {"first shows", I, R, {I, R}, {}, {"Show Interstitial [t]"}, {}},
        {"first fails, second available", I, R, {I, R}, {I}, {"Show Interstitial [t]", "Show Rewarded [t]"}, {}},
        {"first fails, second not available", I, R, {I}, {I}, {"Show Interstitial [t]"}, {}},
        {"first not available", I, R, {R}, {}, {"Show Rewarded [t]"}, {}},
        {"neither available", I, R, {}, {}, {}, {}},
        {"a banner is refused", B, I, {B, I}, {}, {}, {kBanner}},
        {"a banner second is refused too", I, B, {B, I}, {}, {}, {kBanner}},
        {"the same twice is reported and shown", R, R, {R}, {}, {"Show Rewarded [t]"}, {kSame}},
        // The fall-back's own show is a new request: it ends the handler, so a second failure stops there.
        {"the same twice failing falls back once", R, R, {R}, {R}, {"Show Rewarded [t]", "Show Rewarded [t]"}, {kSame}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AdsFacadeTestWorld world;
        // Drops the Init of the start, so that the calls compared below are shows alone. The
        // threads are cleared with them to cover the same calls.
        world.master.calls.clear();
        world.master.callThreads.clear();
        world.master.available = row.available;
        world.master.failing = row.failing;
        world.facade->Show(row.first, row.second, "t");
        // The failure needs a pass of the main loop before the second show can follow. The extra
        // frames leave room for an unwanted third show, which the last row would reveal.
        world.Frames(3);
        EXPECT_EQ(world.master.calls, row.shows);
        // Covers the fall-back's show too, which is triggered by an event and so could run on the
        // wrong thread if it were not handed over.
        for (auto thread : world.master.callThreads) EXPECT_EQ(thread, std::this_thread::get_id());
        const auto errors = world.EngineErrors();
        // Has to stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(errors.size(), row.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            // Only the start and the end of the message are fixed, so the text between them may
            // change freely.
            EXPECT_THAT(errors[i], ::testing::StartsWith("Exception: Метод Show(AdType adType1, AdType adType2, string tag)"));
            EXPECT_THAT(errors[i], ::testing::EndsWith(row.errors[i]));
        }
    }
}

TEST(AdvertismentController, APendingFallBackIsDroppedAtTheNextRequest) {
    AdsFacadeTestWorld world;
    world.master.calls.clear();
    world.master.available = {AdType::Interstitial, AdType::Rewarded};
    // The interstitial answers neither shown nor failed, so the fall-back waits...
    world.facade->Show(AdType::Interstitial, AdType::Rewarded, "first");
    world.Frames();
    // ...until a plain show of the same format, whose failure is its own affair.
    world.master.failing = {AdType::Interstitial};
    // The fall-back stored by "first" must be gone by now. If it were still waiting, this failure
    // would trigger it and the calls would also hold "Show Rewarded [first]".
    world.facade->Show(AdType::Interstitial, "second");
    world.Frames(3);
    EXPECT_EQ(world.master.calls, (Lines{"Show Interstitial [first]", "Show Interstitial [second]"}));
    // A failure of another format leaves the fall-back waiting for its own.
    world.master.calls.clear();
    // With nothing set to fail, the show of "third" gets no answer by itself, and the test raises
    // the failures by hand.
    world.master.failing.clear();
    world.facade->Show(AdType::Interstitial, AdType::Rewarded, "third");
    // The failure is for Rewarded while the pending request waits on Interstitial. The frame that
    // delivers it must add no call.
    pymo_testing::FakeMaster::RaiseFromWorker([&] { world.master.RaiseFailedShowed("AdUnitNet<r1>", AdType::Rewarded); });
    world.Frames();
    EXPECT_EQ(world.master.calls, (Lines{"Show Interstitial [third]"}));
    pymo_testing::FakeMaster::RaiseFromWorker([&] { world.master.RaiseFailedShowed("AdUnitNet<i1>", AdType::Interstitial); });
    world.Frames();
    // The matching failure releases the fall-back, which survived the unrelated one and kept its
    // own tag, "third".
    EXPECT_EQ(world.master.calls, (Lines{"Show Interstitial [third]", "Show Rewarded [third]"}));
}

TEST(AdvertismentController, AFailedLoadReachesListenersWithoutItsErrorText) {
    AdsFacadeTestWorld world;
    std::vector<std::pair<std::string, AdType>> failed;
    // The token is declared after the vector the handler fills, so it is destroyed before that
    // vector.
    auto token = world.facade->OnFailedLoad.Subscribe([&](const std::string& id, AdType adType) { failed.emplace_back(id, adType); });
    pymo_testing::FakeMaster::RaiseFromWorker([&] { world.master.RaiseEveryEvent("BlockNet<b>"); });
    world.Frames();
    // Raising every event yields one failed load, of type Rewarded, and the listener receives just
    // the id and the type.
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, AdType>>{{"BlockNet<b>", AdType::Rewarded}}));
    EXPECT_THAT(world.AdsLines(), ::testing::Contains("BlockNet<b> on failed load: Rewarded with error: No fill"));
}

namespace facade_over_mediation {

using pymo::MediationNetwork;
using pymo_testing::Format;
using pymo_testing::Zone;

// Here the facade runs over the mediation itself, with scripted networks in place of the fake
// master, so the failure and the fall-back take the whole path.
TEST(AdvertismentControllerOverTheMediation, AnInterstitialThatFailsToShowFallsBackToTheLoadedRewardedAdWithTheTag) {
    pymo_testing::MediationTestProject project;
    project.buildSettings.AdsEnabled = true;
    // The binding is added before Start, and NonLazy has the facade created with the project,
    // without waiting for the first Resolve.
    project.extraBindings = [](platform::Container& c) {
        c.Bind<pymo::mediation::AdvertismentController, platform::IInitializable, platform::IDisposable>()
            .To<pymo::mediation::AdvertismentController>()
            .FromNewComponentOnNewGameObject()
            .NonLazy();
    };
    project.Start();
    auto& facade = project.Project().Resolve<pymo::mediation::AdvertismentController>();
    FacadeEvents events(facade);
    // Makes the show of i1 answer with a failure at once. Its load is not scripted to fail, so the
    // interstitial still becomes available.
    project.Backend().ScriptShow("InstanceNet", "i1", {{adsdk::ShowEventKind::FailedToShow, 0, "Ad expired"}});
    project.Holder().SetAppInfoData(pymo_testing::AppInfo(true));
    project.Coppa().SetAge(7);
    project.Holder().SetMediationData(pymo_testing::Mediation({Format(AdType::Interstitial, {Zone(MediationNetwork::InstanceNet, "i1")}),
                                                               Format(AdType::Rewarded, {Zone(MediationNetwork::AdUnitNet, "r1")})}));
    // Both must be loaded first. With no interstitial the facade would go straight to the rewarded
    // ad, and with no rewarded ad there would be nothing to fall back to.
    ASSERT_TRUE(project.RunUntil([&] { return facade.IsAvailable(AdType::Interstitial) && facade.IsAvailable(AdType::Rewarded); }));
    project.Frames(1);  // the loads' events reach the facade's listeners a frame later
    // The order of the two loads is left open, and other events may have arrived as well.
    EXPECT_THAT(events.lines, ::testing::IsSupersetOf({"Loaded InstanceNet<i1> Interstitial", "Loaded AdUnitNet<r1> Rewarded"}));
    events.lines.clear();

    facade.Show(AdType::Interstitial, AdType::Rewarded, "bonus");
    project.RunFor(6);
    // There is no Showed line for i1, and the reward carries "bonus", so the tag of the original
    // request went along to the second format.
    EXPECT_EQ(events.lines, (Lines{"FailedShowed InstanceNet<i1> Interstitial", "Showed AdUnitNet<r1> Rewarded", "Reward AdUnitNet<r1> [bonus]",
                                   "Closed AdUnitNet<r1> Rewarded"}));
    EXPECT_EQ(events.offMain, 0);

    // The manual loader starts a format's waterfall by hand.
    auto& waterfall = project.Controller().MediationInterstitial()->Waterfall();
    // Waits until the waterfall has stopped by itself. Otherwise the final check could pass
    // without the manual load having done anything.
    ASSERT_TRUE(project.RunUntil([&] { return !waterfall.IsStarted(); }));
    project.Project().Resolve<pymo::mediation::MediationManualLoader>().Load(AdType::Interstitial);
    EXPECT_TRUE(waterfall.IsStarted());
}

}  // namespace facade_over_mediation

}  // namespace
