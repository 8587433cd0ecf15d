#include "engine/physics/FixedStepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times arrive as floats: 1/30 s is a hair off two 1/60 s steps either
// way, and must still give exactly two.
constexpr double kSlackSeconds = 1.0e-6;
}  // namespace

FixedStepper::FixedStepper(double stepSeconds, int maxStepsPerFrame)
    : step_(stepSeconds > 0.0 && std::isfinite(stepSeconds) ? stepSeconds : 1.0 / 60.0),
      maxSteps_(std::max(1, maxStepsPerFrame))
{
}

int FixedStepper::advance(double frameSeconds)
{
    if (std::isfinite(frameSeconds) && frameSeconds > 0.0) pending_ += frameSeconds;
    double whole = std::floor((pending_ + kSlackSeconds) / step_);
    if (whole >= double(maxSteps_)) {
        pending_ = 0.0;
        return maxSteps_;
    }
    int steps = static_cast<int>(whole);
    pending_ = std::max(0.0, pending_ - steps * step_);
    return steps;
}

}  // namespace engine
