#pragma once
// One trench point of a dig site's layout, already in screen pixels.

#include "engine/base/Geometry.h"

namespace dunedig {

class CunettaPositionObj {
public:
    /// (`x`, `y`) in the layout's design space (y up, the background artwork's pixels)
    /// scaled to `screen`. A design side of zero or less (a layout without its size)
    /// counts as the screen's, so the point is taken as screen pixels instead of
    /// landing at infinity.
    CunettaPositionObj(int x, int y, engine::Size2 design, engine::Size2 screen);
    virtual ~CunettaPositionObj() = default;

    CunettaPositionObj(const CunettaPositionObj&) = default;
    CunettaPositionObj& operator=(const CunettaPositionObj&) = default;

    /// Screen pixels, y up.
    virtual engine::Point2 getPosition() const { return position_; }
    virtual void setPosition(engine::Point2 position) { position_ = position; }

private:
    engine::Point2 position_;
};

}  // namespace dunedig
