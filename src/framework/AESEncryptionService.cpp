/*
 * Encrypts and decrypts strings through OpenSSL with a key that the subclass supplies at each
 * call. Both directions derive the same two keys from it, so nothing besides the message has to be
 * stored. Encryption grows one buffer from vector to cipher bytes to tag; decryption checks the
 * tag first and runs the cipher after that. A step that fails ends the call with an empty
 * optional, which does not tell the caller which step it was.
 */
#include "framework/AESEncryptionService.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/Base64.h"

namespace framework {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The encryption key is as long as the supplied key, and that length picks the AES variant in
// CipherFor; the authentication key has TagSize bytes.
struct Keys {
    Bytes encryption;
    Bytes authentication;
};

// Null marks an unusable key size. DeriveKeys tests for it up front, so Crypt can use the result
// unchecked.
const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

// No salt is set, so the output depends on the key, the info text and the size alone. Decryption
// relies on getting the same bytes again.
std::optional<Bytes> Hkdf(const Bytes& key, std::string_view info, std::size_t size) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr), EVP_PKEY_CTX_free);
    Bytes out(size);
    // Goes in as the room in the buffer and comes back as the bytes written, hence the comparison
    // with size at the end of the chain.
    std::size_t length = size;
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), key.data(), static_cast<int>(key.size())) <= 0 ||
        EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(info.data()), static_cast<int>(info.size())) <= 0 ||
        EVP_PKEY_derive(ctx.get(), out.data(), &length) <= 0 || length != size)
        return std::nullopt;
    return out;
}

// Two keys from one, so that the cipher and the tag never share key bytes.
std::optional<Keys> DeriveKeys(const Bytes& key) {
    if (!CipherFor(key.size())) return std::nullopt;
    // The info texts are part of the stored format: changing either one changes a derived key, and
    // texts encrypted earlier would be refused.
    auto encryption = Hkdf(key, "string encryption: aes-cbc", key.size());
    auto authentication = Hkdf(key, "string encryption: hmac-sha256", AESEncryptionService::TagSize);
    if (!encryption || !authentication) return std::nullopt;
    return Keys{std::move(*encryption), std::move(*authentication)};
}

std::optional<Bytes> Tag(const Bytes& key, const std::uint8_t* data, std::size_t size) {
    // Sized for the largest digest OpenSSL may write, then cut to the 32 bytes of SHA-256.
    Bytes tag(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data, size, tag.data(), &length) ||
        length != AESEncryptionService::TagSize)
        return std::nullopt;
    tag.resize(length);
    return tag;
}

// Runs the whole input through the cipher; none when it refuses (on decryption: bad padding).
std::optional<Bytes> Crypt(bool encrypt, const Bytes& key, const std::uint8_t* iv, const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), CipherFor(key.size()), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding adds 1 to 16 bytes, so the output can be longer than the input: 5 bytes encrypt to
    // 16, and 16 bytes to 32.
    Bytes out(size + EVP_MAX_BLOCK_LENGTH);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::optional<std::string> AESEncryptionService::EncryptString(std::string_view plainText) const {
    const auto keys = DeriveKeys(GetPublicKey());
    if (!keys) return std::nullopt;
    // The buffer starts as the vector alone, and Crypt reads it from there. A 5-byte text ends as
    // 16 + 16 + 32 = 64 bytes before Base64.
    Bytes message(IvSize);
    if (RAND_bytes(message.data(), static_cast<int>(IvSize)) != 1) return std::nullopt;
    const auto cipher = Crypt(true, keys->encryption, message.data(), reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size());
    if (!cipher) return std::nullopt;
    message.insert(message.end(), cipher->begin(), cipher->end());
    const auto tag = Tag(keys->authentication, message.data(), message.size());
    if (!tag) return std::nullopt;
    message.insert(message.end(), tag->begin(), tag->end());
    return platform::Base64Encode(std::string_view(reinterpret_cast<const char*>(message.data()), message.size()));
}

std::optional<std::string> AESEncryptionService::DecryptString(std::string_view cipherText) const {
    const auto decoded = platform::Base64Decode(cipherText);
    // The vector, at least one block and the tag.
    if (!decoded || decoded->size() < IvSize + 16 + TagSize) return std::nullopt;
    const auto keys = DeriveKeys(GetPublicKey());
    if (!keys) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(decoded->data());
    // For a 64-byte message this is 32: 16 bytes of vector and 16 of cipher text, both covered by
    // the tag.
    const std::size_t signedSize = decoded->size() - TagSize;
    const auto expected = Tag(keys->authentication, bytes, signedSize);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not show how
    // much of a tag matched. Checking before Crypt keeps altered text away from the padding check.
    if (!expected || CRYPTO_memcmp(expected->data(), bytes + signedSize, TagSize) != 0) return std::nullopt;
    const auto plain = Crypt(false, keys->encryption, bytes, bytes + IvSize, signedSize - IvSize);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace framework
