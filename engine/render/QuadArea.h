#pragma once
// How much of a rectangle a quad covers, for the frame statistics.

#include "engine/render/QuadVertex.h"

namespace engine {

/// Area of `quad` (a convex quad, any winding) inside the rectangle [x0, x1] x [y0, y1];
/// 0 for a degenerate quad or one outside.
double clippedQuadArea(const Quad& quad, double x0, double y0, double x1, double y1);

}  // namespace engine
