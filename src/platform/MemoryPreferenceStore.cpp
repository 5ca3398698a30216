/*
 * Typed reads and change-reporting writes over one map of variants. The getters look the key up
 * through Find() and then ask for their own type without converting, so an absent key and a value
 * of another type both give the default.
 */
#include "platform/MemoryPreferenceStore.h"

namespace platform {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

// The pointer leads into the map itself: it dangles once the key is erased or the map is cleared.
const PreferenceValue* MemoryPreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    // Variants are equal only in both type and value, so int 1 over float 1.0 is a change.
    if (it->second == value) return false;
    it->second = std::move(value);
    return true;
}

bool MemoryPreferenceStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace platform
