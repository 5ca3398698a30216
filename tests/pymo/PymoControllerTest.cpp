// The controller's start chain, offline and against the stand-in servers, the refresh on return from the
// background, and the analytics switches of the app record.

#include "pymo/PymoController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Container.h"
#include "platform/World.h"
#include "pymo/PymoAnalyticsModulesSettings.h"
#include "pymo/PymoTestProject.h"

namespace {

using pymo_testing::PymoTestProject;
using Names = std::vector<std::string>;

// Hears every event of the holder from the first one on: its initialise hook runs in the default order,
// before the controller's.
class HolderEvents final : public platform::IInitializable {
public:
    // One entry per event in order of arrival, repeats included, so the tests can check both how
    // often and in what order records were published.
    Names names;
    // Set by the fixture's extra bindings; Initialize() resolves the holder through it, so it must
    // be set before that hook runs.
    platform::Container* container = nullptr;

    void Initialize() override {
        holder_ = &container->Resolve<pymo::PymoDataHolder>();
        // Makes one handler per event, each appending its own name. The name is captured as a
        // pointer, which is enough because the callers pass string literals.
        auto note = [this](const char* name) { return [this, name] { names.emplace_back(name); }; };
        subscriptions_ += holder_->OnMonetizationDataUpdated.Subscribe(note("monetization"));
        subscriptions_ += holder_->OnPlatformDataUpdated.Subscribe(note("platform"));
        subscriptions_ += holder_->OnAppInfoDataUpdated.Subscribe(note("app info"));
        subscriptions_ += holder_->OnMediationDataUpdated.Subscribe(note("mediation"));
        subscriptions_ += holder_->OnCrosspromoBackFillDataUpdated.Subscribe(note("back-fill"));
        subscriptions_ += holder_->OnCrosspromoFeaturedDataUpdated.Subscribe(note("featured"));
        subscriptions_ += holder_->OnCrosspromoIconDataUpdated.Subscribe(note("icon"));
    }
    [[nodiscard]] long Count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
    // Gives the index of the first occurrence, or names.size() if there is none. A missing name
    // therefore looks later than everything else, so check Count() before comparing positions.
    [[nodiscard]] long Position(const std::string& name) const {
        return std::find(names.begin(), names.end(), name) - names.begin();
    }

private:
    pymo::PymoDataHolder* holder_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};

class ControllerTest : public ::testing::Test {
protected:
    // The build kind is passed in because the refresh period depends on it. Shipped records and
    // bindings are put in place here, while the start is left to each test, which may first change
    // the package id or attach a server.
    explicit ControllerTest(bool debugBuild = false) : project(debugBuild) {
        project.ShipTheAppsRecords();
        project.extraBindings = [this](platform::Container& c) {
            events.container = &c;
            // Binds the fixture's own object instead of a new one, so the tests can read the names
            // it collects.
            c.Bind<HolderEvents, platform::IInitializable>().To<HolderEvents>().FromInstance(events);
        };
    }
    // The paths the app asked the servers for its own records, in order: the promoted apps' records and
    // media, which the cross-promotion asks for on its own, are left out.
    [[nodiscard]] Names Requested(std::size_t from = 0) const {
        Names paths;
        const auto& sent = project.world.http.SentRequests();
        const std::string own = "/AppsInfo/" + project.world.project.buildInfo.packageId + "/";
        for (std::size_t i = from; i < sent.size(); ++i) {
            const std::string& url = sent[i].options.url;
            // Nine is the length of the marker with both its slashes, so the path begins right
            // after it, at the platform's name. Each URL is expected to contain the marker.
            std::string path = url.substr(url.find("/quellor/") + 9);
            // Only paths inside an app's own folder are compared with this app's; the platform
            // record and the cross-promotion lists have no such folder and are kept.
            if (path.find("/AppsInfo/") != std::string::npos && path.find(own) == std::string::npos) continue;
            paths.push_back(std::move(path));
        }
        return paths;
    }
    // App time in quarter-second frames, the longest the clock takes.
    void Advance(double seconds) {
        // Rounds up to whole quarter seconds: 59 seconds are 236 frames, 3601 seconds are 14404.
        for (double t = 0; t < seconds; t += 0.25) project.world.project.world.Frame(0.25);
    }
    // The frame after the message gives the app a turn to act on it.
    void Background(bool paused) {
        project.world.project.world.SendApplicationPause(paused);
        project.world.project.frames.Frames(1);
    }

