// The promoted apps' records and media fetched in the background from the stand-in configuration servers:
// the queues' order, files written whole into the cache, refused media left alone, failing media retried a
// few times with growing pauses, and cache paths that only plain names can form.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PymoTestProject.h"
#include "pymo/LoadPaths.h"
#include "pymo/crosspromo/CrosspromoLoadManager.h"
#include "pymo/crosspromo/CrosspromoLoaders.h"

namespace {

namespace fs = std::filesystem;
using pymo::AdType;
using pymo::CrosspromoIconType;
using pymo::LoadPaths;
using pymo::crosspromo::ResourcesLoader;
using pymo_testing::PymoTestProject;
using Names = std::vector<std::string>;

// Runs the whole SDK against local configuration servers that serve a folder, and judges it by the
// cache folder, the servers' request log and the load manager. A loading test prepares the served
// folder, builds the server on it, hands both to Start and then drives the world's time until the
// awaited files exist. Tests that need missing or altered files edit a scratch copy before the
// server is built. The last test needs neither server nor project, as it only calls the path
// builders.
constexpr const char* kColors = "org.kidscartoons.colors";
constexpr const char* kLetters = "org.kidscartoons.letters";

// The five media of an app in English, in the order they are queued.
Names MediaOf(const std::string& app) {
    // Tests rely on these positions: index 2 is the video and index 3 the big icon, so a change of
    // order here changes what they check.
    return {LoadPaths::GetCrosspromoImageCachePath(app, AdType::Banner, "en"),
            LoadPaths::GetCrosspromoImageCachePath(app, AdType::Interstitial, "en"), LoadPaths::GetCrosspromoVideoCachePath(app, "en"),
            LoadPaths::GetCrosspromoIconCachePath(app, CrosspromoIconType::Big), LoadPaths::GetCrosspromoIconCachePath(app, CrosspromoIconType::Small)};
}

class CrosspromoLoading : public testing::Test {
protected:
    // A fresh copy for each test lets one test delete a served file without touching the source
    // tree; the recursive option is needed because the media lie several folders deep.
    void SetUp() override { fs::copy(testing_support::TestConfigServer::TestTree(), tree.Path(), fs::copy_options::recursive); }

    // The shipped records and the server address are set before the project starts, while the age
    // is given afterwards through the started project's own COPPA object.
    static void Start(PymoTestProject& project, const testing_support::TestConfigServer& server) {
        project.ShipTheAppsRecords();
        project.UseServer(server);
        project.Start();
        project.Project().Resolve<framework::COPPA>().SetAge(7);
    }
    // Tells only that the file exists, not that its content is complete; the first test compares a
    // file size for that.
    static bool Cached(const PymoTestProject& project, const std::string& path) { return fs::exists(project.CacheFile(path)); }
    static bool AllCached(const PymoTestProject& project, const Names& paths) {
        return std::all_of(paths.begin(), paths.end(), [&](const std::string& path) { return Cached(project, path); });
    }
    // The requests that asked the first server for a path ending in `suffix`.
    static long Asked(const testing_support::TestConfigServer& server, const std::string& suffix) {
        const auto log = server.RequestLog();
        // The log line begins with the server's label, so matching "cdn " leaves out the same path
        // asked of another server. Without it, one try that moves on through several servers would
        // count more than once.
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with("cdn ") && line.ends_with(suffix); });
    }
    // The media the servers were asked for, server paths after the app's folder, in order (first server only).
    static Names MediaRequests(const testing_support::TestConfigServer& server, const std::string& app) {
        Names paths;
        const std::string folder = "/AppsInfo/" + app + "/Resources/";
        for (const auto& line : server.RequestLog()) {
            const auto at = line.find(folder);
            // Keeps what follows the Resources folder, so a path ending in
            // "/AppsInfo/org.kidscartoons.colors/Resources/IconBig.png" gives "IconBig.png".
            // Requests for the app's record have no such folder and drop out.
            if (line.starts_with("cdn ") && at != std::string::npos) paths.push_back(line.substr(at + folder.size()));
        }
        return paths;
    }
    fs::path ServedMedia(const std::string& app, const std::string& path) const {
        // The colors app is served under "kids" and any other id is looked for under "learning",
        // so a third app in another category would need its own case here.
        return tree.Path() / "Android" / (std::string(app) == kColors ? "kids" : "learning") / "AppsInfo" / app / "Resources" / path;
    }

    testing_support::ScratchFolder tree{"crosspromo-tree"};
};

