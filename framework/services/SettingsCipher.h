#pragma once
// The authenticated cipher that seals the encrypted settings file.
//
// AES-256-GCM from the system's OpenSSL (libcrypto).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dunedig {

class SettingsCipher {
public:
    /// Bytes of a key.
    static constexpr size_t kKeySize = 32;

    /// The cipher's name for file headers, "aes-256-gcm".
    static std::string_view name();
    /// kKeySize bytes from the system's secure generator; empty on failure.
    static std::string randomKey();
    /// Fresh nonce, ciphertext and tag in one string; `associated` is authenticated,
    /// not stored. Nullopt on failure or a key of the wrong size.
    static std::optional<std::string> seal(std::string_view key, std::string_view associated,
                                           std::string_view plain);
    /// The plain text of a sealed string; nullopt when anything in it, the key or
    /// `associated` was changed, or it is truncated.
    static std::optional<std::string> open(std::string_view key, std::string_view associated,
                                           std::string_view sealed);
};

}  // namespace dunedig