    // Declared before `project`, so it is built first and destroyed last; the container holds a
    // reference to it.
    HolderEvents events;
    PymoTestProject project;
};

// In the order the chain asks for them: the platform record first, because the category in the
// later paths comes from it. RefreshTest picks entries by index, so a change of order here must be
// carried over there.
const Names kChainRequests = {
    "Android/PlatformData.json",
    "Android/kids/AppsInfo/org.kidscartoons.app/AppInfo.json",
    "Android/kids/AppsInfo/org.kidscartoons.app/MonetizationData.json",
    "Android/kids/AppsInfo/org.kidscartoons.app/MediationData.json",
    "Android/kids/Crosspromo/CrosspromoBackFill.json",
    "Android/kids/Crosspromo/CrosspromoFeatured.json",
    "Android/kids/Crosspromo/CrosspromoIcon.json",
};

TEST_F(ControllerTest, OfflineTheChainRunsOnTheShippedCopiesAndWritesNothing) {
    project.Start();
    // Before any frame: the shipped monetization record, and the holder knows the app.
    EXPECT_EQ(events.names, (Names{"monetization"}));
    // Checked before any frame has run: the holder has the app's id and platform as soon as the
    // start returns.
    auto& holder = project.Holder();
    EXPECT_EQ(holder.BundleId(), "org.kidscartoons.app");
    EXPECT_EQ(holder.GetPlatform(), pymo::Platform::Android);
    ASSERT_TRUE(project.Settle());

    // Records of one stage arrive in any order; each stage follows the record it needs.
    ASSERT_EQ(events.names.size(), 8u);
    EXPECT_EQ(events.names[1], "platform");
    // Once from the shipped copy at the start and once more when the chain reaches that record.
    EXPECT_EQ(events.Count("monetization"), 2);
    EXPECT_EQ(events.Count("app info"), 1);
    for (const char* last : {"mediation", "back-fill", "featured", "icon"}) {
        EXPECT_EQ(events.Count(last), 1) << last;
        EXPECT_GT(events.Position(last), events.Position("app info")) << last;
    }
    EXPECT_EQ(holder.CategoryId(), "kids");
    ASSERT_TRUE(holder.GetAppInfoData() && holder.GetAppInfoData()->CommonInfo);
    // The suffix tells the shipped copy from the server's, whose name lacks it.
    EXPECT_EQ(holder.GetAppInfoData()->CommonInfo->AppName, "Cartoon Club (shipped)");
    ASSERT_NE(holder.GetCrosspromoData(), nullptr);
    EXPECT_TRUE(holder.GetCrosspromoData()->BackFillData && holder.GetCrosspromoData()->FeaturedData && holder.GetCrosspromoData()->IconData);
    EXPECT_TRUE(holder.GetMediationData());
    // Each record was asked of cdn and pymo ("en" has a regional server too).
    EXPECT_EQ(Requested().size(), 3 * kChainRequests.size());
    // Falling back to a shipped copy must not write it to the cache.
    EXPECT_FALSE(std::filesystem::exists(project.CacheFile("PYMO")));
}

TEST_F(ControllerTest, OnlineTheServersCopiesAreStoredAndCachedForTheNextStartOffline) {
    testing_support::TestConfigServer server;
    project.UseServer(server);
    project.Start();
    ASSERT_TRUE(project.Settle());
    // One request per record, since the first server asked already answers, and so the order can
    // be compared exactly.
    EXPECT_EQ(Requested(), kChainRequests);
    EXPECT_EQ(project.Holder().GetAppInfoData()->CommonInfo->AppName, "Cartoon Club");
    EXPECT_EQ(project.Holder().GetMonetizationData()->List.size(), 1u);
    for (const char* file : {"PlatformData.dat", "AppInfo.dat", "MonetizationData.dat", "MediationData.dat",
                             "Crosspromo/CrosspromoBackFill.dat", "Crosspromo/CrosspromoFeatured.dat", "Crosspromo/CrosspromoIcon.dat"})
        EXPECT_TRUE(std::filesystem::exists(project.CacheFile(std::string("PYMO/") + file))) << file;

    // A second app run with no server, given the first one's cache folder. Its shipped records are
    // there too, so the checks show which copy wins.
    PymoTestProject again;
    again.ShipTheAppsRecords();
    std::filesystem::copy(project.CacheFile(""), again.CacheFile(""), std::filesystem::copy_options::recursive);
    again.Start();
    // Read before any frame, so the monetization record at the start comes from the cache in
    // preference to the shipped copy.
    EXPECT_EQ(again.Holder().GetMonetizationData()->List.size(), 1u) << "the cached copy, at once";
    ASSERT_TRUE(again.Settle());
    // No "(shipped)" suffix: the app record fell back to the cached server copy as well.
    EXPECT_EQ(again.Holder().GetAppInfoData()->CommonInfo->AppName, "Cartoon Club");
    EXPECT_EQ(again.Holder().GetMediationData()->AdaptersData->BlockNetAdapterData->AppId, "block-served");
}

TEST_F(ControllerTest, AnAppThatNoCategoryListsGetsOnlyItsMonetizationAndThePlatformRecord) {
    // Must come before the start, which reads the package id.
    project.world.project.buildInfo.packageId = "org.other.unlisted";
    project.Start();
    ASSERT_TRUE(project.Settle());
    // The chain stops after the platform record: without a category there is no app record, and
    // nothing that follows from one.
    EXPECT_EQ(events.names, (Names{"monetization", "platform"}));
    EXPECT_EQ(project.Holder().CategoryId(), "");
    EXPECT_FALSE(project.Holder().GetAppInfoData());

    const std::size_t before = project.world.http.SentRequests().size();
    Background(true);
    // One second past the hour that a release build waits before it refreshes.
    Advance(3601);
    Background(false);
    ASSERT_TRUE(project.Settle());
    const Names refreshed = Requested(before);
    ASSERT_FALSE(refreshed.empty());
    // The empty category leaves the double slash in the path.
    EXPECT_EQ(refreshed.front(), "Android//AppsInfo/org.other.unlisted/MonetizationData.json");
    // The count of the first path equals the total, so the refresh asked for this one record
    // alone, if at more than one address.
    EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), refreshed.front()), static_cast<long>(refreshed.size()));
}

