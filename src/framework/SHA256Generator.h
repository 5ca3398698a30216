#pragma once
#include "framework/IHashGenerator.h"

namespace framework {

// SHA-256 digests as 64 upper-case hexadecimal digits; the shared downloader's hash check when bound.
class SHA256Generator final : public IHashGenerator {
public:
    // Equal ignoring letter case.
    [[nodiscard]] bool VerifyHash(std::string_view hash, std::string_view expectedHash) const override;
    [[nodiscard]] bool VerifyFileHash(const std::filesystem::path& file, std::string_view expectedHash) const override;
    [[nodiscard]] std::string GenerateHash(std::span<const std::uint8_t> bytes) const override;
    // From the stream's position to its end; "" when reading fails.
    [[nodiscard]] std::string GenerateHash(std::istream& stream) const override;
    // The file's content from its start; "" when the file cannot be read.
    [[nodiscard]] std::string GenerateHash(const std::filesystem::path& file) const override;
};

}  // namespace framework
