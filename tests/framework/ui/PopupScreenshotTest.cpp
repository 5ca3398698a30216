// Every popup drawn headless over a menu-like backdrop, in English and in Arabic, against reference pictures
// in tests/data/popups. POPUP_UPDATE_REFERENCE=1 rewrites the references from this run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/PopupShippedWorld.h"
#include "platform/Screenshot.h"
#include "platform/Texture.h"

namespace {

using framework::PopupId;
using popup_testing::ShippedPopupWorld;

// Each id picks the popup to show and, through its enum name, the reference file. A popup that is
// not listed here is not compared.
const PopupId kAllPopups[] = {
    PopupId::PopupNoInternet, PopupId::PopupDeleteAll,       PopupId::PopupDeleteDownloading, PopupId::PopupRate,
    PopupId::PopupPush,       PopupId::PopupAbortDownloadingSeries, PopupId::PopupDeleteSeries, PopupId::PopupDownloadError,
    PopupId::PopupBase,       PopupId::PopupPushN,           PopupId::PopupNewGame,           PopupId::PopupNewSeries,
    PopupId::PopupOnNotifications, PopupId::PopupParentControlAge, PopupId::PopupNotReadyGame, PopupId::PopupExit,
};

// Draws the whole list in one world per language, so each popup must be gone before the next is
// shown. A failed ASSERT leaves this function and skips the remaining popups, while a failed
// EXPECT lets the loop go on and report the others too.
void CheckLanguage(const std::string& language) {
    ShippedPopupWorld pictures(language, true);
    ASSERT_TRUE(pictures.window) << pictures.error;
    ASSERT_TRUE(pictures.fonts.Ready());
    const char* update = std::getenv("POPUP_UPDATE_REFERENCE");
    const bool rewrite = update && std::string(update) == "1";
    const auto folder = std::filesystem::path(APP_TEST_DATA) / "popups";
    for (PopupId id : kAllPopups) {
        // For PopupRate in English the name is "PopupRate.en" and the reference is
        // "PopupRate.en.png"; the trace adds the name to each failure.
        const std::string name = platform::EnumToString(id) + "." + language;
        SCOPED_TRACE(name);
        auto frame = pictures.Picture(id);
        ASSERT_TRUE(frame);
        const auto reference = folder / (name + ".png");
        if (rewrite) {
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(frame->SavePng(reference));
            continue;
        }
        auto expected = platform::Texture::Load(reference);
        ASSERT_TRUE(expected) << "no reference picture at " << reference << " (run with POPUP_UPDATE_REFERENCE=1)";
        const auto diff = platform::Screenshot::Compare(*frame, *expected, 24);
        // The same limits as in the checks below, so the actual and difference pictures are
        // written for a failing popup; change both places together. On a picture of 1000 x 1000
        // pixels, 0.004 allows 4000 differing ones.
        if (diff.meanAbsoluteDifference > 1.0 || diff.differingPixelFraction > 0.004) {
            (void)frame->SavePng("popup_" + name + "_actual.png");
            if (auto image = platform::Screenshot::DifferenceImage(*frame, *expected)) (void)image->SavePng("popup_" + name + "_difference.png");
        }
        EXPECT_TRUE(diff.sameSize);
        EXPECT_LE(diff.meanAbsoluteDifference, 1.0);
        EXPECT_LE(diff.differingPixelFraction, 0.004);
    }
    // A rewriting run compares nothing, so it ends as skipped and not as passed.
    if (rewrite) GTEST_SKIP() << "references rewritten in " << folder;
}

TEST(PopupScreenshotTest, EveryPopupInEnglishMatchesItsReference) { CheckLanguage("en"); }
TEST(PopupScreenshotTest, EveryPopupInArabicMatchesItsReference) { CheckLanguage("ar"); }

}  // namespace
