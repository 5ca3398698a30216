#include <fribidi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/StringExtensions.h"
#include "platform/ArabicShaping.h"

// The reference for what a right-to-left label must show: FriBiDi's own one-call logical-to-visual
// conversion with Arabic shaping, line by line, with a right-to-left base direction.

namespace {

using platform::Utf32ToUtf8;
using platform::Utf8ToUtf32;

// The only tags the texts below use; the label reads them as styling, not glyphs.
const std::vector<std::u32string> kTags = {U"<color=#FF0000>", U"</color>", U"<b>", U"</b>"};

std::u32string WithoutTags(std::u32string text) {
    for (const auto& tag : kTags)
        for (auto at = text.find(tag); at != std::u32string::npos; at = text.find(tag)) text.erase(at, tag.size());
    return text;
}

// Display order (leftmost first) of one logical line. FriBiDi leaves a zero-width filler where a ligature
// swallowed a letter; no glyph is drawn for it, so it is dropped here as well.
std::u32string ReferenceVisualLine(std::u32string_view line) {
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiChar> visual(logical.size() + 1);
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (!logical.empty()) {
        EXPECT_NE(fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction,
                                  visual.data(), nullptr, nullptr, nullptr),
                  0);
    }
    std::u32string out;
    for (std::size_t i = 0; i < logical.size(); ++i)
        if (visual[i] != 0xFEFF) out += static_cast<char32_t>(visual[i]);
    return out;
}

// What the screen must show: each line of the logical text, vowel marks and tags left out, in display order.
std::string Reference(std::string_view logical) {
    std::u32string text = WithoutTags(Utf8ToUtf32(logical));
    std::erase_if(text, platform::ArabicShaping::IsHaraka);
    std::u32string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        out += ReferenceVisualLine(std::u32string_view(text).substr(start, i - start));
        if (i < text.size()) out += U'\n';
        start = i + 1;
    }
    return Utf32ToUtf8(out);
}

// What a right-to-left label draws from the text it is given: the code points in reverse order, line breaks
// included; tags are styling and draw nothing; a "{n}" placeholder is a unit (a formatter fills it in
// before drawing), so its characters keep their order.
std::string DrawnByRightToLeftLabel(std::string_view fixed) {
    std::u32string text = WithoutTags(Utf8ToUtf32(fixed));
    std::vector<std::u32string> units;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t j = i + 1;
        if (text[i] == U'{') {
            while (j < text.size() && text[j] >= U'0' && text[j] <= U'9') ++j;
            if (j > i + 1 && j < text.size() && text[j] == U'}') {
                units.push_back(text.substr(i, j - i + 1));
                i = j;
                continue;
            }
        }
        units.push_back(text.substr(i, 1));
    }
    std::u32string out;
    for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
    return Utf32ToUtf8(out);
}

// The part of `fixed` between the first `open` and the following `close`.
std::string Enclosed(const std::string& fixed, std::string_view open, std::string_view close) {
    auto from = fixed.find(open);
    if (from == std::string::npos) return "<no opening tag>";
    from += open.size();
    auto to = fixed.find(close, from);
    if (to == std::string::npos) return "<no closing tag>";
    return fixed.substr(from, to - from);
}

