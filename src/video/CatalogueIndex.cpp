#include "video/CatalogueIndex.h"

namespace video {

CatalogueIndex::Shape CatalogueIndex::ShapeOf(const Catalogue& catalogue) {
    Shape shape;
    shape.packs = catalogue.data();
    shape.packCount = catalogue.size();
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

void CatalogueIndex::Build(const Catalogue& catalogue) {
    catalogue_ = &catalogue;
    shape_ = ShapeOf(catalogue);
    byIdInPack_.assign(catalogue.size(), {});
    byId_.clear();
    packOfSeason_.clear();
    places_.clear();
    firstEpisode_.reset();

    std::size_t episodes = 0;
    for (const auto& pack : catalogue)
        for (const auto& season : pack.Seasons)
            if (season) episodes += season->Series.size();
    byId_.reserve(episodes);
    places_.reserve(episodes);

    for (std::size_t p = 0; p < catalogue.size(); ++p) {
        auto& inPack = byIdInPack_[p];
        const auto& seasons = catalogue[p].Seasons;
        std::size_t inThisPack = 0;
        for (const auto& season : seasons)
            if (season) inThisPack += season->Series.size();
        inPack.reserve(inThisPack);
        for (std::size_t s = 0; s < seasons.size(); ++s) {
            const Season* season = seasons[s].get();
            if (!season) continue;
            packOfSeason_.try_emplace(season, p);
            for (std::size_t k = 0; k < season->Series.size(); ++k) {
                const auto& series = season->Series[k];
                if (!series) continue;
                inPack.try_emplace(series->ID, series);
                byId_.try_emplace(series->ID, series);
                if (!firstEpisode_ && !series->IsCrossPromo) firstEpisode_ = series;
                auto [place, added] = places_.try_emplace(series.get());
                if (added) {
                    place->second.pack = p;
                    place->second.season = static_cast<int>(s);
                } else if (place->second.pack != p) {
                    place->second.inSeveralPacks = true;
                }
                if (series->Season == season && place->second.ownPosition < 0) place->second.ownPosition = static_cast<int>(k);
            }
        }
    }
}

const std::shared_ptr<Series>* CatalogueIndex::FindInPack(std::size_t packIndex, std::string_view id) const {
    if (packIndex >= byIdInPack_.size()) return nullptr;
    const auto& inPack = byIdInPack_[packIndex];
    auto it = inPack.find(id);
    return it == inPack.end() ? nullptr : &it->second;
}

const std::shared_ptr<Series>* CatalogueIndex::Find(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second;
}

std::size_t CatalogueIndex::PackOfSeason(const Season* season) const {
    auto it = packOfSeason_.find(season);
    return it == packOfSeason_.end() ? kNone : it->second;
}

int CatalogueIndex::PositionInOwnSeason(const Series& series) const {
    auto it = places_.find(&series);
    if (it != places_.end() && it->second.ownPosition >= 0) return it->second.ownPosition;
    // An episode whose Season is no season of this catalogue (a test's loose record, a season edited by
    // hand): its own list says.
    if (!series.Season || PackOfSeason(series.Season) != kNone) return -1;
    const auto& list = series.Season->Series;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &series) return static_cast<int>(i);
    return -1;
}

int CatalogueIndex::FirstSeasonInPack(std::size_t packIndex, const Series& series) const {
    auto it = places_.find(&series);
    if (it == places_.end() || !catalogue_ || packIndex >= catalogue_->size()) return -1;
    const Place& place = it->second;
    if (!place.inSeveralPacks) return place.pack == packIndex ? place.season : -1;
    const auto& seasons = (*catalogue_)[packIndex].Seasons;
    for (std::size_t s = 0; s < seasons.size(); ++s) {
        if (!seasons[s]) continue;
        for (const auto& listed : seasons[s]->Series)
            if (listed.get() == &series) return static_cast<int>(s);
    }
    return -1;
}

}  // namespace video
