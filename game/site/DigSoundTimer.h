#pragma once
// One timer for the digging sounds of a site page: a hit sound and a miss sound share
// it, so a burst of quick taps does not pile the sounds up. A sound may start when none
// has yet, or when the last one started at least 0.35 s before (either way round, so a
// wall clock set back does not silence the pickaxe).

#include <cstdint>

namespace dunedig {

class DigSoundTimer {
public:
    static constexpr int64_t kGapMicroseconds = 350000;
    static constexpr int64_t kNever = -1;

    /// Wall time of the engine's clock in microseconds (seconds × 1 000 000 + microseconds).
    static int64_t nowMicroseconds();

    /// True, with `now` recorded as the last start, when a sound may start at `now`.
    bool tryStart(int64_t now);
    /// tryStart(nowMicroseconds()).
    bool tryStart() { return tryStart(nowMicroseconds()); }

    /// Microseconds of the last start; kNever before the first.
    int64_t getLastStart() const { return lastStart_; }

private:
    int64_t lastStart_ = kNever;
};

}  // namespace dunedig