struct Case {
    const char* name;
    const char* text;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FixArabicStringReadsCorrectly : public testing::TestWithParam<Case> {};

TEST_P(FixArabicStringReadsCorrectly, LabelShowsTheVisualOrder) {
    const std::string text = GetParam().text;
    const std::string fixed = framework::StringExtensions::FixArabicString(text);
    EXPECT_EQ(DrawnByRightToLeftLabel(fixed), Reference(text)) << "fixed: " << fixed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FixArabicStringReadsCorrectly,
    testing::Values(
        Case{"PlainLine", "مرحبا بالعالم"}, Case{"LamAlefLigature", "السلام عليكم"},
        Case{"VowelMarksDropped", "مَرْحَبًا يَا صَدِيقِي"}, Case{"LatinWords", "شاهد Peppa Pig الآن"},
        Case{"LatinAtTheEnds", "Hello مرحبا world"}, Case{"Digits", "الحلقة 12 من 140"},
        Case{"NumberWithSeparators", "السعر 1,250.50 درهم"}, Case{"LatinAndDigitsTogether", "مرحبا Tom، عمرك 7 سنوات"},
        Case{"Brackets", "مرحبا (صديقي) هنا"}, Case{"OnlyLatin", "Hello world 42"},
        Case{"TwoLines", "السطر الأول\nالسطر الثاني"}, Case{"BlankLineKept", "سطر\n\nآخر"},
        Case{"TrailingLineBreak", "سطر\n"}, Case{"Placeholder", "لديك {0} رسائل جديدة"},
        Case{"PlaceholderBeforeArabicComma", "{0}، مرحبا"}, Case{"ManyDigitPlaceholders", "الحلقة {12} من {3}"},
        Case{"PlaceholderNextToLatin", "اضغط Play {0} مرة"},
        Case{"TagAndPlaceholder", "مرحبا <color=#FF0000>صديقي</color> {0}"},
        Case{"TaggedWordRepeatedUntagged", "<b>سلام</b> سلام يا سلام"}, Case{"TagAroundLatin", "اضغط <b>Play</b> الآن"},
        Case{"TagOverTwoLines", "<color=#FF0000>سطر\nآخر</color> هنا"}, Case{"LessThanWithoutGreaterThan", "أ < ب"},
        Case{"EmptyAngleBrackets", "أ <> ب"}, Case{"GreaterThanBeforeLessThan", "أ > ب < ج"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FixArabicString, EmptyTextStaysEmpty) { EXPECT_EQ(framework::StringExtensions::FixArabicString(""), ""); }

TEST(FixArabicString, LinesComeLastFirstAndBlankLinesStay) {
    const std::string fixed = framework::StringExtensions::FixArabicString("أول\n\nثالث");
    const auto first = fixed.find('\n');
    const auto second = fixed.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << fixed;
    EXPECT_EQ(fixed.substr(first + 1, second - first - 1), "");
    EXPECT_EQ(DrawnByRightToLeftLabel(fixed.substr(0, first)), Reference("ثالث"));
    EXPECT_EQ(DrawnByRightToLeftLabel(fixed.substr(second + 1)), Reference("أول"));
}

TEST(FixArabicString, PlaceholdersReadForwardsForTheFormatter) {
    const std::string fixed = framework::StringExtensions::FixArabicString("الحلقة {12} من {3}، {0}");
    for (const char* placeholder : {"{12}", "{3}", "{0}"})
        EXPECT_NE(fixed.find(placeholder), std::string::npos) << placeholder << " in " << fixed;
    EXPECT_EQ(fixed.find("}21{"), std::string::npos);
}

TEST(FixArabicString, TagsStayReadableAndEncloseTheirOwnText) {
    const std::string fixed = framework::StringExtensions::FixArabicString("مرحبا <color=#FF0000>صديقي</color> {0}");
    EXPECT_EQ(DrawnByRightToLeftLabel(Enclosed(fixed, "<color=#FF0000>", "</color>")), Reference("صديقي"));

    // Only the tagged occurrence is inside the tags; the equal words elsewhere are left alone.
    const std::string repeated = framework::StringExtensions::FixArabicString("<b>سلام</b> سلام يا سلام");
    EXPECT_EQ(DrawnByRightToLeftLabel(Enclosed(repeated, "<b>", "</b>")), Reference("سلام"));

    const std::string latin = framework::StringExtensions::FixArabicString("اضغط <b>Play</b> الآن");
    EXPECT_EQ(DrawnByRightToLeftLabel(Enclosed(latin, "<b>", "</b>")), "Play");
}

// The label turns the lines round, so a tag pair that spans a line break must still open before and close
// after the glyphs it styles in the text the label reads forwards.
TEST(FixArabicString, TagSpanningALineBreakStylesBothParts) {
    const std::string fixed = framework::StringExtensions::FixArabicString("هنا <b>سطر\nآخر</b> هنا");
    const auto lineBreak = fixed.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    const std::string top = fixed.substr(lineBreak + 1), bottom = fixed.substr(0, lineBreak);
    EXPECT_EQ(DrawnByRightToLeftLabel(Enclosed(top, "<b>", "</b>")), Reference("سطر"));
    EXPECT_EQ(DrawnByRightToLeftLabel(Enclosed(bottom, "<b>", "</b>")), Reference("آخر"));
}

TEST(FixArabicString, NoVowelMarksAndTheSameCountsOfAngleBracketsAsTags) {
    const std::string fixed = framework::StringExtensions::FixArabicString("<b>مَرْحَبًا</b> يَا صَدِيقِي");
    for (char32_t c : Utf8ToUtf32(fixed)) EXPECT_FALSE(platform::ArabicShaping::IsHaraka(c));
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), '<'), 2);
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), '>'), 2);
}

}  // namespace
