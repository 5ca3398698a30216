#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Turns texts into stored texts and back.
class IEncryptionService {
public:
    virtual ~IEncryptionService() = default;

    // None when the text could not be encrypted.
    [[nodiscard]] virtual std::optional<std::string> EncryptString(std::string_view plainText) const = 0;
    // None when the text is not one that EncryptString made with the same key; an empty text comes back
    // as "", so a failure never reads as one.
    [[nodiscard]] virtual std::optional<std::string> DecryptString(std::string_view cipherText) const = 0;
};

// An encryption service over AES. Its key stays inside the service.
class IAESEncryptionService : public IEncryptionService {};

}  // namespace framework
