#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ArabicShaping.h"

namespace {

using namespace platform;

TEST(Utf8, RoundTripsEveryEncodingLength) {
    const std::string text = "a\u00E9\u0645\u6F22\U0001F600";
    const std::u32string codePoints = Utf8ToUtf32(text);
    EXPECT_EQ(codePoints, (std::u32string{U'a', 0xE9, 0x645, 0x6F22, 0x1F600}));
    EXPECT_EQ(Utf32ToUtf8(codePoints), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\x80"
         "b",
         U"a\uFFFDb"},                                      // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"ok\xE2\x82", U"ok\uFFFD\uFFFD"},                  // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf32(c.bytes), c.expected);
    EXPECT_EQ(Utf32ToUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

TEST(ArabicShaping, JoinsLettersAndFormsLamAlef) {
    // Seen (initial), lam-alef (final ligature), meem (isolated): four letters, three glyphs.
    EXPECT_EQ(ArabicShaping::Shape(std::u32string(U"\u0633\u0644\u0627\u0645")), U"\uFEB3\uFEFC\uFEE1");
    // Vowel marks go, Western digits and Latin stay.
    EXPECT_EQ(ArabicShaping::Shape(std::u32string(U"\u0628\u064E 12 ab")), U"\uFE8F 12 ab");
}

TEST(ArabicShaping, LineLayoutMapsEveryCodePoint) {
    // "مرحبا Tom 12": the Arabic word runs right to left, the Latin word and the number left to right.
    const std::u32string line = U"\u0645\u0631\u062D\u0628\u0627 Tom 12";
    const auto layout = ArabicShaping::LayOutRightToLeftLine(line);
    ASSERT_EQ(layout.visual.size(), line.size());
    // "Tom 12" is one left-to-right run: a number after a Latin word joins it.
    EXPECT_EQ(layout.visual.substr(0, 7), U"Tom 12 ");
    for (std::size_t i = 0; i < line.size(); ++i) {
        ASSERT_GE(layout.visualIndex[i], 0);
        if (line[i] < 0x80 && line[i] != U' ') {
            EXPECT_EQ(layout.visual[layout.visualIndex[i]], line[i]);
        }
    }
    EXPECT_TRUE(layout.rightToLeft[0]);
    EXPECT_FALSE(layout.rightToLeft[6]);  // "T"
}

TEST(ArabicShaping, DroppedCodePointsHaveNoVisualIndex) {
    // Lam with a fatha, then alef: the mark goes and the alef melts into the ligature.
    const auto layout = ArabicShaping::LayOutRightToLeftLine(U"\u0644\u064E\u0627");
    EXPECT_EQ(layout.visual, U"\uFEFB");
    EXPECT_EQ(layout.visualIndex[1], -1);
    // One of the two letters carries the ligature glyph, the other none.
    EXPECT_EQ(std::min(layout.visualIndex[0], layout.visualIndex[2]), -1);
    EXPECT_EQ(std::max(layout.visualIndex[0], layout.visualIndex[2]), 0);
}

}  // namespace
