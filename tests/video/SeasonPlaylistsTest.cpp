// The playlists of the season tabs and the selection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "video/LanguagePack.h"
#include "video/SeasonController.h"

namespace {

using video::PlayList;
using video::SeasonController;
using video::Series;

// ID and Name get the same string, so a failed comparison of ids names the episode directly.
// Fields not set here keep the defaults of Series.
std::shared_ptr<Series> Make(const std::string& id, bool isNew = false, bool promo = false) {
    auto s = std::make_shared<Series>();
    s->ID = id;
    s->Name = id;
    s->IsNew = isNew;
    s->IsCrossPromo = promo;
    return s;
}

// Two seasons, each led by the same cross-promotion entry, as the catalogue load leaves them.
struct PackFixture {
    // Both seasons hold the same promo object, not two copies, so one id in the followed set
    // concerns its entry in each season. Exactly one episode per season is flagged new: a.mp4 in
    // Forest and d.mp4 in Sea.
    PackFixture() {
        promo = Make("promo.game", false, true);
        auto s1 = std::make_shared<video::Season>();
        s1->Name = "Forest";
        s1->Series = {promo, Make("a.mp4", true), Make("b.mp4")};
        auto s2 = std::make_shared<video::Season>();
        s2->Name = "Sea";
        s2->Series = {promo, Make("c.mp4"), Make("d.mp4", true)};
        pack.Seasons = {s1, s2};
    }
    // The callbacks capture this and read the three sets when they are called, not when Facts()
    // runs. A test may therefore change the sets between calls, but the fixture must outlive the
    // facts it hands out.
    SeasonController::ListFacts Facts() {
        SeasonController::ListFacts facts;
        // Answers true for a cross-promotion entry even when its id is not in the set, so keeping
        // such entries out of the downloaded list is left to the code under test.
        facts.inDownloads = [this](const Series& s) { return downloaded.count(s.ID) > 0 || s.IsCrossPromo; };
        facts.isLiked = [this](const std::string& id) { return liked.count(id) > 0; };
        facts.isFollowedPromo = [this](const Series& s) { return followed.count(s.ID) > 0; };
        return facts;
    }
    static std::vector<std::string> Ids(const PlayList& list) {
        std::vector<std::string> ids;
        for (auto& s : list.Series) ids.push_back(s->ID);
        return ids;
    }
    video::LanguagePack pack;
    std::shared_ptr<Series> promo;
    std::set<std::string> downloaded, liked, followed;
};

TEST(SeasonPlaylists, SpecialListsComeFirstThenOneListPerSeason) {
    PackFixture f;
    auto lists = SeasonController::BuildPlaylists(f.pack, "Latest", f.Facts());
    ASSERT_EQ(lists.size(), 5u);
    // The position in the vector is the Id plus 3: Forest has Id 0 and sits at lists[3], Sea has
    // Id 1 and sits at lists[4].
    const std::vector<int> ids = {-3, -2, -1, 0, 1};
    const std::vector<std::string> names = {"Загруженные", "Избранное", "Latest", "Forest", "Sea"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i].Id, ids[i]);
        EXPECT_EQ(lists[i].Name, names[i]);
    }
    // The newest list is empty too, although a.mp4 and d.mp4 are flagged new: building only
    // creates the special lists, and FillSpecialLists puts the episodes in.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lists[static_cast<std::size_t>(i)].Series.empty());
    EXPECT_EQ(PackFixture::Ids(lists[3]), (std::vector<std::string>{"promo.game", "a.mp4", "b.mp4"}));
    // The season lists share the catalogue's objects.
    EXPECT_EQ(lists[3].Series[1], f.pack.Seasons[0]->Series[1]);
}

TEST(SeasonPlaylists, FollowedCrossPromotionEntryIsLeftOutOfEverySeason) {
    PackFixture f;
    // Has to come before BuildPlaylists, which is where the season lists get their entries.
    f.followed.insert("promo.game");
    auto lists = SeasonController::BuildPlaylists(f.pack, "Latest", f.Facts());
    EXPECT_EQ(PackFixture::Ids(lists[3]), (std::vector<std::string>{"a.mp4", "b.mp4"}));
    EXPECT_EQ(PackFixture::Ids(lists[4]), (std::vector<std::string>{"c.mp4", "d.mp4"}));
}

