#pragma once
// Typed preferences: each object owns one key of the preference store and its default. Every read goes to
// the store, so two objects on one key always agree; nothing is cached and nothing forces a commit.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/PreferenceStore.h"

namespace framework {

template <class T>
class SerializedPrefsValue {
public:
    virtual ~SerializedPrefsValue() = default;

    [[nodiscard]] T Value() const { return GetValue(); }
    void Value(const T& value) { SetValue(value); }

    [[nodiscard]] virtual T GetValue() const = 0;
    virtual void SetValue(const T& value) = 0;

    [[nodiscard]] const std::string& PrefsName() const { return prefsName_; }
    [[nodiscard]] const T& DefaultValue() const { return defaultValue_; }

protected:
    SerializedPrefsValue(platform::IPreferenceStore& store, std::string key, T defaultValue)
        : store_(store), prefsName_(std::move(key)), defaultValue_(std::move(defaultValue)) {}

    platform::IPreferenceStore& store_;
    std::string prefsName_;
    T defaultValue_;
};

// Stored as the integer 1 or 0; any non-zero integer reads true.
class SerializedPrefsBool final : public SerializedPrefsValue<bool> {
public:
    SerializedPrefsBool(platform::IPreferenceStore& store, std::string key, bool defaultValue)
        : SerializedPrefsValue(store, std::move(key), defaultValue) {}
    [[nodiscard]] bool GetValue() const override;
    void SetValue(const bool& value) override;
};

class SerializedPrefsInt final : public SerializedPrefsValue<int> {
public:
    SerializedPrefsInt(platform::IPreferenceStore& store, std::string key, int defaultValue)
        : SerializedPrefsValue(store, std::move(key), defaultValue) {}
    [[nodiscard]] int GetValue() const override;
    void SetValue(const int& value) override;
};

class SerializedPrefsFloat final : public SerializedPrefsValue<float> {
public:
    SerializedPrefsFloat(platform::IPreferenceStore& store, std::string key, float defaultValue)
        : SerializedPrefsValue(store, std::move(key), defaultValue) {}
    [[nodiscard]] float GetValue() const override;
    void SetValue(const float& value) override;
};

class SerializedPrefsString final : public SerializedPrefsValue<std::string> {
public:
    SerializedPrefsString(platform::IPreferenceStore& store, std::string key, std::string defaultValue)
        : SerializedPrefsValue(store, std::move(key), std::move(defaultValue)) {}
    [[nodiscard]] std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

// Stored as ISO 8601 text to the second with the local offset ("2024-05-01T13:45:30+02:00"). The form
// depends on no locale, so a change of language or of the 12-hour designator cannot spoil it; a stored text
// that does not parse reads as the default.
class SerializedPrefsTime final : public SerializedPrefsValue<std::chrono::system_clock::time_point> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    SerializedPrefsTime(platform::IPreferenceStore& store, std::string key, TimePoint defaultValue)
        : SerializedPrefsValue(store, std::move(key), defaultValue) {}
    [[nodiscard]] TimePoint GetValue() const override;
    void SetValue(const TimePoint& value) override;

    // The time shown at the given offset from UTC, to the second.
    [[nodiscard]] static std::string Format(TimePoint time, std::chrono::seconds utcOffset);
    // The same over whole seconds, which reach every year from 1 to 9999.
    [[nodiscard]] static std::string FormatSeconds(std::chrono::sys_seconds time, std::chrono::seconds utcOffset);
    // The offset of the device's time zone at that time.
    [[nodiscard]] static std::chrono::seconds LocalOffset(TimePoint time);
    // Accepts "YYYY-MM-DDThh:mm:ss" followed by "Z" or "+hh:mm" / "-hh:mm".
    [[nodiscard]] static std::optional<TimePoint> Parse(std::string_view text);
    // The same in whole seconds, for every year from 1 to 9999.
    [[nodiscard]] static std::optional<std::chrono::sys_seconds> ParseSeconds(std::string_view text);
};

}  // namespace framework
