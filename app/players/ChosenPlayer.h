#pragma once
// The built-in player the command line asks for, if any: the autoplay (--autoplay) or the
// monkey (--monkey N), made before the runner starts and reported on once it has returned.

#include <cstdint>
#include <optional>

#include "app/players/AutoPlayer.h"
#include "app/players/MonkeyPlayer.h"
#include "engine/platform/LaunchOptions.h"

namespace dunedig {

class ChosenPlayer {
public:
    /// The player of `options`, its random draws seeded from the run's `seed`.
    ChosenPlayer(const engine::LaunchOptions& options, uint64_t seed);

    /// The player's input for the runner; null when the command line asked for none.
    engine::InputDriver* driver();
    /// Prints the player's report (nothing without a player) and returns the run's exit
    /// status: the runner's, or 1 when the autoplay was held up.
    int finish(int runnerStatus) const;

private:
    std::optional<AutoPlayer> autoPlayer_;
    std::optional<MonkeyPlayer> monkey_;
};

}  // namespace dunedig
