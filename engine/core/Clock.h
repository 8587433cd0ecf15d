#pragma once
// The one source of time for the game.
//
// Game time is the sum of the frame steps the director has taken, so logic
// never reads a clock of its own. Wall time (what gettimeofday/time would
// give) follows the system in a real run; in a virtual run it is a fixed
// epoch plus game time, which makes a headless run exact and repeatable.

#include <cstdint>
#include <ctime>

struct timeval;

namespace engine {

class Clock {
public:
    /// The fixed wall time a virtual run starts at (2026-01-01 00:00:00 UTC).
    static constexpr double kVirtualEpoch = 1767225600.0;

    static Clock& instance();

    /// Switches to virtual wall time and resets game time to zero.
    void useVirtual(double epochSeconds = kVirtualEpoch);
    /// Switches to the system's wall time and resets game time to zero.
    void useReal();
    bool isVirtual() const { return virtual_; }

    /// Moves game time forward; only the director calls this, once a frame.
    void advance(double seconds);
    /// Seconds of game time since the clock was last reset.
    double gameTime() const { return gameTime_; }
    /// Number of frames advanced since the last reset.
    uint64_t frames() const { return frames_; }

    /// Wall time in seconds since the Unix epoch.
    double wallTime() const;
    /// Same as the C library's gettimeofday, on this clock. Never fails.
    void timeOfDay(timeval* out) const;
    /// Same as the C library's time(), on this clock.
    std::time_t time() const;

    /// Monotonic seconds from the system, for measuring real frame durations.
    static double monotonicSeconds();
    /// Real seconds since the program started (since its static objects were made, just
    /// after the system loaded it and its libraries), on any clock mode.
    static double secondsSinceProcessStart();

private:
    bool virtual_ = true;
    double epoch_ = kVirtualEpoch;
    double gameTime_ = 0.0;
    uint64_t frames_ = 0;
};

}  // namespace engine
