#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct LaunchOptions {
    bool headless = false;
    Size2 windowSize{1024.f, 768.f};
    std::string language;       // empty: from the environment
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
    bool showHelp = false;
};

struct LaunchParseResult {
    std::optional<LaunchOptions> options;
    /// One line naming the problem and the fix, when options is empty.
    std::string error;
};

/// Parses argv (without the program name). Never touches files.
LaunchParseResult parseLaunchOptions(const std::vector<std::string>& args);

/// The usage text printed by --help.
std::string launchUsage();

}  // namespace engine
