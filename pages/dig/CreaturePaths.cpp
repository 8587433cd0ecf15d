/*
 * Works out the routes and timings of the creatures' moves: a crossing from one screen edge to the
 * opposite one, the turn that faces along it, and the time left to leave the screen after a hit.
 */
#include "pages/dig/CreaturePaths.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace dunedig {

namespace {

constexpr float kMiddleFrom = 0.15f;
constexpr float kMiddleTo = 0.85f;
constexpr float kFleeingSpeedUp = 4.f;
constexpr float kHurryingSpeedUp = 2.f;

float distance(engine::Point2 a, engine::Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

WalkerPath walkerPath(int side, engine::Size2 screen, float h)
{
    const float W = screen.width;
    const float H = screen.height;
    // Each call draws a fresh value, so entry and exit are independent and a crossing usually
    // slants.
    auto column = [&] { return engine::Random::uniform(kMiddleFrom * W, kMiddleTo * W); };
    auto row = [&] { return engine::Random::uniform(kMiddleFrom * H, kMiddleTo * H); };
    WalkerPath path;
    switch (side & 3) {
        case 1:
            path.start = {column(), -h};
            path.end = {column(), H + h};
            break;
        case 2:
            path.start = {-h, row()};
            path.end = {W + h, row()};
            break;
        case 3:
            path.start = {W + h, row()};
            path.end = {-h, row()};
            break;
        default:
            path.start = {column(), H + h};
            path.end = {column(), -h};
            break;
    }
    return path;
}

float walkerFacing(engine::Point2 start, engine::Point2 end)
{
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (dx == 0.f && dy == 0.f) return 0.f;
    float a = std::atan(dx / dy) * 180.f / std::numbers::pi_v<float>;
    // The arctangent covers just the upward half: heading down-right with dx 1 and dy -1 gives
    // -45, corrected to 135; down-left gives 45, corrected to 225.
    if (dy < 0.f) a = dx >= 0.f ? 180.f - std::fabs(a) : 180.f + std::fabs(a);
    return a;
}

float fleeingWalkerSeconds(const WalkerPath& path, engine::Point2 now, float crossingSeconds)
{
    const float total = distance(path.start, path.end);
    if (!(total > 0.f)) return 0.f;
    const float done = distance(now, path.start);
    return std::fmax(0.f, (total - done) / total) * crossingSeconds / kFleeingSpeedUp;
}

float hurryingEgyptianSeconds(float screenWidth, float width, float x, float walkSeconds)
{
    const float full = screenWidth + 2.f * width;
    if (!(full > 0.f)) return 0.f;
    // The walk starts at -width: on a screen 1000 wide with width 100, x 500 means 600 of 1200
    // travelled, which leaves a quarter of walkSeconds.
    const float travelled = std::fabs(-width - x);
    return std::fmax(0.f, (full - travelled) / full) * walkSeconds / kHurryingSpeedUp;
}

}  // namespace dunedig
