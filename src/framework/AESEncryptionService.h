#pragma once
// String encryption with AES in CBC mode and PKCS #7 padding over the text's UTF-8 bytes. Every message
// gets a fresh random initialisation vector, stored in front of the cipher bytes, and an HMAC-SHA-256 tag
// over both behind them, so a changed or foreign text is refused rather than decrypted into noise. The
// stored text is the Base64 of vector, cipher bytes and tag. The encryption and authentication keys are
// derived (HKDF-SHA-256) from the one key that a subclass supplies.

#include <cstdint>
#include <vector>

#include "framework/IEncryptionService.h"

namespace framework {

class AESEncryptionService : public IAESEncryptionService {
public:
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t TagSize = 32;

    // None when the key is not 16, 24 or 32 bytes long.
    [[nodiscard]] std::optional<std::string> EncryptString(std::string_view plainText) const override;
    // None for a text that is not Base64, too short, carries a wrong tag (changed, or made with another
    // key) or has bad padding.
    [[nodiscard]] std::optional<std::string> DecryptString(std::string_view cipherText) const override;

protected:
    // The secret key: 16, 24 or 32 bytes for AES-128, -192 or -256. It comes from a setting of the
    // subclass; no key is built into the app.
    [[nodiscard]] virtual std::vector<std::uint8_t> GetPublicKey() const = 0;
};

}  // namespace framework