TEST_F(ControllerTest, AReturnWithoutATripToTheBackgroundRefreshesNothing) {
    project.Start();
    ASSERT_TRUE(project.Settle());
    const std::size_t before = project.world.http.SentRequests().size();
    // Two hours, twice the release period, so the records are old enough; what is lacking is the
    // trip to the background.
    Advance(7200);
    Background(false);
    ASSERT_TRUE(project.Settle());
    EXPECT_EQ(Requested(before), Names{});
}

// One absence: the kind of build, how long the app stays in the background, and whether its return
// should ask for the records again.
struct RefreshRow {
    bool debugBuild;
    double awaySeconds;
    bool refreshes;
};

class RefreshTest : public ControllerTest, public ::testing::WithParamInterface<RefreshRow> {
protected:
    // GetParam() can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    RefreshTest() : ControllerTest(GetParam().debugBuild) {}
};

TEST_P(RefreshTest, RecordsOlderThanThePeriodAreAskedForAgainOnReturn) {
    testing_support::TestConfigServer server;
    project.UseServer(server);
    project.Start();
    // Up to the chain's last records only: the promoted apps' media go on downloading in the background,
    // and waiting for them too would age the records by a varying time.
    ASSERT_TRUE(project.world.RunUntil([this] {
        return events.Count("mediation") && events.Count("back-fill") && events.Count("featured") && events.Count("icon");
    }));
    // Both baselines are taken before the app leaves, so only what the return causes is compared.
    const std::size_t before = project.world.http.SentRequests().size();
    const Names eventsBefore = events.names;

    Background(true);
    Advance(GetParam().awaySeconds);
    Background(false);
    ASSERT_TRUE(project.Settle());
    Names refreshed = Requested(before);
    // Before the period is over the return must send no request at all, and there are no new
    // events to look at.
    if (!GetParam().refreshes) {
        EXPECT_TRUE(refreshed.empty());
        return;
    }
    // Platform and mediation are never asked for again; the new app record starts nothing further.
    EXPECT_EQ(refreshed, (Names{kChainRequests[1], kChainRequests[2], kChainRequests[4], kChainRequests[5], kChainRequests[6]}));
    // Skips the events of the first chain. The rest are sorted because records asked for together
    // may arrive in any order.
    Names newEvents(events.names.begin() + static_cast<long>(eventsBefore.size()), events.names.end());
    std::sort(newEvents.begin(), newEvents.end());
    EXPECT_EQ(newEvents, (Names{"app info", "back-fill", "featured", "icon", "monetization"}));
}

