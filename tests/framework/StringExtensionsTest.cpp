/*
 * Checks the string helpers for colour tags, Base64, compression and reversal against fixed
 * results and round trips. Input that cannot be decoded must give an empty optional, while decoded
 * bytes that are not UTF-8 are replaced. The compression tests unpack the Base64 themselves and so
 * depend on the layout inside it: a four-byte length, then gzip data. WithLength uses that layout
 * to put a false length in front of good data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/StringExtensions.h"
#include "platform/Base64.h"

namespace {

namespace se = framework::StringExtensions;
using platform::Color;

TEST(StringExtensionsColor, SixUpperCaseDigitsWithoutAlpha) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Each channel is scaled to 255 and written as two hex digits: 0.2, 0.4 and 0.6 give 51, 102
    // and 153, which is 336699. Alpha differs between rows without changing the result.
    const Case cases[] = {
        {Color::Red(), "FF0000"},
        {Color{1.0f, 0.0f, 0.0f, 0.5f}, "FF0000"},
        {Color::Gray(), "808080"},
        {Color::White(), "FFFFFF"},
        {Color{0.2f, 0.4f, 0.6f, 0.0f}, "336699"},
        {Color{0.0f, 0.0f, 0.0f, 1.0f}, "000000"},
        {Color{2.0f, -1.0f, 0.0f, 1.0f}, "FF0000"},  // out-of-range channels are clamped
        {Color::FromRgba32(143, 202, 0), "8FCA00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(se::Color("hi", c.color), std::string("<color=#") + c.hex + ">hi</color>") << c.hex;
}

TEST(StringExtensionsBase64, RoundTripOfNonLatinText) {
    const std::string text = "مرحبا — Привет — 漢字 😀";
    EXPECT_EQ(se::DecryptFromBase64ToString(se::EncryptToBase64(text)), text);
}

TEST(StringExtensionsBase64, StrippedPaddingIsRepaired) {
    struct Case {
        const char* base64;
        std::optional<std::string> text;
    };
    // Missing padding follows from the length: "TWE" lacks one sign and "TQ" two. A lone "T" holds
    // only 6 bits, less than a byte, so no padding can complete it.
    const Case cases[] = {
        {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TWE", "Ma"},       {"TQ==", "M"},
        {"TQ", "M"},     {"", ""},       {"T", std::nullopt}, {"TW@=", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(se::DecryptFromBase64ToString(c.base64), c.text) << c.base64;
}

TEST(StringExtensionsBase64, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(se::DecryptFromBase64ToString(platform::Base64Encode("a\xFF"
                                                                   "b")),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(StringExtensionsCompress, RoundTripOfNonLatinAndEmptyText) {
    for (std::string text : {std::string("مرحبا بالعالم، Привет, 漢字 😀"), std::string(), std::string(5000, 'z')})
        EXPECT_EQ(se::DecompressString(se::CompressString(text)), text) << text.size();
}

TEST(StringExtensionsCompress, LayoutIsLittleEndianLengthThenGzip) {
    const std::string text = "مرحبا";  // 10 bytes of UTF-8
    auto bytes = platform::Base64Decode(se::CompressString(text));
    ASSERT_TRUE(bytes && bytes->size() > 6);
    // Five Arabic letters of two bytes each make 10, or 0x0A, lowest byte first. The explicit size
    // 4 keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(bytes->substr(0, 4), std::string("\x0A\x00\x00\x00", 4));
    // The cast matters for the second gzip byte: where char is signed, 0x8B would compare as a
    // negative number.
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[4]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[5]), 0x8B);
}

// Replaces the stored length and leaves the gzip data as it was; 22 becomes the bytes 16 00 00 00.
// The input must be valid Base64 of at least four bytes, since neither is checked here.
std::string WithLength(const std::string& compressed, std::uint32_t length) {
    auto bytes = *platform::Base64Decode(compressed);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return platform::Base64Encode(bytes);
}

TEST(StringExtensionsCompress, DamagedInputIsRefused) {
    const std::string good = se::CompressString("a short text to squeeze");
    auto bytes = *platform::Base64Decode(good);
    // A gzip stream ends in an 8-byte trailer, so cutting 12 bytes removes the trailer and the end
    // of the packed data.
    const std::string truncated = platform::Base64Encode(bytes.substr(0, bytes.size() - 12));
    const std::string garbage = platform::Base64Encode(std::string("\x05\x00\x00\x00hello", 9));
    // The text has 23 bytes, so 22 and 24 are each off by one. The next two lengths are the
    // largest signed 32-bit value and the first with the sign bit set. "AAA=" decodes to two
    // bytes, too few for the length field.
    for (const std::string& input :
         {WithLength(good, 22), WithLength(good, 24), WithLength(good, 0x7FFFFFFF), WithLength(good, 0x80000000u),
          truncated, garbage, std::string("@@@@"), std::string("AAA=")})
        EXPECT_EQ(se::DecompressString(input), std::nullopt) << input;
}

TEST(StringExtensionsReverse, ReversesCodePointsNotBytes) {
    // The characters take 1, 2, 3 and 4 bytes in UTF-8, so reversing bytes would break all but the
    // first.
    EXPECT_EQ(se::ArabicReverseText("aé漢😀"), "😀漢éa");
    EXPECT_EQ(se::ArabicReverseText("سلام"), "مالس");
    EXPECT_EQ(se::ArabicReverseText(""), "");
}

}  // namespace
