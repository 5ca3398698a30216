/*
 * Fixes how typed preferences are laid out in a preference store and how they read back. The
 * objects hold a key and a default but no copy of the value, so tests can write through the object
 * and look in the store, or the other way round. An entry that is missing, of another type or not
 * parsable reads as the default. Times are stored as text with the local offset, which is why one
 * test sets the process time zone through a guard.
 */
#include "framework/SerializedPrefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/MemoryPreferenceStore.h"

namespace {

using namespace std::chrono;
using framework::SerializedPrefsBool;
using framework::SerializedPrefsFloat;
using framework::SerializedPrefsInt;
using framework::SerializedPrefsString;
using framework::SerializedPrefsTime;
using TimePoint = SerializedPrefsTime::TimePoint;

// Sets the process time zone for one test and puts the old one back.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) {
        // The old value is copied because setenv may invalidate the pointer from getenv. If TZ was
        // not set, old_ stays empty.
        if (const char* old = ::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was not set is removed again instead of being set to empty text, which would
    // be a setting of its own. The C library then has to reread the zone through tzset.
    ~TimeZoneGuard() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// Builds the instant from UTC parts, so the process time zone has no influence on it.
TimePoint At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class SerializedPrefsTest : public testing::Test {
protected:
    platform::MemoryPreferenceStore store_;
};

TEST_F(SerializedPrefsTest, BoolIsStoredAsOneOrZero) {
    SerializedPrefsBool sounds(store_, "SoundsEnabled", true);
    EXPECT_TRUE(sounds.Value());
    EXPECT_FALSE(store_.HasKey("SoundsEnabled"));  // reading writes nothing

    sounds.Value(false);
    EXPECT_EQ(store_.GetInt("SoundsEnabled", -1), 0);
    EXPECT_FALSE(sounds.Value());

    sounds.SetValue(true);
    EXPECT_EQ(store_.GetInt("SoundsEnabled", -1), 1);

    // The default is false, so a true below can only come from the stored number.
    SerializedPrefsBool music(store_, "MusicEnabled", false);
    EXPECT_FALSE(music.Value());
    // Both 5 and -1 read as true: the value is compared with zero, not with one.
    for (int foreign : {5, -1}) {
        store_.SetInt("MusicEnabled", foreign);  // written by other code
        EXPECT_TRUE(music.Value()) << foreign;
    }
    store_.SetString("MusicEnabled", "1");  // not an integer: absent for a bool
    EXPECT_FALSE(music.Value());
}

TEST_F(SerializedPrefsTest, TwoObjectsOnOneKeyAgreeAtOnce) {
    SerializedPrefsInt first(store_, "Launches", 0);
    SerializedPrefsInt second(store_, "Launches", 0);
    first.Value(3);
    EXPECT_EQ(second.Value(), 3);
    second.Value(4);
    EXPECT_EQ(first.Value(), 4);
    // Deleted behind both objects. A cached 3 or 4 would show here instead of the default 0.
    store_.DeleteKey("Launches");
    EXPECT_EQ(first.Value(), 0);
}

TEST_F(SerializedPrefsTest, IntFloatAndStringKeepTheirStoredForms) {
    SerializedPrefsInt age(store_, "Age", 7);
    // 0.5 and 0.25 are exact in binary, so plain equality is enough for the float checks.
    SerializedPrefsFloat volume(store_, "Volume", 0.5f);
    SerializedPrefsString language(store_, "Language", "");

    EXPECT_EQ(age.Value(), 7);
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_EQ(language.Value(), "");
    EXPECT_EQ(age.PrefsName(), "Age");
    EXPECT_EQ(age.DefaultValue(), 7);

    age.Value(-12);
    volume.Value(0.25f);
    language.Value("pt-BR");
    EXPECT_EQ(store_.GetInt("Age"), -12);
    EXPECT_EQ(store_.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store_.GetString("Language"), "pt-BR");

    // A value of another type under the key reads as the default.
    store_.SetString("Age", "12");
    // The integer 1 is not converted to 1.0 for the float.
    store_.SetInt("Volume", 1);
    store_.SetFloat("Language", 1.0f);
    EXPECT_EQ(age.Value(), 7);
    EXPECT_EQ(volume.Value(), 0.5f);
    EXPECT_EQ(language.Value(), "");
}

TEST_F(SerializedPrefsTest, TimeReadsBackToTheSecond) {
    const TimePoint fallback = At(2000, 1, 1, 0, 0, 0);
    SerializedPrefsTime lastLaunch(store_, "LastLaunch", fallback);
    EXPECT_EQ(lastLaunch.Value(), fallback);

    // The text holds whole seconds, so 23:59:58.750 comes back as 23:59:58.
    const TimePoint written = At(2024, 12, 31, 23, 59, 58) + milliseconds{750};
    lastLaunch.Value(written);
    EXPECT_EQ(lastLaunch.Value(), floor<seconds>(written));
}

TEST_F(SerializedPrefsTest, TimeIsStoredInvariantWithTheLocalOffset) {
    TimeZoneGuard zone("UTC-05:30");  // POSIX spelling of +05:30
    SerializedPrefsTime time(store_, "Stamp", TimePoint{});
    const TimePoint afternoon = At(2024, 3, 9, 8, 15, 30);  // UTC
    // 08:15:30 UTC plus 5:30 gives the local 13:45:30. The offset is written with it, so reading
    // gives back the same instant.
    time.Value(afternoon);
    EXPECT_EQ(store_.GetString("Stamp"), "2024-03-09T13:45:30+05:30");
    EXPECT_EQ(time.Value(), afternoon);
}

TEST_F(SerializedPrefsTest, UnparsableStoredTimeReadsAsTheDefault) {
    const TimePoint fallback = At(2020, 6, 1, 12, 0, 0);
    SerializedPrefsTime time(store_, "Stamp", fallback);
    // In order: empty text, no date at all, another layout, a day February lacks, hour 24, an
    // offset hour of one digit, and a space where the T belongs.
    for (const char* text : {"", "garbage", "2024.05.01 01.45.30 PM +02:00", "2024-02-30T00:00:00Z",
                             "2024-05-01T24:00:00Z", "2024-05-01T10:00:00+2:00", "2024-05-01 10:00:00Z"}) {
        store_.SetString("Stamp", text);
        EXPECT_EQ(time.Value(), fallback) << text;
    }
    // A value that is not a string falls back in the same way.
    store_.SetInt("Stamp", 5);
    EXPECT_EQ(time.Value(), fallback);
}

// The offset is subtracted to reach UTC: 02:30 at +02:00 is 00:30, and 20:00 on 31 December at
// -04:30 is 00:30 on the next day.
TEST(SerializedPrefsTimeText, OffsetsNameTheSameInstant) {
    const TimePoint instant = At(2023, 1, 1, 0, 30, 0);
    for (const char* text : {"2023-01-01T00:30:00Z", "2023-01-01T00:30:00+00:00", "2023-01-01T02:30:00+02:00",
                             "2022-12-31T20:00:00-04:30"})
        EXPECT_EQ(SerializedPrefsTime::Parse(text), instant) << text;

    // Three hours back from 00:30 crosses midnight, so day, month and year change too.
    EXPECT_EQ(SerializedPrefsTime::Format(instant, hours{-3}), "2022-12-31T21:30:00-03:00");
    // A zero offset is written as +00:00 and not as Z, though Parse takes both.
    EXPECT_EQ(SerializedPrefsTime::Format(instant, seconds{0}), "2023-01-01T00:30:00+00:00");
}

}  // namespace
