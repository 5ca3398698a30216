// Every record's server, cache and shipped path, and every media path builder.

#include "pymo/LoadPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pymo/PymoWebLoader.h"
#include "pymo/ServerId.h"

namespace {

using namespace pymo;
// Pins the exact strings that the path builders return for records and media on the server, in the
// cache and among the shipped files, and then the server addresses and the region table. The calls
// need no running project and touch no files, so a failure points straight at a changed string.
// The same names go into both URLs and cache paths but are handled differently: odd characters are
// escaped in a URL, while a cache path is refused with an empty string.
constexpr auto A = Platform::Android;
constexpr const char* kOwn = "org.maker.own";

TEST(LoadPaths, EachRecordHasItsServerCacheAndShippedPath) {
    struct Row {
        std::string record;
        std::string url;
        // Held by reference because the path objects are static members of LoadPaths and outlive
        // the rows.
        const AbstractLoadPath& path;
        std::string cache;
        std::string shipped;
    };
    const auto& P = LoadPaths::PlatformDataPath;
    const std::vector<Row> rows = {
        {"platform", P.GetUrl(A), P, "PYMO/PlatformData.dat", "PYMO/Android/PlatformData"},
        {"app info", LoadPaths::AppInfoPath.GetUrl(A, "kids", kOwn), LoadPaths::AppInfoPath, "PYMO/AppInfo.dat", "PYMO/Android/AppInfo"},
        {"monetization", LoadPaths::MonetizationDataPath.GetUrl(A, "kids", kOwn), LoadPaths::MonetizationDataPath,
         "PYMO/MonetizationData.dat", "PYMO/Android/MonetizationData"},
        {"mediation", LoadPaths::MediationDataPath.GetUrl(A, "kids", kOwn), LoadPaths::MediationDataPath, "PYMO/MediationData.dat",
         "PYMO/Android/MediationData"},
        {"back-fill", LoadPaths::CrosspromoBackFillPath.GetUrl(A, "kids"), LoadPaths::CrosspromoBackFillPath,
         "PYMO/Crosspromo/CrosspromoBackFill.dat", "PYMO/Android/Crosspromo/CrosspromoBackFill"},
        {"featured", LoadPaths::CrosspromoFeaturedPath.GetUrl(A, "kids"), LoadPaths::CrosspromoFeaturedPath,
         "PYMO/Crosspromo/CrosspromoFeatured.dat", "PYMO/Android/Crosspromo/CrosspromoFeatured"},
        {"icon", LoadPaths::CrosspromoIconPath.GetUrl(A, "kids"), LoadPaths::CrosspromoIconPath, "PYMO/Crosspromo/CrosspromoIcon.dat",
         "PYMO/Android/Crosspromo/CrosspromoIcon"},
        {"shipped back-fill app", LoadPaths::BackFillPreCacheAppInfoPath.GetUrl(A, "kids", kOwn), LoadPaths::BackFillPreCacheAppInfoPath,
         "PYMO/Crosspromo/BackFillPreCache/MainAppInfo.dat", "PYMO/Android/Crosspromo/BackFillPreCache/MainAppInfo"},
    };
    // Matched to the rows by index, so a new row needs its URL at the same position. The last URL
    // equals the second: the shipped back-fill app reads an ordinary app record from the server
    // but keeps it under its own cache and shipped paths.
    const std::vector<std::string> urls = {
        "Android/PlatformData.json",
        "Android/kids/AppsInfo/org.maker.own/AppInfo.json",
        "Android/kids/AppsInfo/org.maker.own/MonetizationData.json",
        "Android/kids/AppsInfo/org.maker.own/MediationData.json",
        "Android/kids/Crosspromo/CrosspromoBackFill.json",
        "Android/kids/Crosspromo/CrosspromoFeatured.json",
        "Android/kids/Crosspromo/CrosspromoIcon.json",
        "Android/kids/AppsInfo/org.maker.own/AppInfo.json",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.record);
        EXPECT_EQ(row.url, urls[i]);
        EXPECT_EQ(row.path.GetCachePath(), row.cache);
        EXPECT_EQ(row.path.GetResourcesPath(A), row.shipped);
        // The flag adds the file extension; without it the shipped path ends at the bare name.
        EXPECT_EQ(row.path.GetResourcesPath(A, true), row.shipped + ".json");
    }
    // The platform sets the folder of the shipped path, whereas the cache path takes no platform
    // at all.
    EXPECT_EQ(LoadPaths::PlatformDataPath.GetResourcesPath(Platform::iOS), "PYMO/iOS/PlatformData");
    // An app that no category lists keeps the empty segment.
    EXPECT_EQ(LoadPaths::MonetizationDataPath.GetUrl(A, "", kOwn), "Android//AppsInfo/org.maker.own/MonetizationData.json");
    EXPECT_EQ(LoadPaths::GetCrosspromoAppInfoCachePath("org.maker.other"), "PYMO/Crosspromo/org.maker.other/AppInfo.dat");
}