TEST_F(CrosspromoLoading, EachPromotedAppsRecordBringsItsFiveMediaInOrderWrittenWholeIntoTheCache) {
    testing_support::TestConfigServer server(tree.Path());
    PymoTestProject project;
    Start(project, server);
    Names media = MediaOf(kColors);
    const Names letters = MediaOf(kLetters);
    media.insert(media.end(), letters.begin(), letters.end());
    ASSERT_TRUE(project.world.RunUntil([&] { return AllCached(project, media); }, 120));
    // The ten files may be there while other work is still pending, so the project settles before
    // its folder is listed.
    ASSERT_TRUE(project.Settle());

    const auto asked = MediaRequests(server, kColors);
    // Has to stop the test on failure, because the range of five taken below would otherwise run
    // past the end of a shorter list.
    ASSERT_GE(asked.size(), 5u);
    // (Named by two records, the app's media are asked for again after its second record arrives.)
    EXPECT_EQ(Names(asked.begin(), asked.begin() + 5),
              (Names{"Banner/Banner_en.png", "Interstitial/Interstitial_en.png", "Rewarded/Rewarded_en.mp4", "IconBig.png", "IconSmall.png"}));
    // Equal sizes show that the video was not cut short, which its mere presence in the cache
    // would not.
    EXPECT_EQ(fs::file_size(project.CacheFile(media[2])), fs::file_size(ServedMedia(kColors, "Rewarded/Rewarded_en.mp4")));
    // Nothing else is left in the apps' folders: no half-written or temporary files.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(project.CacheFile("PYMO/Crosspromo")))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), project.CacheFile("")).generic_string());
    // The full set is fifteen files: ten media, two app records and three cross-promotion records.
    // Comparing whole sets catches an extra file as well as a missing one.
    std::set<std::string> expected(media.begin(), media.end());
    for (const char* app : {kColors, kLetters}) expected.insert(LoadPaths::GetCrosspromoAppInfoCachePath(app));
    for (const char* record : {"CrosspromoBackFill.dat", "CrosspromoFeatured.dat", "CrosspromoIcon.dat"})
        expected.insert(std::string("PYMO/Crosspromo/") + record);
    EXPECT_EQ(files, expected);

    auto& manager = project.Project().Resolve<pymo::crosspromo::CrosspromoLoadManager>();
    ASSERT_NE(manager.GetAppInfo(kColors), nullptr) << "kept under the package id it was asked for";
    EXPECT_EQ(manager.GetAppInfo(kColors)->CommonInfo->BundleId, kColors);
    EXPECT_EQ(manager.GetAppInfo("org.kidscartoons.app"), nullptr) << "the running app itself is never fetched";
    EXPECT_NE(manager.LoadSprite(media[3]), nullptr);
    EXPECT_EQ(manager.LoadSprite(media[2]), nullptr) << "a video is no picture";
}

TEST_F(CrosspromoLoading, AMediaFileTheServersDoNotHaveIsAskedForOnce) {
    // Removed before the server is built, so no request can ever find the video.
    fs::remove(ServedMedia(kColors, "Rewarded/Rewarded_en.mp4"));
    testing_support::TestConfigServer server(tree.Path());
    PymoTestProject project;
    Start(project, server);
    Names others = MediaOf(kColors);
    // Takes the video out of the awaited list, since waiting for it would use up the whole time
    // and fail.
    others.erase(others.begin() + 2);
    ASSERT_TRUE(project.world.RunUntil([&] { return AllCached(project, others) && AllCached(project, MediaOf(kLetters)); }, 120));
    // A condition that is never true makes the world run its full time, which gives an unwanted
    // retry the chance to show up in the log.
    project.world.RunUntil([] { return false; }, 90);
    EXPECT_EQ(Asked(server, "org.kidscartoons.colors/Resources/Rewarded/Rewarded_en.mp4"), 1);
    EXPECT_FALSE(Cached(project, LoadPaths::GetCrosspromoVideoCachePath(kColors, "en")));
}

TEST_F(CrosspromoLoading, FailingServersAreAskedForEachMediaFileAFewTimesWithGrowingPausesAndTheCachedCopiesStay) {
    testing_support::TestConfigServer server(tree.Path());
    PymoTestProject first;
    Start(first, server);
    ASSERT_TRUE(first.world.RunUntil([&] { return AllCached(first, MediaOf(kColors)) && AllCached(first, MediaOf(kLetters)); }, 120));
    ASSERT_TRUE(first.Settle());
    // The first server, the SDK's own and the region's for English.
    const std::set<std::string> servers{"cdn", "pymo", "usa"};

    // The next start finds every server failing: the records come from the cache, the media cannot come.
    PymoTestProject second;
    // Sharing the data folder gives the second project the records and media that the first one
    // cached.
    second.paths.dataDir = first.paths.dataDir;
    // Every server has to fail, or a try could still succeed at the next one.
    for (const auto& label : servers) server.SetFault(label, config_server::Fault::ServerError);
    // Clears the first run's requests, so the counts below belong to the second start alone.
    server.ClearRequests();
    Start(second, server);
    second.world.RunUntil([] { return false; }, 120);
    EXPECT_EQ(Asked(server, "org.kidscartoons.colors/Resources/Rewarded/Rewarded_en.mp4"), ResourcesLoader::kMaxTries);
    // The small icon is last in its app's order, so its full count shows that earlier failures do
    // not stop the queue.
    EXPECT_EQ(Asked(server, "org.kidscartoons.letters/Resources/IconSmall.png"), ResourcesLoader::kMaxTries);
    EXPECT_FALSE(second.LogLines("Crosspromo media given up after 3 tries").empty());
    EXPECT_TRUE(AllCached(second, MediaOf(kColors))) << "a failed fetch keeps the file the cache holds";

    EXPECT_DOUBLE_EQ(ResourcesLoader::RetryDelay(1), ResourcesLoader::kFirstRetryDelay);
    EXPECT_DOUBLE_EQ(ResourcesLoader::RetryDelay(2), 2 * ResourcesLoader::kFirstRetryDelay);
    // The pause doubles from one try to the next up to a limit. Plain doubling would make the
    // fortieth 2^39 times the first, so this checks the cap.
    EXPECT_DOUBLE_EQ(ResourcesLoader::RetryDelay(40), ResourcesLoader::kMaxRetryDelay);
}

