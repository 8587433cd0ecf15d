#pragma once
// The map's glide after a finger lets go. Its three values (last position, direction,
// speed) belong to the application, not to one map page: a map page made later carries
// on from what the previous one left. Main thread only.

#include "engine/base/Geometry.h"

namespace dunedig {

class MapInertia {
public:
    /// Pixels per second the glide never exceeds.
    static constexpr float kMaxSpeed = 1500.f;
    /// The speed kept from one frame to the next while gliding.
    static constexpr float kDecayPerFrame = 0.9f;
    /// How hard a showing border is pulled back: overshoot ÷ |(50, 50)| × 6 pixels a frame.
    static constexpr float kBorderPull = 6.f;

    /// The application's glide, created on first use and never destroyed.
    static MapInertia& shared();

    /// A finger holds the map, which is at `position` now: speed and direction become
    /// those of the movement since the last frame. The first call ever only takes the position.
    void track(engine::Point2 position, float dt);
    /// No finger holds the map: the movement for this frame (speed capped, then decayed),
    /// plus the pull that brings a showing border (`overshoot`, screen pixels) back.
    engine::Point2 glide(float dt, engine::Point2 overshoot);
    /// Where the map ended up after this frame's move.
    void settle(engine::Point2 position);

    bool started() const { return started_; }
    engine::Point2 previous() const { return previous_; }
    engine::Point2 direction() const { return direction_; }
    float speed() const { return speed_; }

    /// Tests only: back to the state before the first map page.
    void resetForTesting();

private:
    MapInertia() = default;
    bool started_ = false;
    engine::Point2 previous_;
    engine::Point2 direction_;
    float speed_ = 0.f;
};

}  // namespace dunedig