TEST(LoadPaths, MediaFilesHaveTheirServerAndCachePaths) {
    struct Row {
        std::string actual;
        std::string expected;
    };
    using T = CrosspromoIconType;
    // Server and cache name the same file differently: the language is part of the file name on
    // the server, as in "Banner_en.png", but a folder in the cache, as in "ru/Interstitial.png".
    // WinPopup shares the big icon in both places. Unknown also asks the server for the big icon,
    // yet its cached copy gets the name "Icon_Unknown.png".
    for (const auto& row : std::vector<Row>{
             {LoadPaths::GetCrosspromoResourceUrl(A, "kids", "org.b", AdType::Banner, "en", ".png"),
              "Android/kids/AppsInfo/org.b/Resources/Banner/Banner_en.png"},
             {LoadPaths::GetCrosspromoResourceUrl(A, "kids", "org.b", AdType::Rewarded, "pt-br", ".mp4"),
              "Android/kids/AppsInfo/org.b/Resources/Rewarded/Rewarded_pt-br.mp4"},
             {LoadPaths::GetCrosspromoIconUrl(A, "kids", "org.b", T::Small), "Android/kids/AppsInfo/org.b/Resources/IconSmall.png"},
             {LoadPaths::GetCrosspromoIconUrl(A, "kids", "org.b", T::Big), "Android/kids/AppsInfo/org.b/Resources/IconBig.png"},
             {LoadPaths::GetCrosspromoIconUrl(A, "kids", "org.b", T::WinPopup), "Android/kids/AppsInfo/org.b/Resources/IconBig.png"},
             {LoadPaths::GetCrosspromoIconUrl(A, "kids", "org.b", T::Unknown), "Android/kids/AppsInfo/org.b/Resources/IconBig.png"},
             {LoadPaths::GetCrosspromoImageCachePath("org.b", AdType::Interstitial, "ru"), "PYMO/Crosspromo/org.b/ru/Interstitial.png"},
             {LoadPaths::GetCrosspromoVideoCachePath("org.b", "ru"), "PYMO/Crosspromo/org.b/ru/Rewarded.mp4"},
             {LoadPaths::GetCrosspromoIconCachePath("org.b", T::Small), "PYMO/Crosspromo/org.b/Icon_Small.png"},
             {LoadPaths::GetCrosspromoIconCachePath("org.b", T::Big), "PYMO/Crosspromo/org.b/Icon_Big.png"},
             {LoadPaths::GetCrosspromoIconCachePath("org.b", T::WinPopup), "PYMO/Crosspromo/org.b/Icon_Big.png"},
             {LoadPaths::GetCrosspromoIconCachePath("org.b", T::Unknown), "PYMO/Crosspromo/org.b/Icon_Unknown.png"},
             {LoadPaths::GetCrosspromoResourcePreCachePath(A, AdType::Rewarded, ""), "PYMO/Android/Crosspromo/BackFillPreCache/Rewarded"},
             {LoadPaths::GetCrosspromoIconPreCachePath(A, ""), "PYMO/Android/Crosspromo/BackFillPreCache/Icon"},
         }) {
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(LoadPaths, OutsideSegmentsAreEscapedOnTheServerAndRefusedInTheCache) {
    EXPECT_EQ(LoadPaths::AppInfoPath.GetUrl(A, "kids & co", "org.b"), "Android/kids%20%26%20co/AppsInfo/org.b/AppInfo.json");
    // A segment that is nothing but dots has them escaped, while the single dot in "AppInfo.json"
    // stays. The slash, question mark and hash of the id are escaped too, so they cannot split the
    // path or begin a query or fragment.
    EXPECT_EQ(LoadPaths::AppInfoPath.GetUrl(A, "..", "a/b?c#d"), "Android/%2E%2E/AppsInfo/a%2Fb%3Fc%23d/AppInfo.json");
    // Here the dots stay because they are only part of a longer file name; escaping the slash is
    // enough to keep the language inside one segment.
    EXPECT_EQ(LoadPaths::GetCrosspromoResourceUrl(A, "kids", "org.b", AdType::Banner, "../x", ".png"),
              "Android/kids/AppsInfo/org.b/Resources/Banner/Banner_..%2Fx.png");
    // Letters, hyphens, underscores, digits, dots and tildes pass through unchanged within a
    // longer segment.
    EXPECT_EQ(EncodeUrlSegment("zh-tw_1.~"), "zh-tw_1.~");
    // Each value is tried as an app id and, for the banner, as a language too. The list covers an
    // empty name, a step up, a slash inside a name and a leading dot. Callers get an empty string
    // rather than an error, so they have to check for it before using the path.
    for (const std::string& bad : {"", "..", "a/b", "../../etc", ".hidden"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(LoadPaths::GetCrosspromoImageCachePath(bad, AdType::Banner, "en"), "");
        EXPECT_EQ(LoadPaths::GetCrosspromoImageCachePath("org.b", AdType::Banner, bad), "");
        EXPECT_EQ(LoadPaths::GetCrosspromoVideoCachePath(bad, "en"), "");
        EXPECT_EQ(LoadPaths::GetCrosspromoIconCachePath(bad, CrosspromoIconType::Big), "");
        EXPECT_EQ(LoadPaths::GetCrosspromoAppInfoCachePath(bad), "");
    }
}

TEST(LoadPaths, EveryServerIsItsLabelOnTheConfigurationHost) {
    // The label goes in front of the host, and a fixed folder stands between the host and the
    // record's path.
    EXPECT_EQ(PymoWebLoader::GetServerUrl("Android/PlatformData.json", ServerId::Cdn, "config.test"),
              "https://cdn.config.test/quellor/Android/PlatformData.json");
    const std::vector<std::pair<ServerId, std::string>> labels = {{ServerId::Cdn, "cdn"}, {ServerId::Pymo, "pymo"}, {ServerId::Cis, "cis"},
                                                                  {ServerId::La, "la"},   {ServerId::Id, "id"},     {ServerId::Ar, "ar"},
                                                                  {ServerId::Usa, "usa"}, {ServerId::Eu, "eu"}};
    for (const auto& [server, label] : labels) EXPECT_EQ(HostLabel(server), label);
    // Pins the size of the table, so an entry added or lost by accident shows up even though only
    // a few are looked up below.
    EXPECT_EQ(RegionsServer().size(), 23u);
    EXPECT_EQ(RegionsServer().at("fa-ir"), ServerId::Ar);
    EXPECT_EQ(RegionsServer().at("pt-br"), ServerId::La);
    // The full code decides: "pt-br" goes to one server and plain "pt" to another, so cutting a
    // code down to its language would pick the wrong one.
    EXPECT_EQ(RegionsServer().at("pt"), ServerId::Eu);
    // Uses count because at would throw for a code that the table does not hold.
    EXPECT_EQ(RegionsServer().count("sv"), 0u);
}

}  // namespace
