#include "framework/services/SettingsCipher.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace dunedig {

namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

bool fitsInt(std::string_view text) { return text.size() < static_cast<size_t>(INT_MAX); }

}  // namespace

std::string_view SettingsCipher::name() { return "aes-256-gcm"; }

std::string SettingsCipher::randomKey()
{
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1) return {};
    return key;
}

std::optional<std::string> SettingsCipher::seal(std::string_view key, std::string_view associated,
                                                std::string_view plain)
{
    if (key.size() != kKeySize || !fitsInt(associated) || !fitsInt(plain)) return std::nullopt;
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* body = nonce + kNonceSize;
    if (RAND_bytes(nonce, kNonceSize) != 1) return std::nullopt;

    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), nonce) != 1)
        return std::nullopt;
    if (EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(associated), static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptUpdate(context.get(), body, &length, bytesOf(plain), static_cast<int>(plain.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), body + length, &tail) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> SettingsCipher::open(std::string_view key, std::string_view associated,
                                                std::string_view sealed)
{
    if (key.size() != kKeySize || sealed.size() < kNonceSize + kTagSize || !fitsInt(associated) || !fitsInt(sealed))
        return std::nullopt;
    std::string_view nonce = sealed.substr(0, kNonceSize);
    std::string_view body = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    std::string tag(sealed.substr(sealed.size() - kTagSize));

    std::string plain(body.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1)
        return std::nullopt;
    if (EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(associated), static_cast<int>(associated.size())) != 1)
        return std::nullopt;
    if (EVP_DecryptUpdate(context.get(), out, &length, bytesOf(body), static_cast<int>(body.size())) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) return std::nullopt;
    int tail = 0;
    // Final fails when the tag does not match: nothing decrypted may be used then.
    if (EVP_DecryptFinal_ex(context.get(), out + length, &tail) != 1) return std::nullopt;
    return plain;
}

}  // namespace dunedig
