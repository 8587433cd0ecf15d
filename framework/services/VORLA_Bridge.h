#pragma once
// The game's way to the host application's native side.
//
// On a phone the host answers; on the desktop this process is the host, so the
// answers come from the platform layer (command line or environment) and the
// encrypted settings live in a local file. Main thread only.

#include <string>
#include <string_view>

namespace dunedig {

class EncryptedSettingsService;

class VORLA_Bridge {
public:
    /// Created on first use, never destroyed.
    static VORLA_Bridge* sharedBridge();

    /// The host application's version, e.g. "1.4.0" (--host-version on the desktop).
    std::string getAppVersion() const;
    /// True for an existing regular file: an absolute path as is, any other name as an asset.
    bool fileExists(std::string_view path) const;
    /// The host system's API level (--api-level on the desktop).
    int getApiLevel() const;
    /// The host's encrypted-settings store; lives as long as the process.
    EncryptedSettingsService& encryptedSettings() const;

private:
    VORLA_Bridge() = default;
};

}  // namespace dunedig
