#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "video/CatalogueIndex.h"
#include "video/Season.h"
#include "video/Series.h"

namespace video {
namespace {

std::shared_ptr<Series> Episode(std::string id, std::string name) {
    auto series = std::make_shared<Series>();
    series->ID = std::move(id);
    series->Name = std::move(name);
    return series;
}

std::shared_ptr<Season> SeasonOf(std::initializer_list<std::shared_ptr<Series>> list) {
    auto season = std::make_shared<Season>();
    season->Series = list;
    for (const auto& series : season->Series)
        if (!series->Season) series->Season = season.get();
    return season;
}

// Two packs; "a.mp4" is listed three times under three records, "shared" is one season both packs list.
struct DuplicatesCatalogue {
    std::shared_ptr<Series> firstA = Episode("a.mp4", "first");
    std::shared_ptr<Series> secondA = Episode("a.mp4", "second");
    std::shared_ptr<Series> otherPackA = Episode("a.mp4", "other pack");
    std::shared_ptr<Series> b = Episode("b.mp4", "b");
    std::shared_ptr<Series> c = Episode("c.mp4", "c");
    std::shared_ptr<Season> shared = SeasonOf({c});
    Catalogue catalogue;

    DuplicatesCatalogue() {
        catalogue.resize(2);
        catalogue[0].Seasons = {SeasonOf({b, firstA}), SeasonOf({secondA}), shared};
        catalogue[1].Seasons = {shared, SeasonOf({otherPackA, b})};
    }
};

TEST(CatalogueIndex, TheFirstListingOfAnIdOrASeasonWins) {
    DuplicatesCatalogue f;
    CatalogueIndex index;
    index.Build(f.catalogue);

    struct Row {
        std::size_t pack;
        const char* id;
        const Series* found;  // null: not in that pack
    };
    const Row rows[] = {
        {0, "a.mp4", f.firstA.get()}, {1, "a.mp4", f.otherPackA.get()}, {0, "b.mp4", f.b.get()},
        {1, "c.mp4", f.c.get()},      {0, "missing.mp4", nullptr},      {7, "a.mp4", nullptr},
    };
    for (const auto& row : rows) {
        const auto* found = index.FindInPack(row.pack, row.id);
        EXPECT_EQ(found ? found->get() : nullptr, row.found) << row.pack << " " << row.id;
    }
    ASSERT_NE(index.Find("a.mp4"), nullptr);
    EXPECT_EQ(index.Find("a.mp4")->get(), f.firstA.get());
    EXPECT_EQ(index.Find(""), nullptr);
    EXPECT_EQ(index.FirstEpisode().get(), f.b.get());

    EXPECT_EQ(index.PackOfSeason(f.shared.get()), 0u);
    EXPECT_EQ(index.PackOfSeason(f.catalogue[1].Seasons[1].get()), 1u);
    EXPECT_EQ(index.PackOfSeason(nullptr), CatalogueIndex::kNone);

    // "b" sits in both packs: each pack answers with its own season.
    EXPECT_EQ(index.FirstSeasonInPack(0, *f.b), 0);
    EXPECT_EQ(index.FirstSeasonInPack(1, *f.b), 1);
    EXPECT_EQ(index.FirstSeasonInPack(1, *f.firstA), -1);
    EXPECT_EQ(index.PositionInOwnSeason(*f.firstA), 1);
    EXPECT_EQ(index.PositionInOwnSeason(*f.c), 0);
}

// Each pack answers with its own first listing of an id, whichever pack listed it first, and never with
// another pack's: also past an empty pack, and for an id a pack lists twice.
TEST(CatalogueIndex, EveryPackFindsItsOwnFirstListing) {
    const auto x0 = Episode("x.mp4", "x0"), y2 = Episode("y.mp4", "y2"), x2 = Episode("x.mp4", "x2"),
               x2again = Episode("x.mp4", "x2 again"), x3 = Episode("x.mp4", "x3"), y4 = Episode("y.mp4", "y4");
    Catalogue catalogue(5);
    catalogue[0].Seasons = {SeasonOf({x0})};
    catalogue[2].Seasons = {SeasonOf({y2}), SeasonOf({x2, x2again})};
    catalogue[3].Seasons = {SeasonOf({x3})};
    catalogue[4].Seasons = {SeasonOf({y4})};
    CatalogueIndex index;
    index.Build(catalogue);

    struct Row {
        std::size_t pack;
        const char* id;
        const Series* found;
    };
    const Row rows[] = {
        {0, "x.mp4", x0.get()}, {1, "x.mp4", nullptr}, {2, "x.mp4", x2.get()},  {3, "x.mp4", x3.get()}, {4, "x.mp4", nullptr},
        {0, "y.mp4", nullptr},  {2, "y.mp4", y2.get()}, {3, "y.mp4", nullptr}, {4, "y.mp4", y4.get()}, {5, "x.mp4", nullptr},
    };
    for (const auto& row : rows) {
        const auto* found = index.FindInPack(row.pack, row.id);
        EXPECT_EQ(found ? found->get() : nullptr, row.found) << row.pack << " " << row.id;
    }
    EXPECT_EQ(index.Find("x.mp4")->get(), x0.get());
    EXPECT_EQ(index.Find("y.mp4")->get(), y2.get());
}

TEST(CatalogueIndex, AnIndexOutlivingItsCatalogueStillAnswersWithItsOwnRecords) {
    CatalogueIndex index;
    std::weak_ptr<Series> watched;
    Catalogue rebuilt;
    {
        DuplicatesCatalogue f;
        index.Build(f.catalogue);
        watched = f.firstA;
        rebuilt = std::move(f.catalogue);
        rebuilt[0].Seasons.clear();
        EXPECT_FALSE(index.IsCurrentFor(rebuilt));
    }
    rebuilt.clear();
    ASSERT_NE(index.Find("a.mp4"), nullptr);
    EXPECT_EQ(index.Find("a.mp4")->get(), watched.lock().get());
    EXPECT_EQ(index.Find("a.mp4")->get()->Name, "first");

    index.Build(rebuilt);
    EXPECT_TRUE(index.IsCurrentFor(rebuilt));
    EXPECT_EQ(index.Find("a.mp4"), nullptr);
    EXPECT_TRUE(watched.expired()) << "a rebuilt index lets the old records go";
}

// The id table keeps its ids' bytes itself: they stay good when the table is moved (the read hands its
// table over), a copy keeps its own, and a table moved from or cleared takes new ids without touching the
// bytes another table holds.
TEST(SeriesIdTable, IdsStayGoodThroughMovesCopiesAndReuse) {
    SeriesIdTable table;
    std::vector<std::string> ids;
    for (int i = 0; i < 3000; ++i) ids.push_back("en_s" + std::to_string(i / 100) + "_e" + std::to_string(i) + "_long_enough.mp4");
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(table.TryAdd(ids[i], i));
    EXPECT_FALSE(table.TryAdd(ids[7], 99));

    SeriesIdTable moved = std::move(table);
    SeriesIdTable copy = moved;
    // The moved-from table used again, beside the table it was moved to.
    for (int k = 0; k < 50; ++k) {
        table.TryAdd("r" + std::to_string(k), 1);
        moved.TryAdd("m" + std::to_string(k), 2);
    }
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(table[static_cast<std::size_t>(k)].first, "r" + std::to_string(k));
        ASSERT_EQ(moved.Find("m" + std::to_string(k)), 2u);
    }
    moved.clear();
    moved.TryAdd("after clear.mp4", 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(copy[i].first, ids[i]);
        ASSERT_EQ(copy.Find(ids[i]), i);
    }
    EXPECT_EQ(copy.Find(ids[7]), 7u);
    EXPECT_EQ(table.size(), 50u);
    EXPECT_EQ(moved[0].first, "after clear.mp4");
    EXPECT_FALSE(moved.Contains(ids[0]));
}

}  // namespace
}  // namespace video
