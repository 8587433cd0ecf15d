#pragma once
// Where the two stage curtains stand and how large they are drawn, from the
// screen size and the curtain picture. The left half is anchored at its right
// edge (1, 0) and the right half at its left edge (0, 0), so "open" puts each
// just outside the screen and "closed" makes each cover one side of it.

#include "engine/base/Geometry.h"

namespace dunedig {

struct CurtainLayout {
    float scaleX = 1.f;
    float scaleY = 1.f;
    engine::Point2 leftOpen;
    engine::Point2 leftClosed;
    engine::Point2 rightOpen;
    engine::Point2 rightClosed;
};

/// The screen the curtain pictures were drawn for: 1024x768, 960x640, 1136x640 or
/// 2048x976 by the screen ratio (the same bands as the ratio suffix).
engine::Size2 curtainDesignSize(const engine::Size2& screen);

/// Scale x = (W / dw) * (dh / h), scale y = (H / dh) * (dh / h), with h the picture's
/// height; the closed positions use the scaled picture width. A picture without
/// height gets scale 1.
CurtainLayout computeCurtainLayout(const engine::Size2& screen, const engine::Size2& picture);

}  // namespace dunedig