// The rows stand on either side of each limit: 59 minutes against one hour and a second for a
// release build, 59 against 61 seconds for a debug build.
INSTANTIATE_TEST_SUITE_P(Periods, RefreshTest,
                         ::testing::Values(RefreshRow{false, 59 * 60, false}, RefreshRow{false, 60 * 60 + 1, true},
                                           RefreshRow{true, 59, false}, RefreshRow{true, 61, true}),
                         [](const ::testing::TestParamInfo<RefreshRow>& info) {
                             // Builds names such as ReleaseAway3540Seconds (59 * 60). GoogleTest
                             // wants each name unique and free of spaces and punctuation.
                             return std::string(info.param.debugBuild ? "Debug" : "Release") + "Away" +
                                    std::to_string(static_cast<int>(info.param.awaySeconds)) + "Seconds";
                         });

TEST_F(ControllerTest, AnAnalyticsGroupSendsOnlyWhenTheAppRecordSwitchesItOn) {
    // Starts only part of the app, so the app record is whatever the test sets by hand.
    project.Start(PymoTestProject::Parts::Loaders);
    pymo::PymoAnalyticsModulesSettings settings;
    settings.Inject(project.Project());
    auto& holder = project.Holder();
    // No app record yet, so the group is off.
    EXPECT_FALSE(settings.IsModuleActive("Session"));
    // A record without any list of groups leaves it off too.
    holder.SetAppInfoData({});
    EXPECT_FALSE(settings.IsModuleActive("Session"));

    pymo::AppInfoData info;
    info.AnalyticsModulesStatuses.emplace();
    // "Session" is listed twice on purpose: the later false doesn't cancel the true before it.
    info.AnalyticsModulesStatuses->Statuses = {{"Session", true}, {"Session", false}, {"Ads", false}};
    holder.SetAppInfoData(info);
    EXPECT_TRUE(settings.IsModuleActive("Session"));
    EXPECT_FALSE(settings.IsModuleActive("Ads"));
    // Names are compared with their letter case, and a group that isn't listed, like the next one,
    // counts as off.
    EXPECT_FALSE(settings.IsModuleActive("session"));
    EXPECT_FALSE(settings.IsModuleActive("Purchases"));
}

}  // namespace
