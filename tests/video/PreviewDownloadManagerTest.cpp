// The large-preview pass against a content server on 127.0.0.1, and its paths and checks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "video/PreviewDownloadManager.h"
#include "video/PreviewTestWorld.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using video::PreviewDownloadManager;
using video_testing::Pack;
using video_testing::PreviewTestWorld;
using video_testing::SeasonOf;

// Adds the length that a large preview must have; a cached or downloaded file of another length is
// treated as broken.
nlohmann::json Episode(const std::string& id, std::uint64_t preview256) {
    auto episode = video_testing::Episode(id);
    episode["Preview256Size"] = preview256;
    return episode;
}

// The project's own instance when the installer binds one; otherwise one made the same way.
PreviewDownloadManager& Manager(PreviewTestWorld& w) {
    if (auto* bound = w.Project().TryResolve<PreviewDownloadManager>()) return *bound;
    return w.Project().InstantiateComponentOnNewGameObject<PreviewDownloadManager>();
}

// Names the 256x256 folder outright, so it fits only tests whose screen selects that quality.
std::string LargeFile(PreviewTestWorld& w, const std::string& id) { return w.Manager().GeneratePreviewPath(id, "256x256").value(); }

// Covers one whole pass with a case for each outcome: missing, good, broken, absent from the
// server, and served at the wrong length, plus a promotion.
TEST(LargePreviews, OnePassPerRunWaitsForTheNetworkKeepsGoodFilesAndReplacesBrokenOnes) {
    PreviewTestWorld w;
    ASSERT_TRUE(w.server.IsRunning());
    auto promo = video_testing::PromoEntry("app_a");
    promo["Preview256Size"] = 150;
    w.SetCatalogue(nlohmann::json::array({Pack("en", {SeasonOf("s1", {
                                                                          Episode("en_s1_e1.mp4", 300),  // missing
                                                                          Episode("en_s1_e2.mp4", 200),  // cached, good
                                                                          Episode("en_s1_e3.mp4", 250),  // cached, broken
                                                                          Episode("en_s1_e4.mp4", 100),  // not on the server
                                                                          Episode("en_s1_e5.mp4", 100),  // served at another length
                                                                      })})}),
                   video_testing::PromoList({promo}));
    const std::string base = "/wendle/cgi-bin/preview/256x256/";
    w.server.WriteFile(base + "en_s1_e1.jpg", std::string(300, '1'));
    // Same length as the cached copy but different content, so a needless download would show up
    // in the file afterwards.
    w.server.WriteFile(base + "en_s1_e2.jpg", std::string(200, 'S'));
    w.server.WriteFile(base + "en_s1_e3.jpg", std::string(250, '3'));
    // 120 bytes where the catalogue says 100, so the download succeeds and the length check must
    // reject it.
    w.server.WriteFile(base + "en_s1_e5.jpg", std::string(120, '5'));
    w.server.WriteFile("/wendle/CrossPromo/preview/256x256/app_a.jpg", std::string(150, 'a'));
    w.Start();
    // Written after Start, because the path comes from the project's video manager.
    video_testing::WriteFile(LargeFile(w, "en_s1_e2.mp4"), std::string(200, 'c'));
    video_testing::WriteFile(LargeFile(w, "en_s1_e3.mp4"), "broken");
    auto& previews = Manager(w);

    w.internet.online = false;
    // Asked for while offline: attempts at about 0, 5 and 10 s fall within the 11 s run, which
    // gives three log lines and no request.
    previews.LoadImages();
    w.RunFor(11);
    EXPECT_EQ(w.LogCount("Нет интернета, пробую снова через 5 секунд"), 3u);
    EXPECT_TRUE(w.ServerRequests().empty());

    w.internet.online = true;
    // Nobody calls LoadImages again: the waiting pass has to notice the network by itself at its
    // next attempt.
    ASSERT_TRUE(w.RunUntil([&previews] { return previews.IsPassFinished(); }));
    // The order is checked too: promotions come first, then the episodes in catalogue order.
    // Episode 2 is absent because its cached file already has the right length.
    EXPECT_THAT(w.ServerRequests(), ElementsAre("/wendle/CrossPromo/preview/256x256/app_a.jpg", base + "en_s1_e1.jpg", base + "en_s1_e3.jpg",
                                                base + "en_s1_e4.jpg", base + "en_s1_e5.jpg"));
    EXPECT_EQ(w.world.http.SentRequests().front().options.timeoutSeconds, PreviewDownloadManager::ImageDownloadTimeout);
    EXPECT_EQ(video_testing::ReadFile(LargeFile(w, "en_s1_e1.mp4")), std::string(300, '1'));
    EXPECT_EQ(video_testing::ReadFile(LargeFile(w, "en_s1_e2.mp4")), std::string(200, 'c'));  // never fetched again
    EXPECT_EQ(video_testing::ReadFile(LargeFile(w, "en_s1_e3.mp4")), std::string(250, '3'));
    EXPECT_FALSE(fs::exists(LargeFile(w, "en_s1_e4.mp4")));
    // Removed after the download, since no file of the wrong length may stay in the cache.
    EXPECT_FALSE(fs::exists(LargeFile(w, "en_s1_e5.mp4")));
    // A promotion's local file has no extension, although its address on the server ends in .jpg.
    EXPECT_EQ(fs::file_size(w.Data() / "CrossPromo/256x256/app_a"), 150u);
    // The episode that the server lacks adds no line, as there was no file to delete.
    EXPECT_EQ(w.LogCount("Предупреждение! Удалён битый файл:"), 2u);  // the broken cache and the wrong download
    EXPECT_EQ(w.LogCount("Загрузка HD превьюшек пошла"), 1u);
    EXPECT_EQ(w.LogCount("Загрузка HD-превьюшек завершена: 00:00:"), 1u);

    // Every later entry to the menu asks again; the run's pass is over, so nothing is fetched.
    previews.LoadImages();
    w.RunFor(1);
    EXPECT_EQ(w.ServerRequests().size(), 5u);
}

