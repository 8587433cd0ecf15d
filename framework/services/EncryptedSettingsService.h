#pragma once
// The host side of the encrypted settings: values the promotion layer must not
// leave lying in the ordinary stored settings.
//
// They live in their own file in the writable directory, "EncryptedSettings.dat",
// readable by the user alone (mode 0600) and replaced atomically on flush().
// When the build has a cipher (SettingsCipher) the file is sealed with a random
// key made on the first flush and kept in "EncryptedSettings.key" (also 0600);
// otherwise only the file's permissions guard it. A file that cannot be read or
// opened (garbage, truncated, tampered, key lost) is renamed "<name>.bad" and the
// values start empty. The trace names the keys that change, never their values.
//
// Reading a key with the getter of another type gives the default. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace dunedig {

class EncryptedSettingsService {
public:
    static constexpr std::string_view kFileName = "EncryptedSettings.dat";
    static constexpr std::string_view kKeyFileName = "EncryptedSettings.key";
    /// Appended to a file's name when an unreadable one is set aside.
    static constexpr std::string_view kSetAsideSuffix = ".bad";
    /// A file's first line: this, then SettingsCipher::name() (or kPlainName where the build
    /// has no cipher), then a line feed; the body follows.
    static constexpr std::string_view kFileMagic = "dunedig-encrypted-settings 1 ";
    static constexpr std::string_view kPlainName = "plain";

    /// The process-wide service in FileUtils' writable directory; never destroyed.
    static EncryptedSettingsService& getInstance();

    /// A service in FileUtils' writable directory as it is at first use.
    EncryptedSettingsService() = default;
    /// A service in `directory`, which must exist before a flush can succeed.
    explicit EncryptedSettingsService(std::string directory);

    /// Points the service at another directory; unflushed values are dropped.
    /// "" means FileUtils' writable directory.
    void setDirectory(std::string directory);
    std::string filePath();
    std::string keyFilePath();

    /// True when this build seals the file with a cipher.
    static bool encrypts();

    std::string getString(std::string_view key, std::string_view defaultValue = {});
    bool getBool(std::string_view key, bool defaultValue = false);
    int getInteger(std::string_view key, int defaultValue = 0);
    void setString(std::string_view key, std::string_view value);
    void setBool(std::string_view key, bool value);
    void setInteger(std::string_view key, int value);
    /// Forgets the key; the file loses it at the next flush.
    void remove(std::string_view key);

    /// Writes the file when anything changed since the last successful flush.
    /// False when it could not be written; the values stay and a later flush retries.
    bool flush();

    /// Replaces the values with those held by `bytes`, a settings file's contents, as a first
    /// use reads the file (without setting anything aside); `key` is asked for the cipher key
    /// only when the file is sealed. False, the values then empty, when the bytes are not such
    /// a file or do not open with the key.
    bool decode(std::string_view bytes, const std::function<std::string()>& key);

private:
    using Value = std::variant<bool, int, std::string>;

    std::string directory();
    void ensureLoaded();
    void load();
    std::string loadKey();
    std::string keyForWriting();
    void store(std::string_view key, Value value);
    const Value* find(std::string_view key);

    std::string directory_;  // ends with '/'; empty until resolved from FileUtils
    bool explicitDirectory_ = false;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string key_;  // the cipher key once read or made
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace dunedig
