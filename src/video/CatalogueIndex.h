#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "video/LanguagePack.h"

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

    void Build(const Catalogue& catalogue);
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
    [[nodiscard]] static Shape ShapeOf(const Catalogue& catalogue);

    const Catalogue* catalogue_ = nullptr;
    Shape shape_;
    std::vector<std::unordered_map<std::string_view, std::shared_ptr<Series>>> byIdInPack_;
    std::unordered_map<std::string_view, std::shared_ptr<Series>> byId_;
    std::unordered_map<const Season*, std::size_t> packOfSeason_;
    std::unordered_map<const Series*, Place> places_;
    std::shared_ptr<Series> firstEpisode_;
};

}  // namespace video
