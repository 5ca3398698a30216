// The back-fill rotation over the maker's apps and the show limits of featured units and icons: turns,
// counters in the preference store, cooldowns across time zones, limits and the reset for another app.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/SerializedPrefs.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/WallClock.h"
#include "pymo/PymoRecords.h"
#include "pymo/crosspromo/AdsShowingCounters.h"
#include "pymo/crosspromo/BackFillWaterafall.h"

namespace {

using namespace std::chrono;
using pymo::AdType;
using pymo::BackFillLocalizationData;
using pymo::crosspromo::AdsShowingCounters;
using pymo::crosspromo::AdsShowingCounterValues;
using pymo::crosspromo::BackFillWaterafall;
using Names = std::vector<std::string>;

// Checks two kinds of persistent counters over an in-memory preference store: whose turn it is in
// the back-fill rotation, and whether a promoted unit may be shown again. Both keep their state in
// the store, so building a second object over the same store plays the part of an app restart. The
// rotation tests compare the sequence of names given out, while the limit tests move a manual
// clock around the cooldown and also read or replace the stored text itself.
constexpr const char* kOwn = "org.own.app";

struct RotationRow {
    const char* name;
    std::string mainApp;
    Names otherApps;
    Names expected;  // the first turns from fresh counters
};

class Rotation : public testing::TestWithParam<RotationRow> {};

TEST_P(Rotation, GivesTheAppsInTurn) {
    const auto& row = GetParam();
    platform::MemoryPreferenceStore store;
    BackFillWaterafall waterfall(store, kOwn, BackFillLocalizationData{"en", row.mainApp, row.otherApps}, AdType::Interstitial);
    Names turns;
    // The length of the expected list decides how many turns are taken, so a row needs enough of
    // them to show the wrap-around.
    for (std::size_t i = 0; i < row.expected.size(); ++i) turns.push_back(waterfall.GetNextApp());
    EXPECT_EQ(turns, row.expected);
}

// The main app and the others take turns, and the others advance by one on each of their turns:
// with X, Y and Z the eighth turn is X again. An own app in third place cuts the list to X and Y,
// so X returns on the sixth turn. An own app in first place leaves no others before it, and the
// main app takes every turn. An own app that is the main app gives the first other each time.
INSTANTIATE_TEST_SUITE_P(
    BackFill, Rotation,
    testing::Values(RotationRow{"OwnAppUnlisted", "M", {"X", "Y", "Z"}, {"M", "X", "M", "Y", "M", "Z", "M", "X"}},
                    // Only the apps listed before the running one take part.
                    RotationRow{"OwnAppListedThird", "M", {"X", "Y", kOwn, "Z"}, {"M", "X", "M", "Y", "M", "X"}},
                    RotationRow{"OwnAppIsTheMainApp", kOwn, {"X", "Y"}, {"X", "X", "X"}},
                    RotationRow{"OwnAppIsTheFirstOther", "M", {kOwn, "Y"}, {"M", "M", "M"}},
                    RotationRow{"NoOtherApps", "M", {}, {"M", "", "M", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackFillRotation, TurnsArePerFormatAndSurviveANewWaterfallAndAnOtherLanguage) {
    platform::MemoryPreferenceStore store;
    const BackFillLocalizationData en{"en", "M", {"X", "Y"}};
    {
        BackFillWaterafall first(store, kOwn, en, AdType::Banner);
        EXPECT_EQ(first.GetNextApp(), "M");
        EXPECT_EQ(first.GetNextApp(), "X");
    }
    // After M and X the main count is 1 and the other count is 0, the position of X. The fallback
    // of -9 would show up if a key had not been written.
    EXPECT_EQ(store.GetInt("CROSSPROMO_MAIN_BANNER", -9), 1);
    EXPECT_EQ(store.GetInt("CROSSPROMO_OTHER_BANNER", -9), 0);
    // The language is not part of the key, so the Russian waterfall carries on where the English
    // one stopped: M, then Y instead of X.
    BackFillWaterafall again(store, kOwn, BackFillLocalizationData{"ru", "M", {"X", "Y"}}, AdType::Banner);
    EXPECT_EQ(again.GetNextApp(), "M");
    EXPECT_EQ(again.GetNextApp(), "Y");
    // Another format starts from its own counters.
    BackFillWaterafall rewarded(store, kOwn, en, AdType::Rewarded);
    EXPECT_EQ(rewarded.GetNextApp(), "M");
    EXPECT_EQ(rewarded.GetNextApp(), "X");
}

TEST(BackFillRotation, AStoredCountOutOfRangeStartsTheTurnsAgain) {
    platform::MemoryPreferenceStore store;
    // The main count is the largest 32-bit int, which cannot be increased without overflow, and 40
    // lies far beyond a list of two apps. Both must lead back to the first turns, M and X.
    store.SetInt("CROSSPROMO_MAIN_BANNER", 2147483647);
    store.SetInt("CROSSPROMO_OTHER_BANNER", 40);
    BackFillWaterafall waterfall(store, kOwn, BackFillLocalizationData{"en", "M", {"X", "Y"}}, AdType::Banner);
    EXPECT_EQ(waterfall.GetNextApp(), "M");
    EXPECT_EQ(waterfall.GetNextApp(), "X");
}

// ----- show limits -----

std::shared_ptr<const pymo::AdTypeSettingsData> Settings(int cooldownMinutes, int limitShow, int clickDisable) {
    auto settings = std::make_shared<pymo::AdTypeSettingsData>();
    settings->CooldownTimer = cooldownMinutes;
    settings->LimitShow = limitShow;
    settings->ClickDisable = clickDisable;
    // The ad type becomes part of the storage key, which is why the keys below contain BANNER.
    settings->AdType = AdType::Banner;
    return settings;
}

class ShowLimits : public testing::Test {
protected:
    // Each call builds a new object from what the store holds at that moment, so calling it again
    // with the same arguments stands for a restart.
    AdsShowingCounters Counters(const std::string& bundleId, const std::string& language = "en") {
        return AdsShowingCounters(store, clock, bundleId, language, "FEATURED", settings);
    }

    platform::MemoryPreferenceStore store;
    platform::ManualWallClock clock;
    // Thirty minutes of cooldown, at most three shows, and an end to the shows after one click.
    std::shared_ptr<const pymo::AdTypeSettingsData> settings = Settings(30, 3, 1);
};

TEST_F(ShowLimits, ACooldownFollowsEveryShowAndTheShowLimitEndsTheShows) {
    auto counters = Counters("A");
    EXPECT_EQ(counters.Key(), "CROSSPROMO_FEATURED_BANNER_en_COUNTERS");
    EXPECT_TRUE(counters.IsAvailable()) << "a fresh value was never shown";
    // The cooldown ends exactly at 30 minutes: one second earlier the unit is still refused. After
    // the third show the limit of three holds even though the cooldown is over.
    for (int show = 1; show <= 3; ++show) {
        counters.Show();
        EXPECT_FALSE(counters.IsAvailable()) << show;
        clock.Advance(minutes(29) + seconds(59));
        EXPECT_FALSE(counters.IsAvailable()) << show;
        clock.Advance(seconds(1));
        EXPECT_EQ(counters.IsAvailable(), show < 3) << show;
    }
    // A year later the answer is the same, so the show limit does not wear off with time.
    clock.Advance(hours(24 * 365));
    EXPECT_FALSE(counters.IsAvailable());
}

TEST_F(ShowLimits, OneClickEndsTheShowsAndTheCountsSurviveARestart) {
    {
        auto counters = Counters("A");
        counters.Show();
        counters.Click();
    }
    // An hour is well past the cooldown and one show is below the limit of three, so the click
    // alone causes the refusal.
    clock.Advance(hours(1));
    const auto restarted = Counters("A");
    EXPECT_EQ(restarted.Values().ShowCounter, 1);
    EXPECT_EQ(restarted.Values().ClickCounter, 1);
    EXPECT_FALSE(restarted.IsAvailable());
}

TEST_F(ShowLimits, AnotherPromotedAppStartsFromZeroAndEachLanguageKeepsItsOwnCounts) {
    {
        auto counters = Counters("A");
        for (int i = 0; i < 3; ++i) counters.Show();
    }
    // The key holds the language but not the promoted app. B therefore finds A's record under its
    // own key, sees another bundle id and starts over in its place.
    auto other = Counters("B");
    EXPECT_EQ(other.Values().ShowCounter, 0);
    EXPECT_TRUE(other.IsAvailable());
    EXPECT_EQ(AdsShowingCounterValues::FromJson(store.GetString("CROSSPROMO_FEATURED_BANNER_en_COUNTERS", ""))->BundleId, "B")
        << "the fresh value is stored at once";
    // German has a key of its own, so its show leaves the English count at zero.
    auto german = Counters("B", "de");
    german.Show();
    EXPECT_EQ(Counters("B", "de").Values().ShowCounter, 1);
    EXPECT_EQ(Counters("B", "en").Values().ShowCounter, 0);
}

TEST_F(ShowLimits, TheLastShowIsStoredInUtcAndAStoredLocalTimeReadsAsTheSameInstant) {
    auto counters = Counters("A");
    counters.Show();
    const auto stored = store.GetString("CROSSPROMO_FEATURED_BANNER_en_COUNTERS", "");
    EXPECT_NE(stored.find("+00:00\""), std::string::npos) << stored;
    // Position 1 is right after the opening brace, so this fixes the order of the fields and the
    // absence of spaces between them.
    EXPECT_EQ(stored.find("\"BundleId\":\"A\",\"ClickCounter\":0,\"ShowCounter\":1,\"LastShowTime\":"), 1u) << stored;

    // The same instant written with a local offset: the cooldown is measured from it, not from the wall time.
    const auto shown = floor<seconds>(clock.Now());
    AdsShowingCounterValues local("A");
    local.ShowCounter = 1;
    local.LastShowTime = shown;
    std::string text = local.ToJson();
    const auto utc = AdsShowingCounterValues::FormatTime(shown);
    const auto at = text.find(utc);
    ASSERT_NE(at, std::string::npos);
    // Noon in UTC, for example, becomes 15:00 with an offset of +03:00. If the offset were dropped
    // on reading, the show would seem to lie three hours ahead and the unit would still be refused
    // after 30 minutes.
    const auto inMoscow = framework::SerializedPrefsTime::FormatSeconds(shown, hours(3));
    text.replace(at, utc.size(), inMoscow);
    store.SetString("CROSSPROMO_FEATURED_BANNER_en_COUNTERS", text);
    clock.Advance(minutes(29));
    EXPECT_FALSE(Counters("A").IsAvailable()) << inMoscow;
    clock.Advance(minutes(1));
    EXPECT_TRUE(Counters("A").IsAvailable());
}

TEST_F(ShowLimits, TimesReadInEveryFormTheWriterMayUse) {
    struct Row {
        const char* text;
        bool valid;
    };
    const sys_seconds noon = sys_days{year{2026} / 3 / 1} + hours(12);
    // A time without an offset is read as UTC, and 15:00 at +03:00 is noon once the offset is
    // taken off and the fraction dropped. A dot with no digits after it makes the text invalid.
    for (const Row& row : {Row{"2026-03-01T12:00:00+00:00", true}, Row{"2026-03-01T12:00:00Z", true}, Row{"2026-03-01T12:00:00", true},
                           Row{"2026-03-01T15:00:00.1234567+03:00", true}, Row{"0001-01-01T00:00:00", true},
                           Row{"2026-03-01T12:00:00.", false}, Row{"yesterday", false}}) {
        const auto parsed = AdsShowingCounterValues::ParseTime(row.text);
        // The smallest date is valid but is not noon, so it is compared with the never-shown value
        // separately.
        if (std::string(row.text).starts_with("0001")) {
            ASSERT_TRUE(parsed) << "the smallest date is a time like any other";
            EXPECT_EQ(*parsed, AdsShowingCounterValues::kNeverShown);
            continue;
        }
        ASSERT_EQ(parsed.has_value(), row.valid) << row.text;
        if (row.valid) EXPECT_EQ(*parsed, noon) << row.text;
    }
}

TEST_F(ShowLimits, AStoredTextThatCannotBeReadStartsFromZero) {
    // The last text is proper JSON with an unreadable time. Its count of 3 would reach the limit
    // if it were kept, so a zero count shows that the whole record is discarded.
    for (const char* stored : {"not json", "[1,2]", R"({"BundleId":"A","ShowCounter":3,"LastShowTime":"soon"})"}) {
        store.SetString("CROSSPROMO_FEATURED_BANNER_en_COUNTERS", stored);
        const auto counters = Counters("A");
        EXPECT_EQ(counters.Values().ShowCounter, 0) << stored;
        EXPECT_TRUE(counters.IsAvailable()) << stored;
    }
}

}  // namespace
