// The small-preview step: pictures shipped, cached and downloaded, the first-start wait, menu reloads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "video/PreviewLodDownloadManager.h"
#include "video/PreviewTestWorld.h"
#include "video/VodDirs.h"

namespace {

namespace fs = std::filesystem;
using framework::LevelId;
using testing::ElementsAre;
using video::PreviewLodDownloadManager;
using video_testing::Episode;
using video_testing::Pack;
using video_testing::PictureBytes;
using video_testing::PreviewTestWorld;
using video_testing::SeasonOf;

// Drives the step that fills PreviewsLod with 32x32 pictures, and tells by the colour of a loaded
// picture whether it was shipped, cached or served. The first test uses the real HTTP client
// against a local server; the timing and retry tests use HeldRun, where a request stays open until
// the test calls Finish. A run needs the catalogue set before Start, then a step made by SceneStep
// in the active scene, then Execute and simulated frames. The previous scene given to Enter
// decides whether a menu step works or is skipped.
constexpr platform::Color kShipped = platform::Color::Red();
constexpr platform::Color kCached = platform::Color::Green();
constexpr platform::Color kServed = platform::Color::Blue();

// Works only after Start, because the manager is resolved from the project's container; value()
// throws if no path is generated.
std::string SmallFile(PreviewTestWorld& w, const std::string& id) { return w.Manager().GeneratePreviewPath(id, "32x32").value(); }

// An absent id and a null entry both give nullopt, so a comparison with a colour fails for either.
// One pixel is enough because PictureBytes paints the whole picture in one colour.
std::optional<platform::Color> LoadedColor(PreviewTestWorld& w, const std::string& id) {
    const auto& pictures = w.Config().PreviewsLod;
    auto it = pictures.find(id);
    if (it == pictures.end() || !it->second) return std::nullopt;
    return it->second->PixelAt(0, 0);
}

// The size goes into the entry as the expected length of the download; 0 stands for a shipped
// picture, as it does for the episodes below.
nlohmann::ordered_json Promo(const std::string& id, std::uint64_t preview32) {
    auto entry = video_testing::PromoEntry(id);
    entry["Preview32Size"] = preview32;
    return entry;
}

TEST(PreviewLodStep, FirstStartLoadsShippedAndCachedPicturesThenDownloadsTheMissingOnes) {
    PreviewTestWorld w;
    ASSERT_TRUE(w.server.IsRunning());
    // All three calls write the same picture.png in the scratch folder. That is harmless because
    // each returns the bytes it read back before the next call overwrites the file.
    const auto shipped = PictureBytes(w.scratch.Path(), kShipped);
    const auto cached = PictureBytes(w.scratch.Path(), kCached);
    const auto served = PictureBytes(w.scratch.Path(), kServed);
    const auto n = served.size();
    // The expected size picks the path: 0 means look among the shipped pictures, anything else
    // means the cached file must have exactly that length or be downloaded. The cached entry uses
    // its own length because PNG sizes can differ by colour.
    w.SetCatalogue(nlohmann::json::array({Pack("en", {SeasonOf("s1", {
                                                                          Episode("en_s1_e1.mp4", 0),       // shipped
                                                                          Episode("en_s1_e2.mp4", cached.size()),  // cached, good
                                                                          Episode("en_s1_e3.mp4", n),       // served
                                                                          Episode("en_s1_e4.mp4", n),       // cached, broken; served
                                                                          Episode("en_s1_e5.mp4", 0),       // shipped, but missing
                                                                          Episode("en_s1_e6.mp4", n),       // nowhere
                                                                      })})}),
                   video_testing::PromoList({Promo("app_a", n), Promo("kit", 0)}));
    w.ShipPicture("en_s1_e1", shipped);
    w.ShipPicture("kit", shipped);  // a promotion id has no extension to cut
    // Nothing is written for en_s1_e6, so its requests fail. The served bytes are PNG under a .jpg
    // name, so the colours below also show that loading does not depend on the extension.
    w.server.WriteFile("/wendle/cgi-bin/preview/32x32/en_s1_e3.jpg", served);
    w.server.WriteFile("/wendle/cgi-bin/preview/32x32/en_s1_e4.jpg", served);
    w.server.WriteFile("/wendle/CrossPromo/preview/32x32/app_a.jpg", served);
    // The load steps run inside Start and read the files SetCatalogue wrote. The cached pictures
    // can only be placed afterwards, since SmallFile needs the manager.
    w.Start();
    video_testing::WriteFile(SmallFile(w, "en_s1_e2.mp4"), cached);
    // Six bytes against an expected length of n: the length check rejects the file, which is
    // deleted and then downloaded again.
    video_testing::WriteFile(SmallFile(w, "en_s1_e4.mp4"), "broken");

    auto& step = w.SceneStep<PreviewLodDownloadManager>();
    step.Execute();
    // Nothing may be loaded yet at 0.05 s; by 0.15 s the shipped and cached pictures are in,
    // before the downloads are waited for.
    w.RunFor(0.05);
    EXPECT_TRUE(w.Config().PreviewsLod.empty());
    w.RunFor(0.1);
    EXPECT_EQ(LoadedColor(w, "en_s1_e1.mp4"), kShipped);
    EXPECT_EQ(LoadedColor(w, "kit"), kShipped);
    EXPECT_EQ(LoadedColor(w, "en_s1_e2.mp4"), kCached);
    EXPECT_EQ(w.LogCount("Load default lod:en_s1_e1.mp4"), 1u);
    EXPECT_EQ(w.LogCount("Load lod from Hdd:en_s1_e2.mp4"), 1u);
    EXPECT_EQ(w.LogCount("PreviewDownloadManager: Удалён битый файл" + SmallFile(w, "en_s1_e4.mp4")), 1u);

    ASSERT_TRUE(w.RunUntil([&step] { return step.IsFinished(); }));
    EXPECT_EQ(w.Completions(), 1);
    for (const char* id : {"app_a", "en_s1_e3.mp4", "en_s1_e4.mp4"}) EXPECT_EQ(LoadedColor(w, id), kServed) << id;
    // A size of 0 with no shipped picture ends without a picture, and the request list below shows
    // that the server is not asked for it either.
    EXPECT_FALSE(LoadedColor(w, "en_s1_e5.mp4"));
    EXPECT_FALSE(LoadedColor(w, "en_s1_e6.mp4"));
    // Table order, promotions first in their season; nothing asked for a shipped picture; a missing one
    // asked for twice.
    EXPECT_THAT(w.ServerRequests(),
                ElementsAre("/wendle/CrossPromo/preview/32x32/app_a.jpg", "/wendle/cgi-bin/preview/32x32/en_s1_e3.jpg",
                            "/wendle/cgi-bin/preview/32x32/en_s1_e4.jpg", "/wendle/cgi-bin/preview/32x32/en_s1_e6.jpg",
                            "/wendle/cgi-bin/preview/32x32/en_s1_e6.jpg"));
    // Both errors come from the two attempts at en_s1_e6; the other downloads succeed the first
    // time.
    EXPECT_EQ(w.LogCount("DOWNLOAD 32 PREWIEW ERROR"), 2u);
    // The length is now n instead of 6, so the download took the place of the broken file.
    EXPECT_EQ(fs::file_size(SmallFile(w, "en_s1_e4.mp4")), n);
    EXPECT_FALSE(fs::exists(SmallFile(w, "en_s1_e6.mp4")));
}

// Three served episodes whose requests the test finishes by hand.
struct HeldRun {
    // The picture is made in the body because it needs the scratch folder of w. Nothing is shipped
    // or cached, so all three episodes have to be downloaded unless a test writes their files
    // first. Start leaves the project in "Logo".
    HeldRun() {
        picture = PictureBytes(w.scratch.Path(), kServed);
        w.SetCatalogue(nlohmann::json::array({Pack("en", {SeasonOf("s1", {Episode("en_s1_e1.mp4", picture.size()),
                                                                           Episode("en_s1_e2.mp4", picture.size()),
                                                                           Episode("en_s1_e3.mp4", picture.size())})})}));
        w.Start();
    }
    // The index runs over all requests of the world, including those of earlier steps; at() throws
    // if the request was never sent.
    std::string Target(std::size_t i) const { return w.held.sent.at(i)->options.targetFile.filename().string(); }

