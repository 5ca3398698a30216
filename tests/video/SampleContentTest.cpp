// The shipped copies that tools/sample-content generates read as the catalogue expects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ResourceStore.h"
#include "video/CatalogueFile.h"
#include "video/CrossPromoData.h"
#include "video/GameConfig.h"
#include "video/VodDirs.h"

namespace {

// Loads the shipped catalogue, promotion list and games list through the resource store, parses
// each with its own reader and checks a few fields that depend on defaults or conversion. The
// catalogue decides whether the test runs at all: without it the test is skipped, but once it is
// there the other two files must load as well.
TEST(SampleContent, ShippedCopiesReadAsTheirRecords) {
    platform::ResourceStore resources(platform::ResourceStore::BuildRoots());
    auto catalogueText = resources.LoadText(video::VodDirs::DefaultVideoCfgPath);
    if (!catalogueText) GTEST_SKIP() << "the sample content has not been generated";

    std::vector<std::string> log;
    auto catalogue = video::CatalogueFile::Parse(*catalogueText, [&log](std::string_view line) { log.emplace_back(line); });
    ASSERT_TRUE(catalogue);
    // A catalogue that parses but makes the reader report a line still fails here.
    EXPECT_TRUE(log.empty());
    std::vector<std::string> codes;
    for (const auto& pack : *catalogue) codes.emplace_back(pack.FolderName());
    EXPECT_THAT(codes, ::testing::ElementsAre("en", "ru", "es", "ar"));
    const auto& first = *catalogue->front().Seasons.at(0)->Series.at(0);
    EXPECT_EQ(first.ID, "en_s1_e01.mp4");
    // 0 marks an episode whose small picture is shipped, so the preview step does not download it.
    EXPECT_EQ(first.Preview32Size, 0u);
    EXPECT_GT(first.NormalQualityVideoSize, first.LowQualityVideoSize);
    EXPECT_DOUBLE_EQ(first.NextButtonPushSeconds(), 2.5);

    auto promoText = resources.LoadText(video::VodDirs::DefaultCrossPromoCfgPath);
    ASSERT_TRUE(promoText);
    auto promo = video::CrossPromoData::Parse(*promoText, {});
    ASSERT_TRUE(promo);
    ASSERT_EQ(promo->CrossPromoGames.size(), 3u);
    EXPECT_EQ(promo->CrossPromoGames[1].NameFor("ar"), "Bedtime Stars");  // no Arabic name: the first member
    EXPECT_TRUE(promo->CrossPromoGames[1].DevBuildOnly);
    // A promotion without this link reads as an empty string and does not fail the parse.
    EXPECT_EQ(promo->CrossPromoGames[2].LinkGooglePlay, "");

    auto gamesText = resources.LoadText(video::VodDirs::DefaultGamesCfgPath);
    ASSERT_TRUE(gamesText);
    auto games = video::GamesList::Parse(*gamesText, {});
    ASSERT_TRUE(games);
    EXPECT_EQ(games->DefaultGames.size(), 6u);
    // The order of the systems in the file is kept, since ElementsAre compares by position.
    EXPECT_THAT(games->DefaultGames[1].OS, ::testing::ElementsAre(video::OsType::Android, video::OsType::IOS));
    EXPECT_FALSE(games->LocalizationGames.empty());
}

}  // namespace
