#include "engine/physics/ConvexOutline.h"

#include <box2d/b2_common.h>

#include <algorithm>

namespace engine {

namespace {

// Box2D merges points closer than half its linear slop and refuses areas near
// float epsilon; staying well clear of both keeps its assertions quiet.
constexpr float kWeldDistance = b2_linearSlop;
constexpr float kMinArea = 1.0e-5f;
// Editor polygons have a handful of corners; the merge below is quadratic, so a
// file with thousands is refused rather than left to stall the loading page.
constexpr std::size_t kMaxPoints = 1024;

float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float area(const std::vector<b2Vec2>& outline)
{
    float twice = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const b2Vec2& a = outline[i];
        const b2Vec2& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

bool usable(const std::vector<b2Vec2>& outline)
{
    return outline.size() >= 3 && area(outline) > kMinArea;
}

}  // namespace

std::vector<b2Vec2> convexOutline(std::span<const b2Vec2> points)
{
    if (points.size() > kMaxPoints) return {};
    std::vector<b2Vec2> welded;
    welded.reserve(points.size());
    for (const b2Vec2& p : points) {
        bool duplicate = std::any_of(welded.begin(), welded.end(), [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
        });
        if (!duplicate) welded.push_back(p);
    }
    if (welded.size() < 3) return {};

    // Monotone chain: lower hull left to right, upper hull back, counter-clockwise.
    std::sort(welded.begin(), welded.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * welded.size());
    std::size_t k = 0;
    for (const b2Vec2& p : welded) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
        hull[k++] = p;
    }
    for (std::size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        const b2Vec2& p = welded[i];
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
        hull[k++] = p;
    }
    hull.resize(k - 1);  // the last point repeats the first
    if (!usable(hull)) return {};
    return hull;
}

std::vector<std::vector<b2Vec2>> splitConvexOutline(const std::vector<b2Vec2>& outline)
{
    std::vector<std::vector<b2Vec2>> pieces;
    if (outline.size() < 3) return pieces;
    if (outline.size() <= static_cast<std::size_t>(b2_maxPolygonVertices)) {
        if (usable(outline)) pieces.push_back(outline);
        return pieces;
    }
    const std::size_t step = static_cast<std::size_t>(b2_maxPolygonVertices) - 2;  // new corners per piece
    for (std::size_t start = 1; start + 1 < outline.size(); start += step) {
        std::size_t end = std::min(start + step, outline.size() - 1);
        std::vector<b2Vec2> piece{outline[0]};
        piece.insert(piece.end(), outline.begin() + static_cast<std::ptrdiff_t>(start),
                     outline.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        if (usable(piece)) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace engine
