/*
 * Checks SHA-256 hashing, AES text encryption and a service that passes texts through unchanged.
 * One digest must come out alike from memory, a stream and a file. The encryption tests go through
 * KeyedService, which supplies the key, and check the round trip, the layout of vector, blocks and
 * tag, and that altered or malformed input gives no value instead of a text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/AESEncryptionService.h"
#include "framework/NoEncryptionService.h"
#include "framework/SHA256Generator.h"
#include "platform/Base64.h"
#include "support/ScratchFolder.h"

namespace {

using framework::AESEncryptionService;
using framework::SHA256Generator;

// Only a view: the text has to outlive the use of the span. The cast lets char data be read as
// bytes.
std::span<const std::uint8_t> Bytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

TEST(SHA256GeneratorTest, StandardVectorsInUpperCaseHex) {
    struct Row {
        std::string input;
        const char* digest;
    };
    // The lengths exercise the padding. 56 bytes plus the marker byte and the 8-byte length make
    // 65, one too many for a 64-byte block, and a million bytes fill 15625 blocks exactly, so both
    // need one more block.
    const std::vector<Row> rows = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
        {std::string(1000000, 'a'), "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"},
    };
    const SHA256Generator sha;
    testing_support::ScratchFolder folder{"sha256"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.input.size());
        EXPECT_EQ(sha.GenerateHash(Bytes(row.input)), row.digest);
        std::istringstream stream(row.input);
        EXPECT_EQ(sha.GenerateHash(stream), row.digest);
        const auto file = folder.Path() / "input.bin";
        // The temporary stream closes at the end of this statement, so the data is on file before
        // it is hashed. Binary mode keeps the bytes as they are, and trunc clears the previous
        // row's content.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << row.input;
        EXPECT_EQ(sha.GenerateHash(file), row.digest);
        EXPECT_TRUE(sha.VerifyFileHash(file, row.digest));
    }
}

TEST(SHA256GeneratorTest, VerifyingIgnoresCaseOnlyAndAMissingFileNeverVerifies) {
    const SHA256Generator sha;
    const std::string abc = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    std::string lower = abc;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(sha.VerifyHash(abc, lower));
    EXPECT_FALSE(sha.VerifyHash(abc, lower.substr(1)));
    EXPECT_FALSE(sha.VerifyHash(abc, "CA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
    testing_support::ScratchFolder folder{"sha256-missing"};
    EXPECT_EQ(sha.GenerateHash(folder.Path() / "nothing"), "");
    // A missing file hashes to "", which would equal the expected "" here, so verification has to
    // refuse an empty hash and not just compare.
    EXPECT_FALSE(sha.VerifyFileHash(folder.Path() / "nothing", ""));
    EXPECT_FALSE(sha.VerifyFileHash(folder.Path(), ""));  // a folder is no file
}

// A service whose key comes from the test, as a subclass's setting would give it.
class KeyedService final : public AESEncryptionService {
public:
    explicit KeyedService(std::vector<std::uint8_t> key) : key_(std::move(key)) {}

protected:
    // The base class gets its AES key here. The length is not checked on construction: a 15-byte
    // key is accepted and EncryptString then returns none.
    std::vector<std::uint8_t> GetPublicKey() const override { return key_; }

private:
    std::vector<std::uint8_t> key_;
};

std::vector<std::uint8_t> Key(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> key(size);
    // Wraps modulo 256. Keys with the same seed share their beginning, so Key(16, 1) is the first
    // half of Key(32, 1).
    for (std::size_t i = 0; i < size; ++i) key[i] = static_cast<std::uint8_t>(seed + i * 13);
    return key;
}

TEST(AESEncryptionServiceTest, RoundTripsEveryKeySizeWithAFreshVectorEachTime) {
    const std::vector<std::string> texts = {"", "a", "exactly sixteen!", "Привет, мир! مرحبا 🌍", std::string(10000, 'x')};
    for (std::size_t size : {16u, 24u, 32u}) {
        SCOPED_TRACE(size);
        KeyedService service(Key(size, 7));
        for (const auto& text : texts) {
            const auto cipher = service.EncryptString(text);
            ASSERT_TRUE(cipher);
            EXPECT_EQ(service.DecryptString(*cipher), text);
            // The vector, whole blocks and the tag.
            const auto raw = platform::Base64Decode(*cipher);
            ASSERT_TRUE(raw);
            // Padding always adds 1 to 16 bytes, so a text of exactly 16 takes two blocks: 16 + 32
            // + 32 = 80. An empty text still takes one: 16 + 16 + 32 = 64.
            EXPECT_EQ(raw->size(), 16 + (text.size() / 16 + 1) * 16 + 32);
        }
        std::set<std::string> ciphers;
        // With a vector that repeated, equal texts would give equal ciphers and the set would hold
        // fewer than eight.
        for (int i = 0; i < 8; ++i) ciphers.insert(*service.EncryptString("same text"));
        EXPECT_EQ(ciphers.size(), 8u);
    }
}

TEST(AESEncryptionServiceTest, AFailureIsNoneAndNeverAnEmptyText) {
    KeyedService service(Key(32, 1));
    const std::string cipher = *service.EncryptString("secret");
    const auto raw = *platform::Base64Decode(cipher);
    // Flips one bit and encodes again, so the result is still valid Base64 and must be refused for
    // its content.
    auto flipped = [&](std::size_t at) {
        std::string bytes = raw;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        return platform::Base64Encode(bytes);
    };
    struct Row {
        const char* name;
        std::string text;
    };
    // "secret" makes 64 bytes: vector 0 to 15, one block 16 to 31, tag 32 to 63. Offsets 0, 20 and
    // 63 therefore hit each part once, and 40 bytes are fewer than the smallest whole message.
    const std::vector<Row> rows = {
        {"not Base64", "this is not base64!"},
        {"empty", ""},
        {"too short", platform::Base64Encode(raw.substr(0, 40))},
        {"a changed vector", flipped(0)},
        {"a changed cipher byte", flipped(20)},
        {"a changed tag", flipped(raw.size() - 1)},
        {"cut short by a block", platform::Base64Encode(raw.substr(0, raw.size() - 16))},
    };
    for (const auto& row : rows) EXPECT_EQ(service.DecryptString(row.text), std::nullopt) << row.name;

    EXPECT_EQ(KeyedService(Key(32, 2)).DecryptString(cipher), std::nullopt);  // the wrong key
    EXPECT_EQ(KeyedService(Key(16, 1)).DecryptString(cipher), std::nullopt);
    EXPECT_EQ(KeyedService(Key(15, 1)).EncryptString("x"), std::nullopt);     // no such AES key
    // An encrypted empty text is a success and gives "", unlike the empty input above, which gives
    // none.
    EXPECT_EQ(service.DecryptString(*service.EncryptString("")), "");
}

TEST(NoEncryptionServiceTest, LeavesTextsAsTheyAre) {
    const framework::NoEncryptionService service;
    EXPECT_EQ(service.EncryptString("plain"), "plain");
    EXPECT_EQ(service.DecryptString("plain"), "plain");
    // Here an empty input is an ordinary text, where the AES service answers none.
    EXPECT_EQ(service.DecryptString(""), "");
}

}  // namespace
