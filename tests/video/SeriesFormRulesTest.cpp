// The card's and the strip's decisions, case by case: load status, picture steps, the play rule, the bar's
// share, the scroll target, the focus range and the store link.
#include <gtest/gtest.h>

#include <string>

#include "video/CrossPromoData.h"
#include "video/CrossPromoTransition.h"
#include "video/PlayVideo.h"
#include "video/SeriesController.h"
#include "video/SeriesForm.h"

namespace {

using video::CardLoadFacts;
using video::CardLoadStatus;
using video::PreviewState;

enum class File { None, Partial, Complete };

TEST(SeriesFormRules, LoadStatusForEveryFileQueueAndListCase) {
    struct Row {
        File file;
        bool queued;
        bool downloadList;
        CardLoadStatus want;
    };
    // deletePartial, load, delete, watch, progress
    const Row rows[] = {
        {File::None, false, false, {false, true, false, false, false}},
        {File::None, false, true, {false, true, false, false, false}},
        {File::None, true, false, {false, false, false, false, true}},
        {File::None, true, true, {false, false, false, false, true}},
        // A partial file left behind by a lost download is removed and the card offers the download again.
        {File::Partial, false, false, {true, true, false, false, false}},
        {File::Partial, false, true, {true, true, false, false, false}},
        // A partial file of the running download is the download itself.
        {File::Partial, true, false, {false, false, false, false, true}},
        {File::Partial, true, true, {false, false, false, false, true}},
        {File::Complete, false, false, {false, false, false, true, false}},
        {File::Complete, false, true, {false, false, true, false, false}},
        {File::Complete, true, false, {false, false, false, false, true}},
        {File::Complete, true, true, {false, false, false, false, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "file " << static_cast<int>(row.file) << " queued " << row.queued << " downloads "
                                          << row.downloadList);
        CardLoadFacts facts{row.file != File::None, row.file == File::Complete, row.queued, row.downloadList, false};
        EXPECT_EQ(video::DecideLoadStatus(facts), row.want);
    }
}

TEST(SeriesFormRules, CrossPromotionCardNeverOffersADownload) {
    for (bool downloads : {false, true}) {
        const auto status = video::DecideLoadStatus({false, false, false, downloads, true});
        EXPECT_EQ(status, (CardLoadStatus{false, false, false, false, false}));
    }
}

TEST(SeriesFormRules, PictureStepsReachHdInFocusAndLowOutOfFocus) {
    using P = PreviewState;
    struct Row {
        P current;
        bool inFocus, hdComplete, hdLoads, hasLow;
        P next;
        bool loadHd, again;
    };
    const Row rows[] = {
        // In focus: the large picture once its file is complete, else the small one, polling on.
        {P::Default, true, false, false, false, P::Default, false, true},
        {P::Default, true, false, false, true, P::Low, false, true},
        {P::Default, true, true, true, false, P::HD, true, false},
        {P::Low, true, true, true, true, P::HD, true, false},
        {P::Low, true, false, false, true, P::Low, false, true},
        // A file that does not read as a picture leaves what was shown and tries again.
        {P::Low, true, true, false, true, P::Low, true, true},
        {P::Default, true, true, false, false, P::Default, true, true},
        {P::HD, true, true, true, true, P::HD, false, false},
        // Out of focus: the large picture goes for the small one, else the default; without a small one yet
        // the card keeps asking (until it leaves every camera's view).
        {P::HD, false, true, true, true, P::Low, false, false},
        {P::HD, false, true, true, false, P::Default, false, true},
        {P::Default, false, false, false, true, P::Low, false, false},
        {P::Default, false, false, false, false, P::Default, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(row.current) << " focus " << row.inFocus << " hd " << row.hdComplete
                                          << row.hdLoads << " low " << row.hasLow);
        const auto step = video::DecidePicture({row.current, row.inFocus, row.hdComplete, row.hdLoads, row.hasLow});
        EXPECT_EQ(step.next, row.next);
        EXPECT_EQ(step.loadHd, row.loadHd);
        EXPECT_EQ(step.again, row.again);
    }
}

TEST(SeriesFormRules, PlayVideoOnlineOrWithAFileElseNoInternet) {
    using O = video::PlayVideoOutcome;
    struct Row {
        bool promo, online, file;
        O want;
    };
    const Row rows[] = {
        {false, true, false, O::Play},  {false, true, true, O::Play},       {false, false, true, O::Play},
        {false, false, false, O::NoInternet}, {true, true, false, O::StoreTransition}, {true, false, false, O::StoreTransition},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.promo << row.online << row.file);
        EXPECT_EQ(video::DecidePlayVideo(row.promo, row.online, row.file), row.want);
    }
}

TEST(SeriesFormRules, DownloadShareIsKilobytesOverKilobytesAndNeverDividesByZero) {
    EXPECT_FLOAT_EQ(video::DownloadFraction(0, 480'000), 0.0f);
    EXPECT_FLOAT_EQ(video::DownloadFraction(240'000, 480'000), 0.5f);
    EXPECT_FLOAT_EQ(video::DownloadFraction(480'000, 480'000), 1.0f);
    // Expected sizes under 500 bytes round to 0 kB.
    EXPECT_FLOAT_EQ(video::DownloadFraction(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(video::DownloadFraction(300, 499), 0.0f);
    // A file longer than expected shows a full bar, not more.
    EXPECT_FLOAT_EQ(video::DownloadFraction(900'000, 480'000), 1.0f);
}

TEST(SeriesStripRules, ScrollTargetStaysInRangeAndIsZeroWhenTheListFits) {
    using video::SeriesController;
    struct Row {
        int index, count;
        float width, want;
    };
    const Row rows[] = {
        {0, 20, 20.48f, 0.0f},
        {10, 20, 20.48f, 10.0f / (20 - 20.48f / 7)},
        {19, 20, 20.48f, 1.0f},  // clamped
        // Three cards on a 20.48-unit screen: n * 7 = 21 > w, so the last card still scrolls in.
        {2, 3, 20.48f, 1.0f},
        // The list fits the screen: no scrolling, no division by zero, no negative value.
        {1, 2, 20.48f, 0.0f},
        {2, 3, 21.0f, 0.0f},
        {0, 0, 20.48f, 0.0f},
        {-1, 5, 20.48f, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.index << " of " << row.count << " on " << row.width);
        const float got = SeriesController::ScrollTarget(row.index, row.count, row.width);
        EXPECT_NEAR(got, row.want, 1e-5);
        EXPECT_GE(got, 0.0f);
        EXPECT_LE(got, 1.0f);
    }
}

TEST(SeriesStripRules, FocusCoversFiveCardsEachSideOfTheScrollPosition) {
    using video::SeriesController;
    struct Row {
        int count;
        float position;
        int first, last;
    };
    const Row rows[] = {
        {20, 0.5f, 5, 15}, {20, 0.0f, 0, 5}, {20, 1.0f, 15, 19},
        {3, 0.5f, 0, 2},
        // 2.5 goes to the even neighbour.
        {5, 0.5f, 0, 4}, {25, 0.5f, 7, 17},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.count << " at " << row.position);
        const auto range = SeriesController::FocusRangeFor(row.count, row.position, 5);
        EXPECT_EQ(range.first, row.first);
        EXPECT_EQ(range.last, row.last);
    }
    EXPECT_GT(SeriesController::FocusRangeFor(0, 0.5f, 5).first, SeriesController::FocusRangeFor(0, 0.5f, 5).last);
}

TEST(SeriesFormRules, StoreLinkIsOpenedOnlyForAPlainPackageId) {
    struct Row {
        std::string link;
        bool plain;
    };
    const Row rows[] = {
        {"com.example.app", true},
        {"com.example.app_2", true},
        {"App", true},
        {"", false},
        {"com..app", false},
        {".com.app", false},
        {"com.app.", false},
        {"com.2app", false},
        {"com.app&referrer=x", false},
        {"com.app; rm -rf ~", false},
        {"https://evil.example/x", false},
        {"com.app\n", false},
        {std::string(256, 'a'), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link);
        EXPECT_EQ(video::CrossPromoTransition::IsPlainPackageId(row.link), row.plain);
        video::CrossPromoGame game;
        game.LinkGooglePlay = row.link;
        const auto url = video::CrossPromoTransition::StoreUrl(game);
        EXPECT_EQ(url.has_value(), row.plain);
        if (url) {
            EXPECT_EQ(*url, "market://details?id=" + row.link);
        }
    }
}

}  // namespace
