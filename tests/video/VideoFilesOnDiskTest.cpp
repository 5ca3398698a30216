// Which episode files are on disk, read a folder at a time, against the queue's own look-up one by one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "video/CatalogueJsonBuilders.h"
#include "video/DownloadManager.h"
#include "video/LoadConfig.h"
#include "video/LoadPromoConfig.h"
#include "video/SeriesFormDownloads.h"
#include "video/VideoFilesOnDisk.h"
#include "video/VideoTestProject.h"

namespace {

namespace fs = std::filesystem;

// Cases one byte below and above this size show that only an exact length counts as complete.
constexpr std::uint64_t kSize = 480;  // LowQualityVideoSize of the builders' episodes

// Puts each case's file in place, then asks VideoFilesOnDisk, the queue and the manager about the
// same episodes, so a folder-wide answer that differs from the one-by-one answer fails with the
// episode's id.
TEST(VideoFilesOnDisk, TellsMissingPartialCompleteAndStrayFilesApartAsTheQueueDoes) {
    video_testing::VideoTestProject p;
    p.WriteData("config.json", nlohmann::json::array({video_testing::SimplePack("en", 3, 3)}).dump());
    p.WriteData("CrossPromoConfig.json", "{}");
    p.Start();
    ASSERT_EQ(p.RunStep<video::LoadPromoConfig>(), 1);
    ASSERT_EQ(p.RunStep<video::LoadConfig>(), 1);
    auto* queue = p.project.Project().TryResolve<video::DownloadManager>();
    // The queue comes from the container when it is bound there; otherwise one is made here, so
    // the comparison below has a queue either way.
    if (!queue) queue = &p.MakeStep<video::DownloadManager>();

    struct Case {
        std::string id;
        // A folder bearing the episode's file name must count as no file, while a file of 0 bytes
        // exists but is not complete.
        enum { None, Bytes, Folder } kind;
        std::uint64_t length;
        bool exists, complete;
    };
    // A season with no file at all, asked about first and again after the others.
    const Case cases[] = {
        {"en_s3_e1.mp4", Case::None, 0, false, false},
        {"en_s3_e2.mp4", Case::None, 0, false, false},
        {"en_s1_e1.mp4", Case::None, 0, false, false},
        {"en_s1_e2.mp4", Case::Bytes, kSize - 1, true, false},
        {"en_s1_e3.mp4", Case::Bytes, kSize, true, true},
        {"en_s2_e1.mp4", Case::Bytes, kSize + 1, true, false},
        {"en_s2_e2.mp4", Case::Folder, 0, false, false},
        {"en_s2_e3.mp4", Case::Bytes, 0, true, false},
        {"en_s3_e3.mp4", Case::None, 0, false, false},
    };
    for (const auto& c : cases) {
        auto series = p.Manager().FindSeries(c.id);
        ASSERT_TRUE(series) << c.id;
        // The path comes from the manager, so the test does not repeat the folder layout. The
        // assertion above stops the test before an empty look-up is dereferenced.
        const fs::path path = p.Manager().GenerateHddPath(*series).value();
        if (c.kind == Case::Bytes) video_testing::WriteFile(path, std::string(c.length, 'v'));
        if (c.kind == Case::Folder) fs::create_directories(path);
    }
    // Made after the files are written, so a listing it keeps cannot predate them.
    video::VideoFilesOnDisk files(p.Manager());
    auto* downloads = p.project.Project().TryResolve<video::ISeriesDownloads>();
    auto pass = downloads ? downloads->CompleteFilesPass() : nullptr;
    for (const auto& c : cases) {
        auto series = p.Manager().FindSeries(c.id);
        EXPECT_EQ(files.Exists(*series), c.exists) << c.id;
        EXPECT_EQ(files.IsComplete(*series), c.complete) << c.id;
        EXPECT_EQ(files.IsComplete(*series), queue->VerificationVideo(*series) == 0) << c.id;
        EXPECT_EQ(files.Exists(*series), p.Manager().ExistInHdd(*series)) << c.id;
        // Checked only when the downloads service is bound and gives a pass; one pass answers for
        // all the cases.
        if (pass) EXPECT_EQ(pass(*series), c.complete) << c.id;
    }
}

}  // namespace
