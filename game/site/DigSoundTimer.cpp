/*
 * Spaces out digging sounds by comparing each request with the last accepted start.
 */
#include "game/site/DigSoundTimer.h"

#include <sys/time.h>

#include <cstdlib>

#include "engine/core/Clock.h"

namespace dunedig {

int64_t DigSoundTimer::nowMicroseconds()
{
    timeval now{};
    engine::Clock::instance().timeOfDay(&now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + static_cast<int64_t>(now.tv_usec);
}

bool DigSoundTimer::tryStart(int64_t now)
{
    // A refused request leaves lastStart_ alone, so steady tapping cannot postpone the next sound:
    // of tries at 0, 0.2 and 0.4 s, the first and third start.
    if (lastStart_ != kNever && std::llabs(now - lastStart_) < kGapMicroseconds) return false;
    lastStart_ = now;
    return true;
}

}  // namespace dunedig
