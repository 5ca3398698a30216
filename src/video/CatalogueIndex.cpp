/*
 * Flattens a catalogue into arrays and hash tables, then answers look-ups from them. Build walks
 * packs, seasons and lists in order and appends the episodes it finds to listed_; the slot tables
 * hold positions into listed_ and places_, not pointers. A look-up hashes its key, probes a table
 * and confirms the match through those arrays, so it finds nothing before the first Build. Build
 * also records the catalogue's shape, which IsCurrentFor compares with the live catalogue to tell
 * whether the answers still apply.
 */
#include "video/CatalogueIndex.h"

#include <algorithm>
#include <functional>

namespace video {

// Writes one list and one length per pack, then two lists and one length per season: a pack with
// two seasons gives 5 lists and 3 lengths. A null season still writes its two nulls and a zero, so
// later entries keep their places.
CatalogueIndex::Shape CatalogueIndex::ShapeOf(const Catalogue& catalogue) {
    Shape shape;
    shape.packs = catalogue.data();
    shape.packCount = catalogue.size();
    std::size_t seasons = 0;
    for (const auto& pack : catalogue) seasons += pack.Seasons.size();
    shape.lists.reserve(catalogue.size() + 2 * seasons);
    shape.lengths.reserve(catalogue.size() + seasons);
    for (const auto& pack : catalogue) {
        shape.lists.push_back(pack.Seasons.data());
        shape.lengths.push_back(pack.Seasons.size());
        for (const auto& season : pack.Seasons) {
            shape.lists.push_back(season.get());
            shape.lists.push_back(season ? season->Series.data() : nullptr);
            shape.lengths.push_back(season ? season->Series.size() : 0);
        }
    }
    return shape;
}

bool CatalogueIndex::IsCurrentFor(const Catalogue& catalogue) const {
    if (catalogue_ != &catalogue || shape_.packs != catalogue.data() || shape_.packCount != catalogue.size()) return false;
    // Walked in the order ShapeOf wrote it, without making a copy: this runs before every look-up.
    std::size_t list = 0, length = 0;
    for (const auto& pack : catalogue) {
        // The season count is compared before the seasons are walked, which keeps both cursors in
        // step with what ShapeOf wrote; the bounds test on lists therefore covers lengths too.
        if (list >= shape_.lists.size() || shape_.lists[list++] != pack.Seasons.data() || shape_.lengths[length++] != pack.Seasons.size())
            return false;
        for (const auto& season : pack.Seasons) {
            if (list + 1 >= shape_.lists.size() || shape_.lists[list++] != season.get()) return false;
            if (shape_.lists[list++] != (season ? season->Series.data() : nullptr)) return false;
            if (shape_.lengths[length++] != (season ? season->Series.size() : 0)) return false;
        }
    }
    return list == shape_.lists.size();
}

namespace {

// A slot number, given by Probe for a table without entries; Slots::kEmpty has the same bits but
// is the content of a slot.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// Object addresses end in zero bits because of alignment, and multiplying keeps those zeros. The
// shift folds high bits down to where the slot mask reads them.
std::size_t HashOf(const Series* object) {
    const auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

// Compares seasons only, so a pack number never affects the order. std::less orders unrelated
// pointers, which a plain < does not guarantee.
bool SeasonBefore(const std::pair<const Season*, std::size_t>& a, const std::pair<const Season*, std::size_t>& b) {
    return std::less<const Season*>{}(a.first, b.first);
}

}  // namespace

// The size stays a power of two because Probe masks instead of dividing: 8 entries get 16 slots,
// 10 get 32. A count of 0 still gives 16.
void CatalogueIndex::Slots::Reset(std::size_t count) {
    std::size_t slots = 16;
    while (slots < count * 2) slots *= 2;
    entries.assign(slots, kEmpty);
}

// Low bits of the hash choose the first slot, and its upper half is the tag compared before
// matches is called. Collisions move on one slot at a time and wrap round: in 16 slots, 15 is
// followed by 0.
template <class Matches>
std::size_t CatalogueIndex::Slots::Probe(std::size_t hash, Matches matches) const {
    if (entries.empty()) return kNoSlot;
    const std::size_t mask = entries.size() - 1;
    const std::uint64_t tag = TagOf(hash);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = entries[slot];
        if (entry == kEmpty || ((entry >> 32) == tag && matches(static_cast<std::uint32_t>(entry)))) return slot;
    }
}

void CatalogueIndex::Build(const Catalogue& catalogue, SeriesIdTable* ids) {
    catalogue_ = &catalogue;
    shape_ = ShapeOf(catalogue);
    listed_.clear();
    packStarts_.clear();
    packOfSeason_.clear();
    places_.clear();
    firstEpisode_.reset();
    // Left without slots until an id turns up in a second pack; the other two tables are sized by
    // Reset below.
    byIdInLaterPack_.entries.clear();

    // Null episodes are counted here though they are never added, so the count is an upper bound
    // and no table gets more than half full.
    std::size_t episodes = 0, seasonCount = 0;
    for (const auto& pack : catalogue) {
        seasonCount += pack.Seasons.size();
        for (const auto& season : pack.Seasons)
            if (season) episodes += season->Series.size();
    }
    listed_.reserve(episodes);
    places_.reserve(episodes);
    packOfSeason_.reserve(seasonCount);
    packStarts_.reserve(catalogue.size());
    byId_.Reset(episodes);
    placeSlots_.Reset(episodes);
    if (ids) ids->reserve(ids->size() + episodes);

    for (std::size_t p = 0; p < catalogue.size(); ++p) {
        const auto& seasons = catalogue[p].Seasons;
        const std::size_t packStart = listed_.size();
        // Pushed for packs without episodes too, so an index into packStarts_ is the pack's
        // number.
        packStarts_.push_back(packStart);
        for (std::size_t s = 0; s < seasons.size(); ++s) {
            const Season* season = seasons[s].get();
            // A skipped null season still uses up its number, so Place::season remains a true
            // index into the pack's Seasons.
            if (!season) continue;
            packOfSeason_.emplace_back(season, p);
            for (std::size_t k = 0; k < season->Series.size(); ++k) {
                const auto& series = season->Series[k];
                if (!series) continue;
                const auto position = static_cast<std::uint32_t>(listed_.size());
                const std::size_t hash = SeriesIdTable::HashOf(series->ID);
                listed_.push_back(series);
                const auto sameId = [&](std::uint32_t at) { return listed_[at]->ID == series->ID; };
                // The first episode listed with an id keeps it.
                if (const std::size_t slot = byId_.Probe(hash, sameId); byId_.IsEmpty(slot)) {
                    byId_.Put(slot, position, hash);
                    // An id listed again is in the table already.
                    if (ids) ids->TryAdd(series->ID, series->Preview32Size, hash);
                } else if (byId_.PositionAt(slot) < packStart) {
                    // Listed first by an earlier pack: this pack's first listing is kept apart. Only this
                    // pack's own listings lie at or past its start yet.
                    if (byIdInLaterPack_.entries.empty()) byIdInLaterPack_.Reset(episodes);
                    // If pack 0 lists an id at position 0 and pack 1 lists it at 5 and 7, byId_
                    // keeps 0 and this table keeps 5. The listing at 7 finds 5 and is not put in.
                    const std::size_t inPackHash = InPackHash(hash, p);
                    const std::size_t inPack =
                        byIdInLaterPack_.Probe(inPackHash, [&](std::uint32_t at) { return at >= packStart && sameId(at); });
                    if (byIdInLaterPack_.IsEmpty(inPack)) byIdInLaterPack_.Put(inPack, position, inPackHash);
                }
                if (!firstEpisode_ && !series->IsCrossPromo) firstEpisode_ = series;

                const Series* object = series.get();
                const std::size_t objectHash = HashOf(object);
                // Matched by address, not by ID: one object listed in several seasons shares one
                // Place, while two objects with equal IDs get one each.
                const std::size_t placeSlot = placeSlots_.Probe(objectHash, [&](std::uint32_t at) { return places_[at].object == object; });
                if (placeSlots_.IsEmpty(placeSlot)) {
                    placeSlots_.Put(placeSlot, static_cast<std::uint32_t>(places_.size()), objectHash);
                    places_.push_back({.object = object, .pack = p, .season = static_cast<int>(s)});
                }
                Place& place = places_[placeSlots_.PositionAt(placeSlot)];
                if (place.pack != p) place.inSeveralPacks = true;
                // Relies on Series::Season being set before Build. A listing in some other season
                // does not count, and of repeats in its own season the first position stays.
                if (series->Season == season && place.ownPosition < 0) place.ownPosition = static_cast<int>(k);
            }
        }
    }
    // Stable, so the first pack that lists a season stays first among its entries and is the one kept.
    std::stable_sort(packOfSeason_.begin(), packOfSeason_.end(), SeasonBefore);
    packOfSeason_.erase(std::unique(packOfSeason_.begin(), packOfSeason_.end(),
                                    [](const auto& a, const auto& b) { return a.first == b.first; }),
                        packOfSeason_.end());
}

// With starts 0, 5, 5, position 4 gives pack 0 and position 5 gives pack 2, since pack 1 is empty.
// The position must be one of listed_'s; the first start is 0, so the subtraction cannot wrap.
std::size_t CatalogueIndex::PackOfPosition(std::size_t position) const {
    // Empty packs share their start with the next one: the last pack starting at or before it holds it.
    const auto after = std::upper_bound(packStarts_.begin(), packStarts_.end(), position);
    return static_cast<std::size_t>(after - packStarts_.begin()) - 1;
}

// The result points into listed_, so the next Build invalidates it.
const std::shared_ptr<Series>* CatalogueIndex::FindInPack(std::size_t packIndex, std::string_view id) const {
    if (packIndex >= packStarts_.size()) return nullptr;
    const std::size_t hash = SeriesIdTable::HashOf(id);
    const auto sameId = [&](std::uint32_t at) { return listed_[at]->ID == id; };
    const std::size_t slot = byId_.Probe(hash, sameId);
    if (slot == kNoSlot || byId_.IsEmpty(slot)) return nullptr;
    const std::uint32_t first = byId_.PositionAt(slot);
    const std::size_t firstPack = PackOfPosition(first);
    if (firstPack == packIndex) return &listed_[first];
    // First listed by a later pack: this one does not list it.
    if (firstPack > packIndex) return nullptr;
    // Several packs may hold this id in the same table, so the match also checks the pack. When no
    // later-pack table was made, Probe gives kNoSlot.
    const std::size_t inPackHash = InPackHash(hash, packIndex);
    const std::size_t inPack =
        byIdInLaterPack_.Probe(inPackHash, [&](std::uint32_t at) { return PackOfPosition(at) == packIndex && sameId(at); });
    if (inPack == kNoSlot || byIdInLaterPack_.IsEmpty(inPack)) return nullptr;
    return &listed_[byIdInLaterPack_.PositionAt(inPack)];
}

const std::shared_ptr<Series>* CatalogueIndex::Find(std::string_view id) const {
    const std::size_t hash = SeriesIdTable::HashOf(id);
    const std::size_t slot = byId_.Probe(hash, [&](std::uint32_t at) { return listed_[at]->ID == id; });
    if (slot == kNoSlot || byId_.IsEmpty(slot)) return nullptr;
    return &listed_[byId_.PositionAt(slot)];
}

std::size_t CatalogueIndex::PackOfSeason(const Season* season) const {
    // The 0 is filler that SeasonBefore ignores. A null season was never entered, so it ends as
    // kNone.
    const auto it = std::lower_bound(packOfSeason_.begin(), packOfSeason_.end(), std::pair{season, std::size_t{0}}, SeasonBefore);
    return it == packOfSeason_.end() || it->first != season ? kNone : it->second;
}

const CatalogueIndex::Place* CatalogueIndex::PlaceOf(const Series& series) const {
    const Series* object = &series;
    const std::size_t slot = placeSlots_.Probe(HashOf(object), [&](std::uint32_t at) { return places_[at].object == object; });
    if (slot == kNoSlot || placeSlots_.IsEmpty(slot)) return nullptr;
    return &places_[placeSlots_.PositionAt(slot)];
}

int CatalogueIndex::PositionInOwnSeason(const Series& series) const {
    const Place* place = PlaceOf(series);
    if (place && place->ownPosition >= 0) return place->ownPosition;
    // An episode whose Season is no season of this catalogue (a test's loose record, a season edited by
    // hand): its own list says.
    if (!series.Season || PackOfSeason(series.Season) != kNone) return -1;
    const auto& list = series.Season->Series;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &series) return static_cast<int>(i);
    return -1;
}

int CatalogueIndex::FirstSeasonInPack(std::size_t packIndex, const Series& series) const {
    const Place* place = PlaceOf(series);
    if (!place || !catalogue_ || packIndex >= catalogue_->size()) return -1;
    // An object known to one pack is answered from its Place; only a shared one needs the walk
    // below, which reads the live catalogue through catalogue_.
    if (!place->inSeveralPacks) return place->pack == packIndex ? place->season : -1;
    const auto& seasons = (*catalogue_)[packIndex].Seasons;
    for (std::size_t s = 0; s < seasons.size(); ++s) {
        if (!seasons[s]) continue;
        for (const auto& listed : seasons[s]->Series)
            if (listed.get() == &series) return static_cast<int>(s);
    }
    return -1;
}

}  // namespace video
