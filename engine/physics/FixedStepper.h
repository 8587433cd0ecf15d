#pragma once
// Turns uneven frame times into a whole number of equal simulation steps, so
// the physics runs at the same rate whatever the display does.

namespace engine {

class FixedStepper {
public:
    /// `stepSeconds` must be positive; `maxStepsPerFrame` at least 1.
    FixedStepper(double stepSeconds, int maxStepsPerFrame);

    /// Adds a frame's time and returns how many steps to run now. Beyond the cap
    /// the backlog is dropped (after a stall the world slows down instead of
    /// spending ever longer frames catching up). Negative or non-finite times count as 0.
    int advance(double frameSeconds);

    /// Time waiting for the next step, in seconds (less than one step).
    double pending() const { return pending_; }
    double stepSeconds() const { return step_; }
    int maxStepsPerFrame() const { return maxSteps_; }
    void reset() { pending_ = 0.0; }

private:
    double step_;
    int maxSteps_;
    double pending_ = 0.0;
};

}  // namespace engine
