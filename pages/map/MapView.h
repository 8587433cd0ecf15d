#pragma once
// The arithmetic of the map's view: how far the map may be pushed past its edges,
// where a centred point may sit, and how a pinch changes the zoom. Pure functions,
// so the page and its tests agree on every number.
//
// Positions are the map's top-left corner (anchor (0, 1)) in screen pixels, y up;
// `box` is the map's bounding box at its current scale.

#include "engine/base/Geometry.h"

namespace dunedig::mapview {

/// The border of the map picture, in picture pixels, that normally stays off-screen.
inline constexpr float kMarginPixels = 50.f;
/// Zoom range: the lowest zoom fills the screen height with a tenth to spare; pinching
/// out stops below twice that.
inline constexpr float kMinimumZoomFactor = 1.1f;
inline constexpr float kMaximumZoomRatio = 2.f;

struct Clamped {
    engine::Point2 position;
    /// How far the border shows past each screen edge (screen pixels): negative x on the
    /// left, positive x on the right, positive y at the top, negative y at the bottom;
    /// (0, 0) when no border shows.
    engine::Point2 overshoot;
};

/// The zoom at which the map's picture height (`mapHeight`, unscaled) fills the screen
/// height `screenHeight` with the spare factor; 0 for a map without height.
float minimumZoom(float screenHeight, float mapHeight);

/// Where a map pushed to `position` stops: at most its whole border (50 picture pixels
/// at `scale`) may show on any side.
Clamped clampWithBorder(engine::Point2 position, engine::Size2 box, float scale, engine::Size2 screen);

/// `position` kept so that no screen edge shows past the map picture's outer edge
/// (border included); the target of a glide.
engine::Point2 clampToPicture(engine::Point2 position, engine::Size2 box, engine::Size2 screen);

/// The position that puts the map point `point` (map's own coordinates, origin at its
/// bottom-left, unscaled) at the screen's middle, before clamping.
engine::Point2 centreOn(engine::Point2 point, engine::Size2 box, float scale, engine::Size2 screen);

/// The zoom after the distance between two fingers changed by `growth` screen pixels
/// since the last step. Unchanged for no change, for a jump of a fifth of the screen
/// width or more, and for a growth that would pass twice `minZoom`; never below `minZoom`.
float pinchZoom(float scale, float growth, float screenWidth, float minZoom);

}  // namespace dunedig::mapview
