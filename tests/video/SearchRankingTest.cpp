// The search's word match and scores, and the ranking of a language's entries, on hand-made seasons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "video/SearchController.h"
#include "video/SearchText.h"
#include "video/Season.h"
#include "video/Series.h"

namespace {

using video::SearchController;
using video::Season;
using video::Series;

// Checks the search from the bottom up: how one typed word scores against a keyword, how a text is
// cut into folded words, and how whole seasons are ranked by the sum of those scores. The ranking
// tests build seasons with Add and read back names through Rank. Ranking also writes to the
// entries, because it appends the name to an entry's search text, so the order of calls inside a
// test matters.
struct ScoreCase {
    const char* what;
    std::vector<std::string> keywords;
    std::vector<std::string> typed;
    int score;
};

TEST(SearchScoreTest, TolerantCaseInsensitivePrefixMatch) {
    // Scores are written as matching letters plus 1 for a match without a wrong letter. "axo"
    // against "Acorn," matches a and o, has one wrong letter and scores 2; a second wrong letter
    // gives 0. Letters are compared from the start of the keyword. In the "sno", "flake" row both
    // fours come from "sno", which begins both keywords, while "flake" begins neither.
    const std::vector<ScoreCase> cases = {
        {"exact prefix, other case, keyword ending in a comma", {"Acorn,"}, {"aCO"}, 3 + 1},
        {"middle letter wrong: no bonus", {"Acorn,"}, {"axo"}, 2},
        {"two letters wrong", {"Acorn,"}, {"xxo"}, 0},
        {"first letter wrong", {"Acorn,"}, {"bcorn"}, 4},
        {"the whole keyword, comma typed too", {"forest,"}, {"FOREST,"}, 7 + 1},
        {"the comma stays on the keyword", {"forest,"}, {"forest"}, 6 + 1},
        {"typed word longer than the keyword", {"owl"}, {"owls"}, 0},
        {"empty typed word", {"owl"}, {""}, 0},
        {"one-letter word, wrong", {"owl"}, {"x"}, 0},
        {"Cyrillic in other cases", {"Снежинка"}, {"сНЕЖ"}, 4 + 1},
        {"Cyrillic yo", {"ЁЖИК"}, {"ёжи"}, 3 + 1},
        {"Cyrillic with one typo", {"снежинка"}, {"снежынка"}, 7},
        {"Cyrillic with two typos", {"снежинка"}, {"снижынка"}, 0},
        {"Arabic prefix", {"بلوطة"}, {"بلو"}, 3 + 1},
        {"Arabic with one wrong letter", {"بلوطة"}, {"بكو"}, 2},
        {"Spanish accented capital", {"Búho"}, {"BÚH"}, 3 + 1},
        {"two typed words add up", {"snow", "snowflake"}, {"sno", "flake"}, (3 + 1) + (3 + 1)},
        {"a number keyword", {"12"}, {"1"}, 1 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SearchController::CompareLists(c.keywords, c.typed), c.score);
    }
    // Like alone: the match count, no bonus.
    EXPECT_EQ(SearchController::Like("Acorn,", "aco"), 3);
    EXPECT_EQ(SearchController::Like("Acorn,", "axo"), 2);
    EXPECT_EQ(SearchController::Like("Acorn,", "xxo"), 0);
}

TEST(SearchTextTest, WordsAreFoldedCodePointsSplitAtWhiteSpace) {
    video::search_text::FoldedText text;
    // Mixes leading and double spaces, a tab, a byte that is not valid UTF-8 and a no-break space.
    text.AddWords("  Ёжик,  лес\tи\xff МОРЕ\u00a0Sea ");
    auto lower = [&text](std::size_t i) {
        std::u32string word;
        for (const auto letter : text.WordAt(i)) word += letter.lower;
        return word;
    };
    // Five words: runs of white space and the spaces at both ends make no empty words, which would
    // otherwise shift the indices below.
    ASSERT_EQ(text.words.size(), 5u);
    EXPECT_EQ(lower(0), U"ёжик,");
    EXPECT_EQ(lower(1), U"лес");
    EXPECT_EQ(lower(2), U"и\uFFFD");  // a stray byte is one character, not a crash
    EXPECT_EQ(lower(3), U"море");
    EXPECT_EQ(lower(4), U"sea");  // a no-break space parts words too
    // The upper-case form is kept beside the lower-case one, for yo as well.
    EXPECT_EQ(text.WordAt(0).front().upper, U'Ё');
}

// Seasons built by hand: entries get their catalogue numbers as the numbering step gives them.
class SearchRankingTest : public ::testing::Test {
protected:
    // Creates the missing seasons up to the given index. A promotion gets Index 0 and does not
    // advance the count, so Index and position in the catalogue drift apart once a promotion is
    // present. The entry is returned so that a test can look at what ranking did to it.
    std::shared_ptr<Series> Add(std::size_t season, std::string name, std::string words, bool promo = false) {
        while (seasons.size() <= season) seasons.push_back(std::make_shared<Season>());
        auto series = std::make_shared<Series>();
        series->Name = std::move(name);
        series->ID = series->Name + ".mp4";
        series->DesctriptionForSearch = std::move(words);
        series->IsCrossPromo = promo;
        series->Index = promo ? 0 : ++numbered;
        seasons[season]->Series.push_back(series);
        return series;
    }
    // The same scratch serves all calls of a test, so matches left from an earlier text would show
    // up in the names.
    std::vector<std::string> Rank(const std::string& text) {
        std::vector<std::string> names;
        for (const auto& match : SearchController::Rank(seasons, text, scratch)) names.push_back(match.series->Name);
        return names;
    }