    PreviewTestWorld w{PreviewTestWorld::Http::Held};
    std::string picture;
};

TEST(PreviewLodStep, OnTheFirstStartASlowServerHoldsTheStepTenSecondsAndTheMenuLoadsTheRest) {
    HeldRun run;
    auto& w = run.w;
    auto& logoStep = w.SceneStep<PreviewLodDownloadManager>();
    logoStep.Execute();
    w.RunFor(0.5);
    // Downloads go one at a time: with the first still open, no second one is sent however long
    // the step runs.
    ASSERT_EQ(w.held.sent.size(), 1u);
    EXPECT_EQ(w.held.sent[0]->options.timeoutSeconds, video::VodDirs::DownloadLQPreviewTimeOut);

    // Phase 1 ended at 0.1 s; the step completes 10 s later with its download still running.
    w.RunUntil([&w] { return w.Completions() == 1; }, 20);
    // 0.1 s for the local pictures plus the 10 s wait gives 10.1 s; the tolerance leaves room for
    // the frame length.
    EXPECT_NEAR(w.Now(), 10.1, 0.05);
    EXPECT_TRUE(logoStep.TimedOut());

    // Leaving "Logo" stops the step and drops its request.
    w.Enter("MainMenu", LevelId::Logo);
    // The release is checked after some frames have run in the new scene.
    w.RunFor(0.1);
    EXPECT_TRUE(w.held.sent[0]->released);

    auto& menuStep = w.SceneStep<PreviewLodDownloadManager>();
    menuStep.Execute();
    w.RunFor(0.2);
    // Request 0 belonged to the logo step, so the menu step's requests are 1 to 3. On pass i = 1
    // two requests exist in all; finishing number 1 lets number 2 go out within 0.2 s.
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_EQ(w.held.sent.size(), i + 1);
        w.held.Finish(i, run.picture);
        w.RunFor(0.2);
    }
    EXPECT_THAT((std::vector<std::string>{run.Target(1), run.Target(2), run.Target(3)}),
                ElementsAre("en_s1_e1.jpg", "en_s1_e2.jpg", "en_s1_e3.jpg"));
    EXPECT_TRUE(menuStep.IsFinished());
    EXPECT_FALSE(menuStep.TimedOut());
    // Counts the menu step alone, since SceneStep starts a new counter for each step it makes.
    EXPECT_EQ(w.Completions(), 1);
    EXPECT_EQ(w.Config().PreviewsLod.size(), 3u);
}

