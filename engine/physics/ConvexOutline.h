#pragma once
// Turns a polygon's vertex list into outlines Box2D accepts without tripping
// its checks: convex, counter-clockwise, at most b2_maxPolygonVertices corners,
// no corners closer than Box2D welds together, and a real area.

#include <box2d/b2_math.h>

#include <span>
#include <vector>

namespace engine {

/// The convex hull of `points`, counter-clockwise, with near-duplicate points
/// merged and collinear ones dropped (Box2D would hull them the same way).
/// Empty when what is left has fewer than 3 corners or next to no area, and for
/// more than 1024 points.
std::vector<b2Vec2> convexOutline(std::span<const b2Vec2> points);

/// A convex counter-clockwise outline cut into a fan of pieces sharing its first
/// corner, each with at most b2_maxPolygonVertices corners; an outline that fits
/// comes back whole. Pieces too thin for Box2D are left out.
std::vector<std::vector<b2Vec2>> splitConvexOutline(const std::vector<b2Vec2>& outline);

}  // namespace engine