    std::vector<std::shared_ptr<Season>> seasons;
    SearchController::Scratch scratch;
    int numbered = 0;
};

TEST_F(SearchRankingTest, BestFirstWithTiesInCatalogueOrder) {
    Add(0, "Alpha", "sea crab");
    Add(0, "Delta", "sand");
    Add(1, "Bravo", "sea song");
    Add(1, "Charlie", "song owl");
    // Alpha and Bravo score alike: catalogue order.
    EXPECT_EQ(Rank("sea"), (std::vector<std::string>{"Alpha", "Bravo"}));
    // Both words (4 + 5) above one word: "song" (5), then "sea" (4).
    EXPECT_EQ(Rank("sea song"), (std::vector<std::string>{"Bravo", "Charlie", "Alpha"}));
    // A text without a match, an empty one and one of spaces alone all give an empty list, not the
    // whole catalogue.
    EXPECT_TRUE(Rank("volcano").empty());
    EXPECT_TRUE(Rank("").empty());
    EXPECT_TRUE(Rank("   ").empty());
}

TEST_F(SearchRankingTest, NumbersMatchPositionsThatCountCrossPromotionEntriesWhichAreNeverListed) {
    // Each season starts with the same cross-promotion entry, as the catalogue load puts it there.
    auto promo = Add(0, "Promo", "", true);
    Add(0, "Acorn", "acorn");   // position 2
    Add(0, "Picnic", "picnic");  // position 3
    // Made by hand because the shared promotion entry has to stand first in the season, before Add
    // appends to it.
    seasons.push_back(std::make_shared<Season>());
    seasons[1]->Series.push_back(promo);  // position 4
    Add(1, "Owl", "owl");                 // position 5
    // Acorn has Index 1 and Picnic has Index 2, so finding Acorn shows that the number searched is
    // the position, with the promotion counted as 1.
    EXPECT_EQ(Rank("2"), (std::vector<std::string>{"Acorn"}));
    EXPECT_EQ(Rank("5"), (std::vector<std::string>{"Owl"}));
    // Positions 1 and 4 belong to the promotion: they are used up but list nothing.
    EXPECT_TRUE(Rank("1").empty());
    EXPECT_TRUE(Rank("4").empty());
    EXPECT_TRUE(Rank("Promo").empty());
    EXPECT_TRUE(promo->DesctriptionForSearch.empty());  // a cross-promotion entry is never scanned
}

TEST_F(SearchRankingTest, TheNameIsAppendedOnceAndAMissingSearchTextMatchesByName) {
    auto acorn = Add(0, "Lost Acorn", "acorn squirrel");
    auto bare = Add(0, "Little Lighthouse", "");
    // "lig" fits "Lighthouse" fully and "Little" with one wrong letter. "Lost" differs in two
    // letters, so the other entry stays out.
    EXPECT_EQ(Rank("lig"), (std::vector<std::string>{"Little Lighthouse"}));
    EXPECT_EQ(Rank("lost"), (std::vector<std::string>{"Lost Acorn"}));
    // The third search over the same entries; if each search appended the name, it would now stand
    // there three times.
    Rank("acorn");
    EXPECT_EQ(acorn->DesctriptionForSearch, "acorn squirrel, Lost Acorn");
    // The separator is written even before the first name, so an empty text becomes one that
    // starts with a comma.
    EXPECT_EQ(bare->DesctriptionForSearch, ", Little Lighthouse");
}

}  // namespace
