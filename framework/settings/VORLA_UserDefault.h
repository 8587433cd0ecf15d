#pragma once
// Settings the host application keeps encrypted, for the promotion layer.
//
// Every call goes to the host's encrypted-settings service
// (EncryptedSettingsService, reached through VORLA_Bridge), never to the
// ordinary stored settings, so these values stay out of "UserDefault.xml" and
// out of the trace. Values set are readable at once and reach the disk on flush().
// Main thread only.

#include <string>
#include <string_view>

namespace dunedig {

class EncryptedSettingsService;

class VORLA_UserDefault {
public:
    /// Created on first use, never destroyed; backed by the bridge's service.
    static VORLA_UserDefault* sharedUserDefault();

    /// A front for `service`, which must outlive it (tests use their own).
    explicit VORLA_UserDefault(EncryptedSettingsService& service) : service_(service) {}

    void setEncryptedStringForKey(std::string_view key, std::string_view value);
    std::string getEncryptedStringForKey(std::string_view key);
    std::string getEncryptedStringForKey(std::string_view key, std::string_view defaultValue);
    void setEncryptedBoolForKey(std::string_view key, bool value);
    bool getEncryptedBoolForKey(std::string_view key);
    bool getEncryptedBoolForKey(std::string_view key, bool defaultValue);
    void setEncryptedIntegerForKey(std::string_view key, int value);
    int getEncryptedIntegerForKey(std::string_view key);
    int getEncryptedIntegerForKey(std::string_view key, int defaultValue);
    /// Forgets the key; it leaves the file at the next flush.
    void removeEncryptedKey(std::string_view key);
    /// Writes pending changes; false when the file could not be written (they stay pending).
    bool flush();

private:
    EncryptedSettingsService& service_;
};

}  // namespace dunedig
