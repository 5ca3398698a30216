/*
 * Fulfils the encryption interface with plain copies: both directions always return a value, so
 * empty input gives an empty string, not nullopt.
 */
#pragma once
#include "framework/IEncryptionService.h"

namespace framework {

// Leaves texts as they are.
class NoEncryptionService final : public IEncryptionService {
public:
    [[nodiscard]] std::optional<std::string> EncryptString(std::string_view plainText) const override { return std::string(plainText); }
    [[nodiscard]] std::optional<std::string> DecryptString(std::string_view cipherText) const override { return std::string(cipherText); }
};

}  // namespace framework
