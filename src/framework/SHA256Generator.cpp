/*
 * Computes SHA-256 digests with OpenSSL and compares them as hexadecimal text. The byte and stream
 * overloads feed a local Digest, while the path overload opens the file and passes it to the
 * stream one. A failure at any stage comes out as an empty string, which VerifyFileHash rejects
 * before it compares.
 */
#include "framework/SHA256Generator.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <fstream>
#include <memory>

namespace framework {

namespace {

// One hash calculation: a failed step clears ok_, later steps are then skipped, and Hex reports
// the failure. Hex finalises the context, so call it once, after the last Add.
class Digest {
public:
    Digest() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) == 1; }
    void Add(const void* data, std::size_t size) { ok_ = ok_ && EVP_DigestUpdate(ctx_.get(), data, size) == 1; }
    // "" when any step failed.
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!ok_ || EVP_DigestFinal_ex(ctx_.get(), digest, &length) != 1) return {};
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(length * 2);
        for (unsigned int i = 0; i < length; ++i) {
            // The high four bits come first, so byte 0x3F becomes "3F".
            hex += kDigits[digest[i] >> 4];
            hex += kDigits[digest[i] & 0xF];
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
    bool ok_ = false;
};

}  // namespace

bool SHA256Generator::VerifyHash(std::string_view hash, std::string_view expectedHash) const {
    if (hash.size() != expectedHash.size()) return false;
    for (std::size_t i = 0; i < hash.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(hash[i])) != std::toupper(static_cast<unsigned char>(expectedHash[i]))) return false;
    return true;
}

bool SHA256Generator::VerifyFileHash(const std::filesystem::path& file, std::string_view expectedHash) const {
    const std::string hash = GenerateHash(file);
    // Without the empty test, an unreadable file would match an empty expected hash.
    return !hash.empty() && VerifyHash(hash, expectedHash);
}

std::string SHA256Generator::GenerateHash(std::span<const std::uint8_t> bytes) const {
    Digest digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.Hex();
}

std::string SHA256Generator::GenerateHash(std::istream& stream) const {
    Digest digest;
    std::array<char, 64 * 1024> buffer{};
    // The last, partial read sets the stream's fail state but still delivers bytes, so gcount
    // decides what is hashed.
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (stream.gcount() > 0) digest.Add(buffer.data(), static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) return {};
    return digest.Hex();
}

std::string SHA256Generator::GenerateHash(const std::filesystem::path& file) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return GenerateHash(in);
}

}  // namespace framework
