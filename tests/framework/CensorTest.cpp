#include "framework/Censor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CensorDictionary.h"

namespace {

using framework::Censor;
using framework::CensorDictionary;

TEST(CensorTest, TheListsAreBuiltLetterByLetter) {
    EXPECT_EQ(CensorDictionary::Pretex().size(), 37u);
    EXPECT_EQ(CensorDictionary::Badwords().size(), 17u);
    EXPECT_EQ(CensorDictionary::WordPattern("зо"), "[зz3] ?[оo0] ?");
    EXPECT_EQ(CensorDictionary::LetterSet("ос"), "[оo0сcs]");
}

// The shipped stand-in roots are garden words ("редиск", "капуст", "морков", "огур", "чеснок", ...).
TEST(CensorTest, RootsAtTheStartBareOrAfterAPrefix) {
    struct Row {
        std::string text;
        bool filtered;
    };
    const std::vector<Row> rows = {
        {"редиска", true},
        {"РЕДИСКА на грядке", true},         // letter case does not matter
        {"Редиска", true},
        {"pедиcкa", true},                   // Latin look-alikes
        {"4есноком", true},                  // a digit for a letter
        {"0гурец", true},
        {"р е д и с к а", true},             // a single space after each letter
        {"ре  диска", false},                // two are not
        {"подредиска", true},                // after a prefix
        {"прикапустный", true},
        {"раскапустить", true},              // "рас" before a voiceless consonant
        {"разкапустить", false},             //   "раз" is not written there
        {"безморковный", true},              // "без" before a voiced one
        {"бесморковный", false},             //   "бес" is not
        {"недоогурец", true},
        {"моя редиска", false},              // only the beginning is tested
        {"хорошая погода", false},
        {"", false},
        {"ред", false},
        {std::string("\xff\xfe") + "редиска", false},  // not UTF-8
    };
    for (const auto& row : rows) EXPECT_EQ(Censor::ContainsObsceneLanguage(row.text), row.filtered) << row.text;
}

}  // namespace
