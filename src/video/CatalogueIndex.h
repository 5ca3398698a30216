#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "video/LanguagePack.h"
#include "video/SeriesIdTable.h"

namespace video {

// Look-ups into a loaded catalogue in constant time: episodes by id (per pack and over the whole catalogue),
// the pack of a season, an episode's place in its own season and the first season of a pack that holds it.
//
// Built from the catalogue as it stands; IsCurrentFor tells whether the catalogue still has the shape the
// index was built from (packs, seasons and episode lists by address and length), so an owner rebuilds it
// after a load, an insertion or a removal without being told.
class CatalogueIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // With `ids`, also adds to it every id the catalogue lists, in catalogue order, with its episode's
    // Preview32Size, as VideoManager::NumberEpisodes fills its table (the ids' hashes are made once for
    // both).
    void Build(const Catalogue& catalogue, SeriesIdTable* ids = nullptr);
    [[nodiscard]] bool IsCurrentFor(const Catalogue& catalogue) const;
    // The catalogue the index was built from has been moved, unchanged, to `catalogue` (a move keeps every
    // list where it is); whether it still has that shape IsCurrentFor tells as ever.
    void MovedTo(const Catalogue& catalogue) { catalogue_ = &catalogue; }

    // The first episode with that id in the pack at `packIndex`, or in the whole catalogue (packs in order).
    [[nodiscard]] const std::shared_ptr<Series>* FindInPack(std::size_t packIndex, std::string_view id) const;
    [[nodiscard]] const std::shared_ptr<Series>* Find(std::string_view id) const;
    // The catalogue's first episode that is not a cross-promotion entry.
    [[nodiscard]] const std::shared_ptr<Series>& FirstEpisode() const { return firstEpisode_; }

    // Position of the pack that holds the season; kNone for a season of no pack.
    [[nodiscard]] std::size_t PackOfSeason(const Season* season) const;
    // Position of the episode object in its own season's list; -1 when it is not there.
    [[nodiscard]] int PositionInOwnSeason(const Series& series) const;
    // Position of the first season of the pack at `packIndex` whose list holds the episode object; -1 if none.
    [[nodiscard]] int FirstSeasonInPack(std::size_t packIndex, const Series& series) const;

private:
    struct Place {
        const Series* object = nullptr;
        int ownPosition = -1;
        // The first pack and season that list the object; an object listed by several packs is looked up by
        // walking that pack's seasons.
        std::size_t pack = kNone;
        int season = -1;
        bool inSeveralPacks = false;
    };
    struct Shape {
        const void* packs = nullptr;
        std::size_t packCount = 0;
        std::vector<const void*> lists;  // per season: the season, its episode list's storage and length
        std::vector<std::size_t> lengths;
    };
    // Open-addressed slots holding positions into one of the index's arrays, never more than half full, so a
    // probe always ends; what sits at a position and whether it matches the caller says. Each slot also keeps
    // the upper half of its key's hash, so a probe passes slots of other keys without reading the array.
    struct Slots {
        static constexpr std::uint64_t kEmpty = static_cast<std::uint64_t>(-1);
        std::vector<std::uint64_t> entries;

        void Reset(std::size_t count);
        // The slot that holds a matching position, or the empty slot where it would go; no slot at all
        // (-1) before the first Reset.
        template <class Matches>
        [[nodiscard]] std::size_t Probe(std::size_t hash, Matches matches) const;
        [[nodiscard]] bool IsEmpty(std::size_t slot) const { return entries[slot] == kEmpty; }
        [[nodiscard]] std::uint32_t PositionAt(std::size_t slot) const { return static_cast<std::uint32_t>(entries[slot]); }
        void Put(std::size_t slot, std::uint32_t position, std::size_t hash) { entries[slot] = (TagOf(hash) << 32) | position; }
        [[nodiscard]] static std::uint64_t TagOf(std::size_t hash) { return static_cast<std::uint64_t>(hash) >> 32; }
    };
    [[nodiscard]] static Shape ShapeOf(const Catalogue& catalogue);
    // The key of an id in the table of later packs' first listings: the id's hash made that pack's own.
    [[nodiscard]] static std::size_t InPackHash(std::size_t hash, std::size_t packIndex) {
        return hash ^ ((packIndex + 1) * 0x9E3779B97F4A7C15ULL);
    }
    [[nodiscard]] std::size_t PackOfPosition(std::size_t position) const;
    [[nodiscard]] const Place* PlaceOf(const Series& series) const;

    const Catalogue* catalogue_ = nullptr;
    Shape shape_;
    // Every episode listed, in catalogue order (packs, seasons, lists); the id tables hold positions into
    // it and keep the first one of each id.
    std::vector<std::shared_ptr<Series>> listed_;
    // Where each pack's episodes start in `listed_`.
    std::vector<std::size_t> packStarts_;
    // The first listing of each id; a pack's own first listing of an id an earlier pack listed first is
    // kept apart (ids are unique across most catalogues, so that table is seldom made at all).
    Slots byId_;
    Slots byIdInLaterPack_;
    // (season, pack) sorted by season, the first pack of each season only.
    std::vector<std::pair<const Season*, std::size_t>> packOfSeason_;
    // One place per episode object, in the order the objects are first listed.
    std::vector<Place> places_;
    Slots placeSlots_;
    std::shared_ptr<Series> firstEpisode_;
};

}  // namespace video
