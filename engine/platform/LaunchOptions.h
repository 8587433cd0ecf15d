#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

/// The largest window side accepted: bigger frames than this are beyond what the GL drivers we
/// run on make (and a headless frame of 16384x16384 takes a gigabyte).
inline constexpr int kMaxWindowSide = 8192;
/// The longest game time --run-for and --screenshot-at accept, in seconds: an hour.
inline constexpr double kMaxRunSeconds = 3600.0;
/// The most input events --monkey accepts: about three weeks of a child's tapping.
inline constexpr long kMaxMonkeyEvents = 10'000'000;

struct LaunchOptions {
    bool headless = false;
    Size2 windowSize{1024.f, 768.f};
    std::string language;       // empty: from the environment; the game checks the code
    std::string assetsDir;      // empty: the pack beside the program
    std::string dataDir;        // empty: the user's data directory
    std::optional<double> runFor;
    std::string screenshotFile;
    std::optional<double> screenshotAt;  // default: the end of --run-for
    std::string scriptFile;
    std::string traceFile;
    std::optional<uint64_t> seed;
    std::optional<int> apiLevel;
    std::string hostVersion;
    /// The built-in player plays the expedition (AutoPlayer), stopping after autoplaySites
    /// sites when that is given; pageShotsDir gets a picture of every page it passes.
    bool autoplay = false;
    std::optional<int> autoplaySites;
    std::string pageShotsDir;
    /// Random input events to send (MonkeyPlayer); empty for none.
    std::optional<long> monkeyEvents;
    bool showHelp = false;
    bool showVersion = false;
};

struct LaunchParseResult {
    std::optional<LaunchOptions> options;
    /// One line naming the problem and the fix, when options is empty.
    std::string error;
};

/// Parses argv (without the program name). Never touches files.
LaunchParseResult parseLaunchOptions(const std::vector<std::string>& args);

/// The help text printed by --help: the usage line, then every option with its default.
std::string launchUsage();

/// The line printed by --version: "dunedig" and the build's version.
std::string launchVersion();

}  // namespace engine