TEST(PreviewLodStep, PastTheFirstStartWaitTheStepStopsAtTheNextPictureLoaded) {
    HeldRun run;
    auto& w = run.w;
    auto& step = w.SceneStep<PreviewLodDownloadManager>();
    step.Execute();
    // Past the 10.1 s at which the wait ends, with request 0 still open.
    w.RunFor(11);
    ASSERT_TRUE(step.TimedOut());
    w.held.Finish(0, run.picture);
    w.RunFor(1);
    // Without the timeout a second request would follow, as in the menu run above; here the
    // finished picture ends the work.
    EXPECT_EQ(w.held.sent.size(), 1u);
    EXPECT_TRUE(step.IsFinished());
    EXPECT_EQ(w.Completions(), 1);  // once, even though the downloads went on past the wait
    // The late picture is still kept, although the step had already reported completion.
    EXPECT_EQ(w.Config().PreviewsLod.size(), 1u);
}

TEST(PreviewLodStep, APictureIsDownloadedAtMostTwiceThenTheNextIsTried) {
    for (auto outcome : {platform::HttpOutcome::Succeeded, platform::HttpOutcome::HttpError, platform::HttpOutcome::NetworkError}) {
        SCOPED_TRACE(platform::EnumToString(outcome));
        // A new world for each outcome, so request indices start at 0 and no file is left from the
        // pass before.
        HeldRun run;
        auto& w = run.w;
        // Coming from the player makes the step do its work; coming from "MainMenu" itself would
        // skip it.
        w.Enter("MainMenu", LevelId::VideoPlayer);
        auto& step = w.SceneStep<PreviewLodDownloadManager>();
        step.Execute();
        w.RunFor(0.2);
        // A success here brings a file of the wrong length, which is deleted.
        w.held.Finish(0, "wrong length", outcome);
        // No frame runs between Finish and this check, so the second attempt is sent from within
        // the completion call of the first.
        ASSERT_EQ(w.held.sent.size(), 2u);
        EXPECT_EQ(run.Target(1), "en_s1_e1.jpg");
        w.held.Finish(1, "wrong length", outcome);
        w.RunFor(0.2);
        ASSERT_EQ(w.held.sent.size(), 3u);
        EXPECT_EQ(run.Target(2), "en_s1_e2.jpg");
        // For the failed outcomes no file was ever written; for the successful one this shows that
        // the second wrong file was deleted too.
        EXPECT_FALSE(fs::exists(SmallFile(w, "en_s1_e1.mp4")));
        EXPECT_FALSE(w.Config().PreviewsLod.contains("en_s1_e1.mp4"));
    }
}

