#pragma once
// Facts about the device the game runs on, as the host would report them.
//
// On a desktop or headless run there is no host, so each fact comes from the
// command line (--lang, --api-level, --host-version) or the environment, and
// the platform layer sets the window size once the window exists.

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlatformInfo {
public:
    /// API level reported when none is given: a current system (above 22).
    static constexpr int kDefaultApiLevel = 30;

    /// The process-wide instance, created on first use and never destroyed. Main thread only.
    static PlatformInfo& getInstance();

    /// Language from the environment, host version from the build, the default API level.
    PlatformInfo();

    /// Two lowercase letters, e.g. "it"; "en" when nothing better is known.
    const std::string& languageCode() const { return languageCode_; }
    /// Accepts "it", "IT", "it_IT.UTF-8", "pt-BR"; false (nothing changed) for anything else.
    bool setLanguageCode(std::string_view code);

    /// The host system's API level, an integer such as 22 or 30.
    int apiLevel() const { return apiLevel_; }
    void setApiLevel(int level) { apiLevel_ = level; }

    /// The host application's version string; the build's version by default.
    const std::string& hostVersion() const { return hostVersion_; }
    void setHostVersion(std::string version) { hostVersion_ = std::move(version); }

    /// Window size in pixels; zero until the platform layer sets it.
    Size2 windowSize() const { return windowSize_; }
    void setWindowSize(Size2 size) { windowSize_ = size; }

    /// The two-letter code a locale name starts with ("de_DE.UTF-8" -> "de"),
    /// nullopt when it does not start with one ("C", "POSIX", "", "deu").
    static std::optional<std::string> parseLanguageCode(std::string_view locale);

    /// The message language by the usual precedence: LC_ALL, then LC_MESSAGES,
    /// then LANG; the first one that is set and not empty decides. "C" and
    /// "POSIX" (and anything unreadable) give "en".
    static std::string languageFromEnvironment();

private:
    std::string languageCode_;
    int apiLevel_ = kDefaultApiLevel;
    std::string hostVersion_;
    Size2 windowSize_;
};

}  // namespace engine
