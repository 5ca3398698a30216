#pragma once
#include <string>
#include <string_view>

namespace platform {

// The app's key-value settings. Values are typed: a getter of another type than the stored value's gives
// the default, as if the key were absent. Reads and writes are cheap (the app writes one value every
// frame); Commit makes the writes since the last commit durable.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // False when the changes could not be written; they stay pending and go with the next commit.
    [[nodiscard]] virtual bool Commit() = 0;
};

}  // namespace platform
