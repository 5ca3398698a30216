// The record loaders: which copy the caller gets for every state of the server's answer, the cache file and
// the shipped resource; whether the cache changes; one callback, before the cache is written.

#include "pymo/RuntimeLoaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Base64.h"
#include "pymo/PymoTestProject.h"

namespace {

using config_server::Fault;
using pymo::MonetizationData;
using pymo_testing::PymoTestProject;

// Relative to the cache folder, and used both to place the file by hand and to read it back
// through the file manager.
constexpr const char* kCachePath = "PYMO/MonetizationData.dat";
// Has no extension, because WriteShipped adds ".json".
constexpr const char* kShippedPath = "PYMO/Android/MonetizationData";

// Which copy a monetization record is, by the code of its first entry: the test tree's server copy lists
// "ru"; the copies written here list "cached" and "shipped".
std::string SourceOf(const std::optional<MonetizationData>& record) {
    // A missing record and a record with an empty list get different words, so an empty record
    // cannot pass where "none" is expected.
    if (!record) return "none";
    if (record->List.empty()) return "no entry";
    const std::string& code = record->List.front().LanguageCode;
    return code == "ru" ? "server" : code;
}

// The code goes into the list's entry alone; the default entry stays "en" in each copy, so it
// cannot tell the copies apart.
std::string Copy(const std::string& code) {
    return R"({"Default": {"LanguageCode": "en", "MonetizationType": "AdsPriority"},
               "List": [{"LanguageCode": ")" + code + R"(", "MonetizationType": "CustomPriority1"}]})";
}

enum class ServerState { Ok, Fails, Empty, Malformed, Null };
// Absent means no file at all, Empty a file of zero bytes; neither may count as a cached record.
enum class CacheState { Valid, Absent, NotBase64, NotJson, Empty };

struct Case {
    ServerState server;
    CacheState cache;
    bool shipped;

    // The order of preference is server, then a valid cache, then the shipped copy. For example, a
    // malformed answer with a cache that is not JSON gives "shipped" if there is a shipped copy
    // and "none" if there is not.
    [[nodiscard]] std::string ExpectedSource() const {
        if (server == ServerState::Ok) return "server";
        if (cache == CacheState::Valid) return "cached";
        return shipped ? "shipped" : "none";
    }
    [[nodiscard]] std::string Name() const {
        // Indexed by the enum values, so both tables must keep the order of their enums.
        static const char* servers[] = {"ok", "fails", "empty", "malformed", "null"};
        static const char* caches[] = {"valid", "absent", "not base64", "not json", "empty"};
        return std::string("server ") + servers[static_cast<int>(server)] + ", cache " + caches[static_cast<int>(cache)] +
               (shipped ? ", shipped" : ", not shipped");
    }
};