TEST(SeasonPlaylists, SpecialListsFollowDownloadsLikesAndNewFlags) {
    PackFixture f;
    auto lists = SeasonController::BuildPlaylists(f.pack, "Latest", f.Facts());
    f.downloaded = {"b.mp4", "a.mp4"};
    f.liked = {"a.mp4", "c.mp4"};
    SeasonController::FillSpecialLists(lists, f.pack, f.Facts());
    // Catalogue order, whatever order the facts came in; one episode may be in all three.
    EXPECT_EQ(PackFixture::Ids(lists[0]), (std::vector<std::string>{"a.mp4", "b.mp4"}));
    EXPECT_EQ(PackFixture::Ids(lists[1]), (std::vector<std::string>{"a.mp4", "c.mp4"}));
    // Comes from the IsNew flags alone; d.mp4 is neither downloaded nor liked.
    EXPECT_EQ(PackFixture::Ids(lists[2]), (std::vector<std::string>{"a.mp4", "d.mp4"}));
    // Refilled, not appended.
    f.downloaded.clear();
    SeasonController::FillSpecialLists(lists, f.pack, f.Facts());
    EXPECT_TRUE(lists[0].Series.empty());
}

TEST(SeasonPlaylists, CrossPromotionEntriesNeverEnterTheDownloadedList) {
    PackFixture f;
    // Its expected size is 0 and it has no file, which reads as complete: it still stays out.
    auto lists = SeasonController::BuildPlaylists(f.pack, "Latest", f.Facts());
    // Nothing is marked as downloaded, so the promo entry, found once in each season, is the only
    // candidate that inDownloads accepts.
    SeasonController::FillSpecialLists(lists, f.pack, f.Facts());
    EXPECT_TRUE(lists[0].Series.empty());
}

TEST(SeasonSelection, RememberedListIsKeptOnlyWhenItExistsAndIsNotEmpty) {
    PackFixture f;
    auto lists = SeasonController::BuildPlaylists(f.pack, "Latest", f.Facts());
    struct Row {
        // All three numbers are list Ids, not positions in the vector: 1 means Sea, at lists[4].
        int remembered;
        bool fillSpecial;
        int valid;
        int shown;
    };
    const Row rows[] = {
        {1, false, 1, 1},
        // At entry the special lists are still empty: a remembered special list falls back to season 0,
        // and an empty one shows the newest list instead.
        {-2, false, 0, -1},
        {-3, false, 0, -1},
        {-1, false, 0, -1},
        {-2, true, -2, -2},
        {-1, true, -1, -1},
        // No such list.
        {7, false, 0, -1},
        {-4, false, 0, -1},
        {-1000, false, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.remembered << (row.fillSpecial ? " filled" : " empty"));
        if (row.fillSpecial) {
            // One like fills list -2, and the IsNew flags fill list -1. The downloaded list stays
            // empty even after this fill, so no filled row uses -3.
            f.liked = {"a.mp4"};
            SeasonController::FillSpecialLists(lists, f.pack, f.Facts());
        } else {
            // The rows share one set of lists, so a row marked empty must undo the fill of an
            // earlier row.
            for (int i = 0; i < 3; ++i) lists[static_cast<std::size_t>(i)].Series.clear();
        }
        EXPECT_EQ(SeasonController::ValidSelection(lists, row.remembered), row.valid);
        // Takes the remembered Id itself, not the result of ValidSelection, and the two can
        // differ: for 7 the valid selection is season 0, while the list shown is -1.
        EXPECT_EQ(SeasonController::ShownIndex(lists, row.remembered), row.shown);
    }
}

TEST(SeasonPlaylists, PackWithoutSeasonsGivesOnlyTheSpecialLists) {
    video::LanguagePack empty;
    PackFixture f;
    auto lists = SeasonController::BuildPlaylists(empty, "Latest", f.Facts());
    EXPECT_EQ(lists.size(), 3u);
    // The fallback is 0 even though no list has that Id here, so a valid selection does not
    // guarantee that Find returns a list.
    EXPECT_EQ(SeasonController::ValidSelection(lists, 0), 0);
    EXPECT_EQ(SeasonController::Find(lists, 0), nullptr);
}

}  // namespace