TEST(PreviewLodStep, AMenuReloadingItselfSkipsTheStepAndAReturnFromThePlayerFindsEverythingLoaded) {
    HeldRun run;
    auto& w = run.w;
    // The files have the catalogue's length, so they pass the check and no step here needs the
    // network.
    for (const char* id : {"en_s1_e1.mp4", "en_s1_e2.mp4", "en_s1_e3.mp4"}) video_testing::WriteFile(SmallFile(w, id), run.picture);

    w.Enter("MainMenu", LevelId::MainMenu);
    auto& reload = w.SceneStep<PreviewLodDownloadManager>();
    reload.Execute();
    // No frame has run since Execute, so a skipped step must complete inside the call, or whatever
    // waits for it would be held up.
    EXPECT_EQ(w.Completions(), 1);
    w.RunFor(1);
    EXPECT_TRUE(w.Config().PreviewsLod.empty());

    w.Enter("MainMenu", LevelId::VideoPlayer);
    auto& first = w.SceneStep<PreviewLodDownloadManager>();
    first.Execute();
    w.RunFor(0.2);
    EXPECT_EQ(w.Completions(), 1);
    EXPECT_EQ(w.Config().PreviewsLod.size(), 3u);
    EXPECT_EQ(w.LogCount("Load lod from Hdd:"), 3u);

    w.Enter("MainMenu", LevelId::VideoPlayer);
    auto& again = w.SceneStep<PreviewLodDownloadManager>();
    again.Execute();
    w.RunFor(0.2);
    EXPECT_EQ(w.Completions(), 1);
    EXPECT_TRUE(again.IsFinished());
    // The log is kept for the whole world, so a count still at 3 means the second visit read no
    // file again.
    EXPECT_EQ(w.LogCount("Load lod from Hdd:"), 3u);
    EXPECT_TRUE(w.held.sent.empty());
}

// Calls the check directly, without Execute, with an expected length of 5 against no file and
// files of 5, 4 and 6 bytes.
TEST(PreviewLodStep, VerificationImageKeepsOnlyAFileOfTheExpectedLength) {
    HeldRun run;
    auto& w = run.w;
    auto& step = w.SceneStep<PreviewLodDownloadManager>();
    const std::string id = "en_s1_e1.mp4";
    const auto file = SmallFile(w, id);
    struct Row {
        std::optional<std::string> content;
        bool passes;
        bool kept;
    };
    for (const Row& row : {Row{std::nullopt, false, false}, Row{"12345", true, true}, Row{"1234", false, false}, Row{"123456", false, false}}) {
        SCOPED_TRACE(row.content.value_or("(none)"));
        // Clears what the row before left, so a row without content really has no file; removing
        // an absent file is no error.
        fs::remove(file);
        if (row.content) video_testing::WriteFile(file, *row.content);
        EXPECT_EQ(step.VerificationImage(id, 5), row.passes);
        EXPECT_EQ(fs::exists(file), row.kept);
    }
    EXPECT_EQ(w.LogCount("FileSize:6"), 1u);
    // Logged for the 4-byte and the 6-byte file only: neither a missing file nor a good one
    // reports the expected length.
    EXPECT_EQ(w.LogCount("ExpectoedSize: 5"), 2u);
}

// "en_s1_e01.mp4" loses its last four characters, while "com.example.app" keeps its dots, so a dot
// alone does not make an extension. Ids shorter than ".mp4", even the empty one, must come through
// whole.
TEST(PreviewLodStep, TheShippedPictureIsTheIdLessItsRealExtension) {
    struct Row {
        const char* id;
        const char* name;
    };
    for (const Row& row : {Row{"en_s1_e01.mp4", "en_s1_e01"}, Row{"puzzle_meadow", "puzzle_meadow"}, Row{"kit", "kit"}, Row{"a", "a"},
                           Row{"", ""}, Row{"com.example.app", "com.example.app"}, Row{".mp4", ""}}) {
        // The path has no extension, although ShipPicture stores the file as name.png.
        EXPECT_EQ(PreviewLodDownloadManager::ShippedPicturePath(row.id), std::string("DefaultResourcesVOD/PreviewLod/") + row.name)
            << row.id;
    }
}

}  // namespace
