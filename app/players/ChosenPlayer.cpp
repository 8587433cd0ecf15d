#include "app/players/ChosenPlayer.h"

#include <algorithm>

#include "app/players/RunReport.h"

namespace dunedig {

ChosenPlayer::ChosenPlayer(const engine::LaunchOptions& options, uint64_t seed)
{
    if (options.autoplay) {
        autoPlayer_.emplace(AutoPlayer::Settings{options.windowSize, options.autoplaySites, options.pageShotsDir});
    } else if (options.monkeyEvents) {
        monkey_.emplace(options.windowSize, *options.monkeyEvents, seed);
    }
}

engine::InputDriver* ChosenPlayer::driver()
{
    if (autoPlayer_) return &*autoPlayer_;
    if (monkey_) return &*monkey_;
    return nullptr;
}

int ChosenPlayer::finish(int runnerStatus) const
{
    if (autoPlayer_) {
        printRunReport(*autoPlayer_);
        return std::max(runnerStatus, autoPlayer_->exitStatus());
    }
    if (monkey_) printRunReport(*monkey_);
    return runnerStatus;
}

}  // namespace dunedig