// Runs 5 server states by 5 cache states by 2 shipped states, 50 cases in all. One server is
// shared, so its faults are cleared for each case, while a new project gives each case its own
// cache and shipped folders.
TEST(RuntimeLoaders, EveryStateOfServerCacheAndShippedCopyGivesTheRightCopyOnce) {
    testing_support::TestConfigServer server;
    ASSERT_TRUE(server.IsRunning());
    std::vector<Case> cases;
    for (auto s : {ServerState::Ok, ServerState::Fails, ServerState::Empty, ServerState::Malformed, ServerState::Null})
        for (auto c : {CacheState::Valid, CacheState::Absent, CacheState::NotBase64, CacheState::NotJson, CacheState::Empty})
            for (bool shipped : {true, false}) cases.push_back({s, c, shipped});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name());
        server.ClearFaults();
        // Ok and Fails have no entry, so they set no fault. A fault on cdn is enough for the
        // others: the web loader takes an unreadable body as a success and asks no further server.
        static const std::map<ServerState, Fault> faults = {
            {ServerState::Empty, Fault::EmptyBody}, {ServerState::Malformed, Fault::Malformed}, {ServerState::Null, Fault::NullBody}};
        if (auto it = faults.find(c.server); it != faults.end()) server.SetFault("cdn", it->second);

        PymoTestProject project;
        // A language without a regional server, so the failing cases stop after two attempts.
        project.language.code = "sv";
        if (c.server != ServerState::Fails) project.UseServer(server);
        if (c.shipped) project.WriteShipped(kShippedPath, Copy("shipped"));
        const auto cacheFile = project.CacheFile(kCachePath);
        // The broken files fail at different stages: one cannot be decoded, one decodes to JSON
        // that breaks off inside the list, and one has nothing to decode.
        switch (c.cache) {
            case CacheState::Valid: pymo_testing::WriteFile(cacheFile, platform::Base64Encode(Copy("cached"))); break;
            case CacheState::Absent: break;
            case CacheState::NotBase64: pymo_testing::WriteFile(cacheFile, "%%% not base64 %%%"); break;
            case CacheState::NotJson: pymo_testing::WriteFile(cacheFile, platform::Base64Encode("{\"List\": [")); break;
            case CacheState::Empty: pymo_testing::WriteFile(cacheFile, ""); break;
        }
        // Compared as raw bytes, with no value for an absent file, so creating an empty file would
        // also count as a change.
        const auto cacheBefore = pymo_testing::ReadFile(cacheFile);
        project.Start(PymoTestProject::Parts::Loaders);

        int calls = 0;
        std::string source;
        std::optional<std::string> cacheAtCallback;
        // The test does not keep the returned loader, yet the callback still has to arrive in a
        // later frame.
        project.Factory()
            .CreateMonetizationDataRuntimeLoader(pymo::Platform::Android,
                                                 [&](std::optional<MonetizationData> record) {
                                                     ++calls;
                                                     source = SourceOf(record);
                                                     // Read inside the callback, the one moment that can
                                                     // show whether the caller got the record before the
                                                     // cache was written.
                                                     cacheAtCallback = pymo_testing::ReadFile(cacheFile);
                                                 },
                                                 "kids", "org.kidscartoons.app")
            ->Load();
        ASSERT_TRUE(project.Settle());
        // Extra frames give a second callback the chance to show up in the count.
        project.world.project.frames.Frames(2);

        EXPECT_EQ(calls, 1);
        EXPECT_EQ(source, c.ExpectedSource());
        EXPECT_EQ(cacheAtCallback, cacheBefore) << "the cache was written before the caller had the record";
        // A good answer replaces whatever the cache held, broken files included, and must read
        // back through the file manager. Otherwise the bytes stay as they were: a broken cache is
        // not removed, and the shipped copy is not written into it.
        if (c.server == ServerState::Ok) {
            const auto cached = project.fileManager->Load<MonetizationData>(kCachePath);
            EXPECT_EQ(SourceOf(cached), "server");
        } else {
            EXPECT_EQ(pymo_testing::ReadFile(cacheFile), cacheBefore);
        }
    }
}

// LoadCachedData returns the record directly, so the callback given to the factory stays unused.
// The cached copy wins over the shipped one, which serves when there is no cache file.
TEST(RuntimeLoaders, TheCachedCopyIsAskedForWithoutARequest) {
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "only shipped");
        PymoTestProject project;
        project.WriteShipped(kShippedPath, Copy("shipped"));
        if (cached) pymo_testing::WriteFile(project.CacheFile(kCachePath), platform::Base64Encode(Copy("cached")));
        project.Start(PymoTestProject::Parts::Loaders);
        int calls = 0;
        auto loader = project.Factory().CreateMonetizationDataRuntimeLoader(
            pymo::Platform::Android, [&calls](std::optional<MonetizationData>) { ++calls; }, "", "org.kidscartoons.app");
        EXPECT_EQ(SourceOf(loader->LoadCachedData()), cached ? "cached" : "shipped");
        project.world.project.frames.Frames(3);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(project.world.http.SentRequests().empty());
    }
}