TEST_F(CrosspromoLoading, ARecordIsKeptUnderThePackageIdAskedForAndOneThatDoesNotSayWhoseItIsIsSkipped) {
    struct Row {
        const char* name;
        std::string from, to;  // the change to the served record of the letters app
        bool kept;
    };
    const std::string common = R"("BundleId": "org.kidscartoons.letters")";
    // The first row changes only the id inside the record, which must still be kept. The second
    // renames the key of the common part, so the record no longer has one and must be dropped.
    for (const Row& row : {Row{"another package id inside", common, R"("BundleId": "org.other.app")", true},
                           Row{"no common part", R"("CommonInfo": {)", R"("Unused": {)", false}}) {
        SCOPED_TRACE(row.name);
        // Each row edits its own copy, so the change of one row does not carry over into the next.
        testing_support::ScratchFolder served{"crosspromo-tree"};
        fs::copy(tree.Path(), served.Path(), fs::copy_options::recursive);
        const auto file = served.Path() / "Android/learning/AppsInfo/org.kidscartoons.letters/AppInfo.json";
        std::string text = pymo_testing::ReadFile(file).value_or("");
        // Stops the test if the text to change is absent, as the row would then have no position
        // to replace at.
        ASSERT_NE(text.find(row.from), std::string::npos);
        text.replace(text.find(row.from), row.from.size(), row.to);
        pymo_testing::WriteFile(file, text);
        testing_support::TestConfigServer server(served.Path());
        PymoTestProject project;
        Start(project, server);
        // Waits for the colors app because the letters media never come in the second row; the
        // extra run below gives them time to arrive where they should.
        ASSERT_TRUE(project.world.RunUntil([&] { return AllCached(project, MediaOf(kColors)); }, 120));
        project.world.RunUntil([] { return false; }, 10);
        auto& manager = project.Project().Resolve<pymo::crosspromo::CrosspromoLoadManager>();
        EXPECT_EQ(manager.GetAppInfo(kLetters) != nullptr, row.kept);
        // The id written inside a record must not become a second key for it.
        EXPECT_EQ(manager.GetAppInfo("org.other.app"), nullptr);
        // Media follow their record: a skipped record brings none of its app's files.
        EXPECT_EQ(AllCached(project, MediaOf(kLetters)), row.kept);
    }
}

TEST(CrosspromoCachePaths, OnlyPlainIdsAndLanguageCodesFormAPath) {
    struct Row {
        const char* app;
        const char* language;
        bool appPlain;
        bool formed;
    };
    // App id and language are judged apart. With "../en" the image and video paths come back
    // empty, while the icon and record paths, which hold no language, are still formed from the
    // plain app id.
    for (const Row& row : {Row{"org.kidscartoons.colors", "en", true, true}, Row{"../../etc", "en", false, false}, Row{"a/b", "en", false, false},
                           Row{"org.kidscartoons.colors", "../en", true, false}, Row{"org.kidscartoons.colors", "", true, false},
                           Row{"", "en", false, false}, Row{"..", "en", false, false}}) {
        SCOPED_TRACE(std::string(row.app) + " " + row.language);
        EXPECT_EQ(!LoadPaths::GetCrosspromoImageCachePath(row.app, AdType::Banner, row.language).empty(), row.formed);
        EXPECT_EQ(!LoadPaths::GetCrosspromoVideoCachePath(row.app, row.language).empty(), row.formed);
        EXPECT_EQ(!LoadPaths::GetCrosspromoIconCachePath(row.app, CrosspromoIconType::Big).empty(), row.appPlain);
        EXPECT_EQ(!LoadPaths::GetCrosspromoAppInfoCachePath(row.app).empty(), row.appPlain);
    }
}

}  // namespace
