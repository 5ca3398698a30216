#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PreferenceStore.h"

namespace platform {

using PreferenceValue = std::variant<int, float, std::string>;

// Keeps everything in memory: the store of tests, the fallback when the preference file cannot be opened,
// and the read mirror of the file store.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }

    [[nodiscard]] bool HasKey(std::string_view key) const override { return values_.contains(key); }
    void DeleteKey(std::string_view key) override { Erase(key); }
    void DeleteAll() override { values_.clear(); }
    [[nodiscard]] bool Commit() override { return true; }

    // Null when absent.
    [[nodiscard]] const PreferenceValue* Find(std::string_view key) const;
    // Whether the stored value changed (type or value).
    bool Put(std::string_view key, PreferenceValue value);
    // Whether there was a value.
    bool Erase(std::string_view key);
    [[nodiscard]] std::size_t Size() const { return values_.size(); }

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace platform
