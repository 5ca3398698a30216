#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace framework {

// Hashes bytes, streams and files as text, and compares such texts.
class IHashGenerator {
public:
    virtual ~IHashGenerator() = default;

    [[nodiscard]] virtual bool VerifyHash(std::string_view hash, std::string_view expectedHash) const = 0;
    // False when the file cannot be read.
    [[nodiscard]] virtual bool VerifyFileHash(const std::filesystem::path& file, std::string_view expectedHash) const = 0;
    [[nodiscard]] virtual std::string GenerateHash(std::span<const std::uint8_t> bytes) const = 0;
    [[nodiscard]] virtual std::string GenerateHash(std::istream& stream) const = 0;
    [[nodiscard]] virtual std::string GenerateHash(const std::filesystem::path& file) const = 0;
};

}  // namespace framework
