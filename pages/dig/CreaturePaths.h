#pragma once
// The geometry of the creatures' appearances on the dig page: where a walker enters
// and leaves, which way it faces, and how long a hit creature still needs to leave.
// Pure arithmetic; screen pixels, y up; rotations in degrees, clockwise, 0 facing up.

#include "engine/base/Geometry.h"

namespace dunedig {

struct WalkerPath {
    engine::Point2 start;
    engine::Point2 end;
};

/// The crossing of a walker whose bounding box is `h` tall on a `screen`, entering from
/// `side` (0: top edge down, 1: bottom edge up, 2: left to right, 3: right to left, so
/// only the lowest two bits count), at heights or columns drawn uniformly within the
/// middle 70 % of the screen (start first, then end).
WalkerPath walkerPath(int side, engine::Size2 screen, float h);

/// The rotation that turns a walker from `start` towards `end`: 0 going up, 90 going
/// right, 180 going down, -90 going left. 0 when both points are the same.
float walkerFacing(engine::Point2 start, engine::Point2 end);

/// Seconds a walker hit at `now` takes to run on to `path.end` at four times its speed,
/// its whole crossing lasting `crossingSeconds`. 0 for a crossing of no length.
float fleeingWalkerSeconds(const WalkerPath& path, engine::Point2 now, float crossingSeconds);

/// Seconds an Egyptian `width` wide, hit at `x` on a screen `screenWidth` wide, takes to
/// hurry off to the right at twice his speed, his whole walk lasting `walkSeconds`.
float hurryingEgyptianSeconds(float screenWidth, float width, float x, float walkSeconds);

}  // namespace dunedig
