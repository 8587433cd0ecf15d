#pragma once
// Turns the command line into a configured engine, or into the one-line message
// and exit status 2 that bad input deserves. Nothing on disk is touched before
// every check has passed.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"
#include "engine/platform/LaunchOptions.h"

namespace dunedig {

struct Launch {
    engine::LaunchOptions options;
    engine::InputScript script;
    /// The seed of the run: --seed, else 1 headless (repeatable) and the clock in a window.
    uint64_t seed = 1;
};

struct LaunchSetupResult {
    std::optional<Launch> launch;
    int exitStatus = 0;      // when launch is empty: 0 after --help or --version, 2 for bad input
    std::string message;     // printed by main: help text, version line or "dunedig: ..." error line
};

/// Checks the arguments, the asset pack, the script, the data and trace files.
LaunchSetupResult checkLaunch(const std::vector<std::string>& args);

/// Points the engine at the checked folders and sets the clock, random sources,
/// platform facts, audio backend and trace. False (with a message) if a folder
/// could not be created after all.
bool applyLaunch(const Launch& launch, std::string& message);

}  // namespace dunedig
