#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace video {

// Episode id -> 32x32 preview size, walked in the order the ids were added (the preview loaders fetch in
// catalogue order). Adding an id that is already there changes nothing.
class SeriesIdTable {
public:
    using Entry = std::pair<std::string, std::uint64_t>;

    bool TryAdd(std::string_view id, std::uint64_t preview32Size) {
        // A deque keeps each entry where it is, so the index can point at the entry's own text.
        entries_.emplace_back(std::string(id), preview32Size);
        if (index_.try_emplace(entries_.back().first, entries_.size() - 1).second) return true;
        entries_.pop_back();
        return false;
    }
    void reserve(std::size_t count) { index_.reserve(count); }
    [[nodiscard]] std::optional<std::uint64_t> Find(std::string_view id) const {
        auto it = index_.find(id);
        if (it == index_.end()) return std::nullopt;
        return entries_[it->second].second;
    }
    [[nodiscard]] bool Contains(std::string_view id) const { return index_.contains(id); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    std::deque<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace video
