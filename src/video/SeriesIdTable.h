#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace video {

// Episode id -> 32x32 preview size, walked in the order the ids were added (the preview loaders fetch in
// catalogue order). Adding an id that is already there changes nothing.
//
// Filled with every episode of the catalogue at start: the look-up is an open-addressed table of positions
// into the entries, and the ids' bytes are kept in blocks of the table's own, so adding an id costs no
// allocation of its own and no division.
class SeriesIdTable {
public:
    // The id's view is good while the table holds the entry, moved or not.
    using Entry = std::pair<std::string_view, std::uint64_t>;

    SeriesIdTable() = default;
    SeriesIdTable(const SeriesIdTable& other) { *this = other; }
    SeriesIdTable& operator=(const SeriesIdTable& other) {
        if (this == &other) return *this;
        clear();
        reserve(other.size());
        for (const auto& [id, size] : other.entries_) TryAdd(id, size);
        return *this;
    }
    SeriesIdTable(SeriesIdTable&& other) noexcept { *this = std::move(other); }
    SeriesIdTable& operator=(SeriesIdTable&& other) noexcept {
        entries_ = std::exchange(other.entries_, {});
        slots_ = std::exchange(other.slots_, {});
        blocks_ = std::exchange(other.blocks_, {});
        next_ = std::exchange(other.next_, nullptr);
        left_ = std::exchange(other.left_, 0);
        return *this;
    }

    bool TryAdd(std::string_view id, std::uint64_t preview32Size) { return TryAdd(id, preview32Size, HashOf(id)); }
    // The same with the id's HashOf already at hand.
    bool TryAdd(std::string_view id, std::uint64_t preview32Size, std::size_t hash) {
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow(entries_.size() + 1);
        const std::size_t slot = SlotOf(id, hash);
        if (slots_[slot] != kEmpty) return false;
        entries_.emplace_back(Keep(id), preview32Size);
        slots_[slot] = SlotEntry(entries_.size() - 1, hash);
        return true;
    }
    void reserve(std::size_t count) {
        entries_.reserve(count);
        if (count * 2 > slots_.size()) Grow(count);
    }
    [[nodiscard]] std::optional<std::uint64_t> Find(std::string_view id) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint64_t entry = slots_[SlotOf(id, HashOf(id))];
        if (entry == kEmpty) return std::nullopt;
        return entries_[static_cast<std::uint32_t>(entry)].second;
    }
    [[nodiscard]] bool Contains(std::string_view id) const { return Find(id).has_value(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    // The entry added `position`-th.
    [[nodiscard]] const Entry& operator[](std::size_t position) const { return entries_[position]; }
    // Ids are short file names, hashed once per episode at every start: a few 64-bit multiplies over whole
    // words rather than the library's byte-wise general hash. Both halves of the result are used (the
    // low bits place an id, the high ones are kept beside it), so every step folds the product's halves.
    [[nodiscard]] static std::size_t HashOf(std::string_view id) {
        const char* p = id.data();
        std::size_t n = id.size();
        std::uint64_t h = Fold(kSeed ^ n, kStep);
        for (; n > 8; p += 8, n -= 8) h = Fold(h ^ Load(p, 8), kStep);
        // The last one to eight bytes as one word (two overlapping halves from four bytes on).
        const std::uint64_t tail = n == 0 ? 0 : n >= 4 ? (Load(p, 4) << 32) | Load(p + n - 4, 4) : Small(p, n);
        return static_cast<std::size_t>(Fold(h ^ tail, kFinal));
    }
    void clear() {
        entries_.clear();
        slots_.clear();
        blocks_.clear();
        next_ = nullptr;
        left_ = 0;
    }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    static constexpr std::uint64_t kEmpty = static_cast<std::uint64_t>(-1);
    __extension__ typedef unsigned __int128 Wide;  // GCC and Clang on 64-bit targets
    static constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ULL;
    static constexpr std::uint64_t kStep = 0xA0761D6478BD642FULL;
    static constexpr std::uint64_t kFinal = 0xE7037ED1A0B428DBULL;

    [[nodiscard]] static std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    // `n` (at most 8) bytes as one little-endian word.
    [[nodiscard]] static std::uint64_t Load(const char* p, std::size_t n) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, n);
        return word;
    }
    // One to three bytes: first, middle and last.
    [[nodiscard]] static std::uint64_t Small(const char* p, std::size_t n) {
        const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        return (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1);
    }

    // A slot holds an entry's position and the upper half of its id's hash: a probe passes the slots of
    // other ids without reading their entries.
    [[nodiscard]] static std::uint64_t SlotEntry(std::size_t position, std::size_t hash) {
        return (static_cast<std::uint64_t>(hash) >> 32 << 32) | static_cast<std::uint32_t>(position);
    }
    // The slot that holds the id, or the empty slot where it would go. The table is never more than half
    // full, so a probe always ends.
    [[nodiscard]] std::size_t SlotOf(std::string_view id, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        const std::uint64_t tag = static_cast<std::uint64_t>(hash) >> 32;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t entry = slots_[slot];
            if (entry == kEmpty || ((entry >> 32) == tag && entries_[static_cast<std::uint32_t>(entry)].first == id)) return slot;
        }
    }
    // At least twice as many slots as `count`, a power of two; every entry placed again.
    void Grow(std::size_t count) {
        std::size_t slots = 16;
        while (slots < count * 2) slots *= 2;
        slots_.assign(slots, kEmpty);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::size_t hash = HashOf(entries_[i].first);
            slots_[SlotOf(entries_[i].first, hash)] = SlotEntry(i, hash);
        }
    }

    // A copy of the id's bytes in the blocks, which never move.
    [[nodiscard]] std::string_view Keep(std::string_view id) {
        if (id.size() > left_) {
            left_ = std::max(kBlockBytes, id.size());
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(left_));
            next_ = blocks_.back().get();
        }
        if (!id.empty()) std::memcpy(next_, id.data(), id.size());
        const std::string_view kept(next_, id.size());
        next_ += id.size();
        left_ -= id.size();
        return kept;
    }

    static constexpr std::size_t kBlockBytes = 16 * 1024;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace video