TEST(RuntimeLoaders, APromotedAppThatCannotBeHadIsReportedThenHandedOverAsNothing) {
    PymoTestProject project;
    project.ShipTheAppsRecords();  // the own app's shipped record must not stand in for another app
    project.Start(PymoTestProject::Parts::Loaders);
    // Both callbacks write to one list, so the check covers their order as well as their number:
    // the failure with its package id first, then the empty record.
    std::vector<std::string> events;
    project.Factory()
        .CreateCrosspromoAppInfoDataRuntimeLoader(
            pymo::Platform::Android,
            [&events](std::optional<pymo::AppInfoData> record) { events.push_back(record ? "record" : "nothing"); }, "kids",
            "org.kidscartoons.colors", [&events](const std::string& bundleId) { events.push_back("failed " + bundleId); })
        ->Load();
    ASSERT_TRUE(project.Settle());
    EXPECT_EQ(events, (std::vector<std::string>{"failed org.kidscartoons.colors", "nothing"}));
}

TEST(RuntimeLoaders, APromotedAppsRecordIsCachedUnderItsPackageId) {
    testing_support::TestConfigServer server;
    PymoTestProject project;
    project.UseServer(server);
    project.Start(PymoTestProject::Parts::Loaders);
    std::string name;
    int failures = 0;
    project.Factory()
        .CreateCrosspromoAppInfoDataRuntimeLoader(
            pymo::Platform::Android,
            [&name](std::optional<pymo::AppInfoData> record) { name = record && record->CommonInfo ? record->CommonInfo->AppName : "none"; },
            "learning", "org.kidscartoons.letters", [&failures](const std::string&) { ++failures; })
        ->Load();
    ASSERT_TRUE(project.Settle());
    EXPECT_EQ(name, "Letter Train");
    EXPECT_EQ(failures, 0);
    // The whole log is compared, which proves that one request to cdn was enough and that its path
    // holds both the category and the package id.
    EXPECT_EQ(server.RequestLog(), (std::vector<std::string>{"cdn /quellor/Android/learning/AppsInfo/org.kidscartoons.letters/AppInfo.json"}));
    // The package id is part of the cache path, so the records of different promoted apps do not
    // overwrite each other.
    const auto cached = project.fileManager->Load<pymo::AppInfoData>("PYMO/Crosspromo/org.kidscartoons.letters/AppInfo.dat");
    ASSERT_TRUE(cached && cached->CommonInfo);
    EXPECT_EQ(cached->CommonInfo->BundleId, "org.kidscartoons.letters");
}

TEST(RuntimeLoaders, AnAnswerNestedTooDeeplyIsRefusedAndLogged) {
    testing_support::ScratchFolder tree{"pymo-deep"};
    // The brackets balance, so the text is well-formed JSON and its depth of 100000 lists is the
    // reason to refuse it. A recursive reader without a limit could run out of stack here.
    std::string deep = R"({"List": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    pymo_testing::WriteFile(tree.Path() / "Android/PlatformData.json", deep);
    // Serves the scratch tree instead of the default one, so the answer is the deep file.
    testing_support::TestConfigServer server(tree.Path());
    PymoTestProject project;
    project.UseServer(server);
    project.Start(PymoTestProject::Parts::Loaders);
    int calls = 0;
    // Starts as true, so the check below fails if the callback does not run.
    bool record = true;
    project.Factory()
        .CreatePlatformDataRuntimeLoader(pymo::Platform::Android,
                                         [&](std::optional<pymo::PlatformData> r) {
                                             ++calls;
                                             record = r.has_value();
                                         })
        ->Load();
    ASSERT_TRUE(project.Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(record);
    // The refused answer must not reach the cache, where a later start would read it again.
    EXPECT_FALSE(std::filesystem::exists(project.CacheFile("PYMO/PlatformData.dat")));
    EXPECT_FALSE(project.LogLines("nests deeper than 64 levels").empty());
}

}  // namespace
