/*
 * Reads and writes typed preferences through the store, passing the default along on each read.
 * The simple types map straight to store calls, with bool kept as an integer. Times go through
 * text: SetValue formats with the local offset of the moment being saved, and GetValue parses that
 * text back to a UTC-based time point. Format and Parse wrap the whole-second versions, which do
 * the calendar work.
 */
#include "framework/SerializedPrefs.h"

#include <time.h>

#include <cstdio>

namespace framework {
namespace {

using namespace std::chrono;

// Fixed-width decimal field; none unless every character is a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Checking the whole field against the text's length first keeps the loop from reading past
    // the end.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

bool SerializedPrefsBool::GetValue() const { return store_.GetInt(prefsName_, defaultValue_ ? 1 : 0) != 0; }

void SerializedPrefsBool::SetValue(const bool& value) { store_.SetInt(prefsName_, value ? 1 : 0); }

int SerializedPrefsInt::GetValue() const { return store_.GetInt(prefsName_, defaultValue_); }

void SerializedPrefsInt::SetValue(const int& value) { store_.SetInt(prefsName_, value); }

float SerializedPrefsFloat::GetValue() const { return store_.GetFloat(prefsName_, defaultValue_); }

void SerializedPrefsFloat::SetValue(const float& value) { store_.SetFloat(prefsName_, value); }

std::string SerializedPrefsString::GetValue() const { return store_.GetString(prefsName_, defaultValue_); }

void SerializedPrefsString::SetValue(const std::string& value) { store_.SetString(prefsName_, value); }

SerializedPrefsTime::TimePoint SerializedPrefsTime::GetValue() const {
    if (!store_.HasKey(prefsName_)) return defaultValue_;
    // The default covers two cases: no stored key, tested above, and stored text that Parse
    // refuses.
    return Parse(store_.GetString(prefsName_)).value_or(defaultValue_);
}

void SerializedPrefsTime::SetValue(const TimePoint& value) {
    // The offset is looked up for the saved time rather than for now, so a summer date saved in
    // winter carries its summer offset.
    store_.SetString(prefsName_, Format(value, LocalOffset(value)));
}

// Floor rounds towards the past even before 1970, where a plain cast would round up to the later
// second.
std::string SerializedPrefsTime::Format(TimePoint time, seconds utcOffset) { return FormatSeconds(floor<seconds>(time), utcOffset); }

std::string SerializedPrefsTime::FormatSeconds(sys_seconds time, seconds utcOffset) {
    // Adding the offset first lets the UTC calendar types yield local fields: 11:45:30 UTC at
    // +02:00 prints as 13:45:30.
    auto local = time + utcOffset;
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss clock{local - day};
    auto offsetMinutes = duration_cast<minutes>(utcOffset).count();
    // The sign is taken before the value is made positive, so -90 minutes prints as "-01:30" and
    // -30 keeps its minus as "-00:30".
    char sign = offsetMinutes < 0 ? '-' : '+';
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), sign, static_cast<long long>(offsetMinutes / 60),
                  static_cast<long long>(offsetMinutes % 60));
    return text;
}

seconds SerializedPrefsTime::LocalOffset(TimePoint time) {
    std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
    // If the conversion fails, the time is written with a zero offset, which still names the same
    // instant.
    if (!localtime_r(&t, &local)) return seconds{0};
    return seconds{local.tm_gmtoff};
}

std::optional<SerializedPrefsTime::TimePoint> SerializedPrefsTime::Parse(std::string_view text) {
    // The range test below runs in whole seconds, before conversion, because widening a year such
    // as 9999 to nanoseconds would overflow.
    auto parsed = ParseSeconds(text);
    // Nanosecond time points reach a few centuries around 1970.
    if (!parsed || *parsed < floor<seconds>(TimePoint::min()) || *parsed > floor<seconds>(TimePoint::max())) return std::nullopt;
    return TimePoint{*parsed};
}

std::optional<sys_seconds> SerializedPrefsTime::ParseSeconds(std::string_view text) {
    // YYYY-MM-DDThh:mm:ss then Z or ±hh:mm
    if (text.size() != 20 && text.size() != 25) return std::nullopt;
    // The two accepted lengths, 20 and 25, make these fixed positions valid to index.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // The calendar check refuses dates such as 30 February, and a leap second written as 60 is
    // refused too.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    seconds offset{0};
    if (text.size() == 20) {
        if (text[19] != 'Z') return std::nullopt;
    } else {
        char sign = text[19];
        auto oh = Digits(text, 20, 2), om = Digits(text, 23, 2);
        if ((sign != '+' && sign != '-') || text[22] != ':' || !oh || !om || *oh > 23 || *om > 59) return std::nullopt;
        offset = hours{*oh} + minutes{*om};
        if (sign == '-') offset = -offset;
    }
    // Local time minus its offset gives UTC: 13:45:30+02:00 becomes 11:45:30.
    return sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s} - offset;
}

}  // namespace framework