// The quality follows the screen width, 256x256 at 1280 and 512x512 at 1920, and it must appear
// alike in the local path and the address.
TEST(LargePreviews, PathsAndAddressesFollowTheQuality) {
    struct Row {
        int screenWidth;
        const char* quality;
    };
    for (const Row& row : {Row{1280, "256x256"}, Row{1920, "512x512"}}) {
        SCOPED_TRACE(row.quality);
        // Only names are compared here, so no request has to be answered.
        PreviewTestWorld w(PreviewTestWorld::Http::Held);
        w.SetCatalogue(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("en_s1_e1.mp4", 1)})})}),
                       video_testing::PromoList({video_testing::PromoEntry("app_a")}));
        w.Start(row.screenWidth);
        auto& previews = Manager(w);
        const std::string q = row.quality;
        const std::string server = w.server.Url("/wendle");
        const auto data = w.Data().string();

        // For an episode the id's extension is replaced by .jpg, both on disk and on the server.
        EXPECT_EQ(previews.GenerateHddPreviewPath("en_s1_e1.mp4"), data + "/preview/" + q + "/en_s1_e1.jpg");
        EXPECT_EQ(previews.GenerateServerPreviewUrl("en_s1_e1.mp4"), server + "/cgi-bin/preview/" + q + "/en_s1_e1.jpg");
        // Given only an id, the manager recognises a promotion and uses the CrossPromo folders.
        EXPECT_EQ(previews.GenerateHddPreviewPath("app_a"), data + "/CrossPromo/" + q + "/app_a");
        EXPECT_EQ(previews.GenerateServerPreviewUrl("app_a"), server + "/CrossPromo/preview/" + q + "/app_a.jpg");
        // The episode forms never look for a promotion.
        const auto promo = w.Manager().FindSeries("app_a");
        // Stops the test before the dereferences below if the promotion wasn't loaded.
        ASSERT_TRUE(promo);
        EXPECT_EQ(previews.GenerateHddPreviewPath(*promo), data + "/preview/" + q + "/app_a.jpg");
        EXPECT_EQ(previews.GenerateServerPreviewUrl(*promo), server + "/cgi-bin/preview/" + q + "/app_a.jpg");
        // An id that steps to a parent folder gets no path at all.
        EXPECT_FALSE(previews.GenerateHddPreviewPath("../x.mp4"));
    }
    EXPECT_EQ(PreviewDownloadManager::CleverCombine({"a", "b", "c.jpg"}), "a/b/c.jpg");
}

TEST(LargePreviews, TheStepCompletesAtOnceAndAFileIsKeptOnlyAtItsExpectedLength) {
    PreviewTestWorld w(PreviewTestWorld::Http::Held);
    w.SetCatalogue(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("en_s1_e1.mp4", 5)})})}));
    w.Start();
    // Made from the scene's container as a start step would be, and separate from any instance
    // that Manager would return.
    auto& step = w.world.project.world.ActiveScene()->GetContainer().InstantiateComponentOnNewGameObject<PreviewDownloadManager>();
    int completions = 0;
    auto token = step.OnComplete.Subscribe([&completions] { ++completions; });
    step.Execute();
    // Checked before any frame runs, so completion has to happen inside Execute itself.
    EXPECT_EQ(completions, 1);
    // Gives a download that was put off to a later frame the time to appear; none may.
    w.RunFor(1);
    EXPECT_TRUE(w.held.sent.empty());
    EXPECT_FALSE(step.ImagesLoading());

    const auto file = (w.Data() / "check.jpg").string();
    struct Row {
        std::optional<std::string> content;
        bool passes;
        bool kept;
    };
    // For an expected length of 5, only five bytes pass. One byte less or more fails and deletes
    // the file, and a missing file simply fails.
    for (const Row& row : {Row{std::nullopt, false, false}, Row{"12345", true, true}, Row{"1234", false, false}, Row{"123456", false, false}}) {
        SCOPED_TRACE(row.content.value_or("(none)"));
        // Clears what the previous row left, since a file that passes is kept.
        fs::remove(file);
        if (row.content) video_testing::WriteFile(file, *row.content);
        EXPECT_EQ(step.VerifyDownloadedImage(file, 5), row.passes);
        EXPECT_EQ(fs::exists(file), row.kept);
    }
    // Two lines for the lengths 4 and 6. Each ends with the path and the expected length, and the
    // missing file logs nothing.
    EXPECT_EQ(w.LogCount("Предупреждение! Удалён битый файл:" + file + " 5"), 2u);
}

// 3723.25 s is 1 × 3600 + 2 × 60 + 3.25, hence 01:02:03.2500000. The fraction has seven digits,
// every field is padded with zeros, and a negative time reads as zero.
TEST(LargePreviews, ElapsedTimeReadsAsHoursMinutesAndSeconds) {
    EXPECT_EQ(PreviewDownloadManager::FormatElapsed(0), "00:00:00.0000000");
    EXPECT_EQ(PreviewDownloadManager::FormatElapsed(3723.25), "01:02:03.2500000");
    EXPECT_EQ(PreviewDownloadManager::FormatElapsed(59.5), "00:00:59.5000000");
    EXPECT_EQ(PreviewDownloadManager::FormatElapsed(-1), "00:00:00.0000000");
}

}  // namespace
