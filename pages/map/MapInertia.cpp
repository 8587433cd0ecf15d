#include "pages/map/MapInertia.h"

#include <algorithm>
#include <cmath>

#include "pages/map/MapView.h"

namespace dunedig {

MapInertia& MapInertia::shared()
{
    static auto* inertia = new MapInertia();
    return *inertia;
}

void MapInertia::track(engine::Point2 position, float dt)
{
    if (!started_) settle(position);
    const engine::Point2 moved = position - previous_;
    const float distance = std::hypot(moved.x, moved.y);
    // A frame without time or movement keeps the last direction rather than dividing by zero.
    speed_ = dt > 0.f ? distance / dt : 0.f;
    if (distance > 0.f) direction_ = engine::Point2{moved.x / distance, moved.y / distance};
    previous_ = position;
}

engine::Point2 MapInertia::glide(float dt, engine::Point2 overshoot)
{
    speed_ = std::min(speed_, kMaxSpeed);
    engine::Point2 step = direction_ * (speed_ * dt);
    speed_ *= kDecayPerFrame;
    if (overshoot.x != 0.f || overshoot.y != 0.f) {
        const float margin = std::hypot(mapview::kMarginPixels, mapview::kMarginPixels);
        step = step + overshoot * (kBorderPull / margin);
    }
    return step;
}

void MapInertia::settle(engine::Point2 position)
{
    started_ = true;
    previous_ = position;
}

void MapInertia::resetForTesting() { *this = MapInertia(); }

}  // namespace dunedig
