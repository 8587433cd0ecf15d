/*
 * Covers a box with a grid of squares and tracks which are still dirty. A washed cell shrinks to
 * zero size but stays in the list, so total keeps the starting count while dirty falls.
 */
#include "pages/puzzle/DirtCells.h"

#include <algorithm>
#include <cmath>

namespace dunedig {

using namespace engine;

void DirtCells::lay(const Rect2& box, float side, const std::vector<Rect2>& pieces)
{
    cells_.clear();
    // The negated test also refuses NaN. With a side below 1, truncation could return the same x
    // and the loop would not end.
    if (!(side >= 1.f)) return;
    const float right = box.getMaxX();
    const float top = box.getMaxY();
    for (float x = std::trunc(box.getMinX()); x < right; x = std::trunc(x + side)) {
        for (float y = std::trunc(box.getMinY()); y < top; y = std::trunc(y + side)) {
            const Point2 centre{x + side / 2.f, y + side / 2.f};
            const bool onPiece =
                std::any_of(pieces.begin(), pieces.end(), [&](const Rect2& piece) { return piece.containsPoint(centre); });
            if (onPiece) cells_.emplace_back(Point2{x, y}, Size2{side, side});
        }
    }
}

int DirtCells::wash(Point2 point)
{
    int washed = 0;
    for (Rect2& cell : cells_) {
        // The size test keeps a washed cell from being counted again.
        if (cell.size.width > 0.f && cell.size.height > 0.f && cell.containsPoint(point)) {
            cell.size = Size2{0.f, 0.f};
            ++washed;
        }
    }
    return washed;
}

int DirtCells::dirty() const
{
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Rect2& cell) {
        return cell.size.width > 0.f && cell.size.height > 0.f;
    }));
}

bool DirtCells::cleanEnough(int dirty, int initial)
{
    if (initial <= 0) return true;
    // Integer division: 119 of 1000 gives 11 and is clean, 120 gives 12 and is not.
    return dirty * 100 / initial < kCleanBelowPercent;
}

}  // namespace dunedig
