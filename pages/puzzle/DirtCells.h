#pragma once
// The dirt on an assembled find, as square cells over the outline's rectangle: a cell is
// dirty when its centre lies on a piece, and washed once the sponge passes over it. The
// find counts as clean with fewer than 12 % of its cells left.

#include <vector>

#include "engine/base/Geometry.h"

namespace dunedig {

class DirtCells {
public:
    /// Below this share of the first cells (in per cent) the find is clean.
    static constexpr int kCleanBelowPercent = 12;

    /// Replaces the cells: squares of `side` pixels laid from the left and bottom edges of
    /// `box` (their corners truncated to whole pixels) while they start inside it; each one
    /// whose centre lies in one of `pieces` is dirt.
    void lay(const engine::Rect2& box, float side, const std::vector<engine::Rect2>& pieces);
    /// Washes every dirty cell that contains `point`; returns how many it washed.
    int wash(engine::Point2 point);
    /// Cells not washed yet.
    int dirty() const;
    int total() const { return static_cast<int>(cells_.size()); }
    const std::vector<engine::Rect2>& cells() const { return cells_; }

    /// True when `dirty` of `initial` cells is under kCleanBelowPercent (in whole per cent,
    /// rounded down). A find that had no dirt to start with is clean.
    static bool cleanEnough(int dirty, int initial);

private:
    /// A washed cell keeps its place with a zero size.
    std::vector<engine::Rect2> cells_;
};

}  // namespace dunedig
