#include "engine/core/Clock.h"

#include <sys/time.h>

#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::instance()
{
    static Clock clock;
    return clock;
}

void Clock::useVirtual(double epochSeconds)
{
    virtual_ = true;
    epoch_ = epochSeconds;
    gameTime_ = 0.0;
    frames_ = 0;
}

void Clock::useReal()
{
    virtual_ = false;
    gameTime_ = 0.0;
    frames_ = 0;
}

void Clock::advance(double seconds)
{
    if (seconds > 0.0) {
        gameTime_ += seconds;
    }
    ++frames_;
}

double Clock::wallTime() const
{
    if (virtual_) {
        return epoch_ + gameTime_;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::timeOfDay(timeval* out) const
{
    if (!out) return;
    double now = wallTime();
    double whole = std::floor(now);
    out->tv_sec = static_cast<time_t>(whole);
    out->tv_usec = static_cast<suseconds_t>((now - whole) * 1e6);
}

std::time_t Clock::time() const { return static_cast<std::time_t>(std::floor(wallTime())); }

double Clock::monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// Taken while the program's static objects are made, before main: as early as the
// program itself can look at a clock.
const double gProcessStart = Clock::monotonicSeconds();
}  // namespace

double Clock::secondsSinceProcessStart() { return monotonicSeconds() - gProcessStart; }

}  // namespace engine
